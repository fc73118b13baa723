#pragma once
// The short fade that hides a change of menu view or the start of a fight:
// StartoadView darkens the screen and then runs the action; the view that
// walks in calls EndLoadView.
#include <functional>

#include "platform/core/Component.h"

namespace ink {
namespace ui {
class CanvasGroup;
}

class LoadUIView : public Component {
 public:
  ui::CanvasGroup* canv = nullptr;

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void StartoadView(std::function<void()> action);
  void EndLoadView(std::function<void()> action);
  bool shown() const { return shown_; }

  // The current engine's cover, or null (a fight started from the command line has none).
  static LoadUIView* Get();
  // Cover, then run (at once when there is no cover).
  static void Cover(std::function<void()> action);
  // Uncover (when covered), then run.
  static void Uncover(std::function<void()> action = {});

 private:
  bool shown_ = false;
};

}  // namespace ink
