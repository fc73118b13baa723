#pragma once
// Short messages for the player ("your progress could not be saved"), posted
// by any layer and shown by the game's notice strip (ui/NoticeToast). Each
// notice also goes to the log, so it is kept even when no strip is shown.
#include <cstddef>
#include <deque>
#include <string>

namespace ink {

class Engine;

class NoticeQueue {
 public:
  static constexpr size_t kMaxPending = 8;  // older ones are dropped past this (they are logged)

  // Queues text unless the same text is already waiting.
  void Post(std::string text);
  // The oldest waiting notice, removed from the queue; false when none.
  bool Pop(std::string& out);
  size_t pending() const { return pending_.size(); }
  const std::deque<std::string>& waiting() const { return pending_; }

 private:
  std::deque<std::string> pending_;
};

// The engine's notice queue.
NoticeQueue& Notices(Engine& engine);
// Posts to the current engine's queue (logged; dropped when there is no engine).
void PostNotice(const std::string& text);

}  // namespace ink
