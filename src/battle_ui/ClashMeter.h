#pragma once
// The tug-of-war meter of a beam clash: the player's signature colour fills
// from the left, the opponent's from the right, and they meet where the two
// beams meet, so everyone sees who is winning. Shown while the clash's push
// button is; it only reads the beams, it never changes them.
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UIElement.h"

namespace ink {

class BaseCharacter;
class BeamWave;

class ClashMeter : public ui::UIElement {
 public:
  float follow = 10;  // how fast the shown split follows the beams, per second

  // The player's share of the clash, 0..1 (0.5 even): from both beams' lengths,
  // or, when only one side's beam is known, from its reach across the gap
  // between the fighters. Kept inside 0.04 .. 0.96 so both colours show.
  static float Share(float playerReach, float opponentReach, float gap);

  void Reflect(FieldVisitor& v) override;
  void Update() override;
  void OnDraw(ui::UIDrawContext& ctx) override;

  bool showing() const { return showing_; }
  float shownShare() const { return shown_; }
  Color playerColor() const { return colors_[0]; }
  Color opponentColor() const { return colors_[1]; }

 private:
  std::vector<BeamWave*> beams_;  // reused every frame
  float shown_ = 0.5f;
  float pulse_ = 0;
  bool showing_ = false;
  Color colors_[2] = {Color::FromHex(0x3FA9FF), Color::FromHex(0xFF5A36)};
};

}  // namespace ink
