#pragma once
// The notice strip: a short message for the player shown over whatever scene
// is up (menus, a fight, a loading cover), kept across scene changes. Notices
// come one after another, each for a few seconds, on real time (a paused game
// still shows them); the strip lets pointers through.
//
//   NoticeToast::Show("Reminder: your free chest is ready");
//
// Code below ui/ (data/, platform/) posts with PostNotice (platform/ui/NoticeQueue.h);
// the strip shows those too. The strip is made from the template "UI/NoticeToast".
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ink {
namespace ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace ui

class NoticeToast : public Component {
 public:
  static constexpr float kFadeSeconds = 0.25f;
  static constexpr float kHoldSeconds = 4.0f;
  static constexpr float kSlide = 36;  // UI units the strip slides down while it fades in

  // Queues text for the strip of the current engine, creating the strip when needed.
  static void Show(const std::string& text);
  // The engine's strip, created (and kept across scene loads) on first call; null
  // only when the template cannot be built (logged).
  static NoticeToast* Install(Engine& engine);

  bool showing() const { return phase_ != Phase::Idle; }
  const std::string& text() const { return text_; }
  float alpha() const;

  void Awake() override;
  void Update() override;

 private:
  enum class Phase { Idle, In, Hold, Out };
  void Bind();
  void Begin(std::string text);
  void Apply();

  ui::Text* txt_ = nullptr;
  ui::CanvasGroup* group_ = nullptr;
  ui::RectTransform* strip_ = nullptr;
  Vector2 home_{0, 0};
  std::string text_;
  Phase phase_ = Phase::Idle;
  float t_ = 0;  // seconds into the phase
};

}  // namespace ink
