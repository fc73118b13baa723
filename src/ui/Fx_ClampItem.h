#pragma once
// One flying coin or gem of a payout: it leaves the prize, pulls back a little
// and speeds into the balance it pays into; on arrival it runs its callback
// (the credit), bursts when it has a burst, and goes.
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Sequence.h"
#include "platform/util/CachedComponent.h"

namespace ink {
namespace ui {
class Image;
class Text;
class RectTransform;
class UIAnimator;
}  // namespace ui

class Fx_ClampItem : public CachedComponent {
 public:
  ui::RectTransform* rectTransform = nullptr;
  ui::Image* icon = nullptr;
  ui::UIAnimator* particleDone = nullptr;  // state "burst", may be missing
  std::string audioStart, audioClip;       // sound names; the flight plays none
  bool useScaleIcon = false;
  ui::Text* txtValue = nullptr;

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnRun(Vector3 from, Vector3 to, float duration, float delay, std::function<void()> done, int value);

 private:
  void Bind();
  void Arrive(std::function<void()> done);
  Sequence BurstThenGo(float seconds);
  bool bound_ = false;
};

}  // namespace ink
