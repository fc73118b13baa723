/*
 * Answers the spawn of an effect with a camera shake, an ultra announcement and a tint, each
 * behind its own flag. OnSpawned finds the attacker by position and tints at once, then leaves
 * tintPending_ set so that LateUpdate tints a second time and clears it.
 */
#include "battle/skills/ImpactCue.h"

#include <cmath>

#include "battle/BattleEvents.h"
#include "battle/InGameManager.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle/fighter/FxHero.h"
#include "battle/npc/NpcControl.h"
#include "battle/player/PlayerControl.h"
#include "platform/fx/Effect.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

REGISTER_COMPONENT(ImpactCue);

void ImpactCue::Reflect(FieldVisitor& v) {
  v("shake", shake, FieldOpt::Optional)("ultra", ultra, FieldOpt::Optional)("tint", tint, FieldOpt::Optional);
}

BaseCharacter* ImpactCue::AttackerFor(float x) {
  InGameManager* battle = InGameManager::Find();
  if (!battle) return nullptr;
  BaseCharacter* p1 = battle->Player();
  BaseCharacter* p2 = battle->NPC();
  // With one fighter missing the other is returned, and null when both are.
  if (!p1 || !p2) return p1 ? p1 : p2;
  const float d1 = std::fabs(p1->transform()->position().x - x);
  const float d2 = std::fabs(p2->transform()->position().x - x);
  // For a blow at x = 100 with p1 at 40 and p2 at 95, the distances are 60 and 5, so p1 is the
  // attacker. A tie goes to p1.
  return d1 >= d2 ? p1 : p2;
}

void ImpactCue::OnSpawned() {
  if (shake && CameraFxHandle::Exists()) CameraFxHandle::I()->ShakeHard();
  attacker_ = AttackerFor(transform()->position().x);
  if (!attacker_) return;
  Tint();
  tintPending_ = tint;  // the template's children restart after this, in their authored colours
  if (ultra) BattleEvents::Of(engine()).UltraImpact(*attacker_);  // the HUD shows the attacker's cut-in
}

void ImpactCue::LateUpdate() {
  if (!tintPending_) return;
  tintPending_ = false;
  Tint();
}

void ImpactCue::Tint() {
  if (!tint || !attacker_ || attacker_->levelPowerInfo.empty()) return;
  fx::TintAll(gameObject(), attacker_->currentPowerData().kiColor);
  if (auto* rank = attacker_->GetComponent<FxHero>()) fx::AccentAll(gameObject(), rank->accentColor());
}

}  // namespace ink
