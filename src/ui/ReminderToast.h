#pragma once
// In-game notices of reminders that fell due: one at a time across the top of
// the screen, on a canvas of its own above the covers, kept across scene loads
// and timed in real time, so a pause or a slow motion does not hold them.
#include <deque>
#include <string>
#include <utility>

#include "platform/core/Component.h"

namespace ink {
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui

class ReminderToast : public Component {
 public:
  static constexpr const char* kTemplate = "UI/ReminderToast";
  static constexpr float kFade = 0.3f;  // seconds in and out
  static constexpr float kHold = 4.0f;  // seconds fully shown

  ui::CanvasGroup* group = nullptr;
  ui::Text* txtTitle = nullptr;
  ui::Text* txtBody = nullptr;

  // Makes the notices from their template and has the reminders shown through
  // them; null (after logging why) when the template is broken.
  static ReminderToast* Install(Engine& engine);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Show(const std::string& title, const std::string& body);
  bool showing() const { return shownFor_ >= 0; }
  size_t waiting() const { return queue_.size(); }

 private:
  void Next();
  std::deque<std::pair<std::string, std::string>> queue_;
  float shownFor_ = -1;  // seconds the current notice has been up; below 0: none
};

}  // namespace ink
