/*
 * Turns the beams of a clash into one split position and paints it as a two-coloured bar. Each
 * update finds the longest live beam of either fighter, converts the two reaches into the player's
 * share and eases the shown split toward it. Drawing reads only the state the last update stored,
 * so nothing is painted until an update has seen a clash. When the clash ends, the split returns
 * to the middle.
 */
#include "battle_ui/ClashMeter.h"

#include <algorithm>
#include <cmath>

#include "battle/BaseCharacter.h"
#include "battle/InGameManager.h"
#include "battle/npc/NpcControl.h"
#include "battle/player/PlayerControl.h"
#include "battle/skills/BeamWave.h"
#include "battle_ui/InGameGUI.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Canvas.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

REGISTER_COMPONENT(ClashMeter);

namespace {
constexpr float kMinShare = 0.04f, kMaxShare = 0.96f;

// The alpha is forced to 1 so that the bar stays opaque whatever the power record holds.
Color KiColor(const BaseCharacter* f, Color fallback) {
  return f && !f->levelPowerInfo.empty() ? f->currentPowerData().kiColor.WithAlpha(1) : fallback;
}
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
}  // namespace

// With both beams known, reaches of 6 and 2 give 6 / 8 = 0.75. With only the opponent's beam
// known, a reach of 3 over a gap of 10 gives 1 - 0.3 = 0.7. With no beam, or one beam and no gap,
// the result is even.
float ClashMeter::Share(float playerReach, float opponentReach, float gap) {
  float share = 0.5f;
  if (playerReach > 0 && opponentReach > 0) share = playerReach / (playerReach + opponentReach);
  else if (playerReach > 0 && gap > 0) share = playerReach / gap;
  else if (opponentReach > 0 && gap > 0) share = 1 - opponentReach / gap;
  return std::clamp(share, kMinShare, kMaxShare);
}

void ClashMeter::Reflect(FieldVisitor& v) { v("follow", follow, FieldOpt::Optional); }

void ClashMeter::Update() {
  InGameGUI* gui = InGameGUI::Exists() ? InGameGUI::I() : nullptr;
  InGameManager* battle = InGameManager::Find();
  const bool clash = gui && gui->pushBtn && gui->pushBtn->activeInHierarchy() && battle;
  if (!clash) {
    showing_ = false;
    shown_ = 0.5f;
    return;
  }
  BaseCharacter* p1 = battle->Player();
  BaseCharacter* p2 = battle->NPC();
  // The current colour is the fallback, so a missing fighter or one without power records keeps
  // the last colour shown.
  colors_[0] = KiColor(p1, colors_[0]);
  colors_[1] = KiColor(p2, colors_[1]);
  float mine = 0, theirs = 0;
  beams_.clear();
  engine().FindObjectsOfType(beams_);
  for (BeamWave* b : beams_) {
    // Beams that cannot hit the opponent or are already ending do not count toward either reach.
    if (!b->canHitOp || b->isEndSkill) continue;
    if (b->owner == p1) mine = std::max(mine, b->currentDistance);
    else if (b->owner == p2) theirs = std::max(theirs, b->currentDistance);
  }
  const float gap = p1 && p2 ? std::fabs(p1->transform()->position().x - p2->transform()->position().x) : 0.0f;
  const float target = Share(mine, theirs, gap);
  // Unscaled time keeps the meter moving at its normal pace while game time is slowed or stopped.
  const float dt = engine().time().unscaledDeltaTime;
  if (!showing_) shown_ = target;  // a new clash starts where the beams are
  // At follow 10 a frame of 0.02 s closes a fifth of the remaining distance. The cap at 1 stops a
  // long frame from overshooting the target.
  shown_ += (target - shown_) * std::min(1.0f, follow * dt);
  pulse_ += dt;
  showing_ = true;
}

void ClashMeter::OnDraw(ui::UIDrawContext& ctx) {
  if (!showing_) return;
  gfx::Canvas& c = ctx.canvas;
  const Rect r = ctx.rect;
  const float rad = r.h * 0.5f;
  const float split = r.x + r.w * shown_;
  // Frame and track.
  c.FillRoundedRect({r.x - 4, r.y - 4, r.w + 8, r.h + 8}, rad + 4, Color::FromHex(0x05070E).WithAlpha(0.85f));
  c.StrokeRoundedRect({r.x - 4, r.y - 4, r.w + 8, r.h + 8}, rad + 4, 3, Color::FromHex(0xFFC83D));
  // Each side's colour, brightest where the beams meet.
  c.PushClip({r.x, r.y, r.w, r.h});
  c.FillRoundedRect(r, rad, Mix(colors_[0], Color::Black(), 0.55f));
  c.FillRectGradient({r.x, r.y, split - r.x, r.h}, Mix(colors_[0], Color::Black(), 0.45f), colors_[0], false);
  c.FillRectGradient({split, r.y, r.x + r.w - split, r.h}, colors_[1], Mix(colors_[1], Color::Black(), 0.45f), false);
  c.FillRect({r.x, r.y + r.h * 0.62f, r.w, r.h * 0.18f}, Color::White().WithAlpha(0.18f));  // gloss
  c.PopClip();
  // The meeting point: a white-hot knot with sparks, pulsing.
  const float beat = 0.5f + 0.5f * std::sin(pulse_ * 18.0f);
  const Vector2 knot{split, r.y + r.h * 0.5f};
  c.SetBlend(gfx::Blend::Additive);
  c.FillRadialGradient(knot, r.h * (1.3f + 0.25f * beat), Color::White().WithAlpha(0.8f), Color::White().WithAlpha(0));
  for (int i = 0; i < 6; ++i) {
    // Six sparks 1.047 radians apart, about 60 degrees, spread evenly round the circle and turn
    // together as the pulse time grows.
    const float a = pulse_ * 5.0f + static_cast<float>(i) * 1.047f;
    const Vector2 d{std::cos(a), std::sin(a)};
    c.Line(knot + d * (r.h * 0.4f), knot + d * (r.h * (0.9f + 0.3f * beat)), 2.0f,
           Mix(i % 2 ? colors_[0] : colors_[1], Color::White(), 0.5f));
  }
  // Normal blending must return here, or the solid knot and the end caps would be added to the
  // colours beneath.
  c.SetBlend(gfx::Blend::Alpha);
  c.FillCircle(knot, r.h * 0.32f, Color::White());
  // Ends in each fighter's colour.
  c.FillCircle({r.x - 2, r.y + r.h * 0.5f}, rad + 5, colors_[0]);
  c.StrokeCircle({r.x - 2, r.y + r.h * 0.5f}, rad + 5, 3, Color::FromHex(0x05070E));
  c.FillCircle({r.x + r.w + 2, r.y + r.h * 0.5f}, rad + 5, colors_[1]);
  c.StrokeCircle({r.x + r.w + 2, r.y + r.h * 0.5f}, rad + 5, 3, Color::FromHex(0x05070E));
}

}  // namespace ink
