/*
 * Keeps text notices in posting order until a reader pops them, ignoring empty text and text
 * already waiting, and dropping the oldest beyond the limit.
 */
#include "platform/ui/NoticeQueue.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ink {

void NoticeQueue::Post(std::string text) {
  if (text.empty() || std::find(pending_.begin(), pending_.end(), text) != pending_.end()) return;
  pending_.push_back(std::move(text));
  while (pending_.size() > kMaxPending) pending_.pop_front();
}

bool NoticeQueue::Pop(std::string& out) {
  if (pending_.empty()) return false;
  out = std::move(pending_.front());
  pending_.pop_front();
  return true;
}

NoticeQueue& Notices(Engine& engine) { return engine.Service<NoticeQueue>(); }

void PostNotice(const std::string& text) {
  log::Info("notice: {}", text);
  // With no current engine the notice is just logged.
  if (Engine* e = Engine::Current()) Notices(*e).Post(text);
}

}  // namespace ink
