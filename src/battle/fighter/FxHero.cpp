/*
 * Maps a rank to an aura and pushes it into whichever renderers the FX_RANK child carries. OnShow
 * binds them, stores the rank that accentColor reads, derives the look from it for the UI and
 * world auras, and then starts the rank's looping skeleton animation. Each renderer is optional
 * and handled on its own.
 */
#include "battle/fighter/FxHero.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fx/AuraFx.h"
#include "platform/fx/UiAura.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace ink {

REGISTER_COMPONENT(FxHero);

void FxHero::Reflect(FieldVisitor& v) { v("anim_rank", anim_rank, FieldOpt::Optional); }

void FxHero::Awake() { Bind(); }

void FxHero::Bind() {
  if (bound_) return;
  // Set before the lookup, so a missing child is searched for once. OnShow binds too and therefore
  // also works before Awake.
  bound_ = true;
  Transform* t = transform()->Find("FX_RANK");
  GameObject* holder = t ? t->gameObject() : nullptr;
  if (!holder) return;
  if (!skeleton) skeleton = holder->GetComponent<skel::SkeletonAnimation>();
  if (!uiAura) uiAura = holder->GetComponent<fx::UiAura>();
  if (!worldAura) worldAura = holder->GetComponent<fx::AuraFx>();
}

Color FxHero::accentColor() const {
  if (rank_ < 0 || !GameManager::Exists()) return Color::Clear();
  return GameManager::I()->RankColor(rank_);
}

void FxHero::RankLook(int rank, Color rankColor, fx::AuraLook& look) {
  // Ranks outside 0 to 8 take the look of the nearest end. Rank 6 gives k = 0.75: intensity
  // 0.7325, 20 flames, speed 2.275, 3 bolts and a white accent.
  const int r = std::clamp(rank, 0, 8);
  const float k = static_cast<float>(r) / 8.0f;
  look.color = rankColor;
  look.accent = r >= 6 ? Color::White() : Color::Clear();
  look.intensity = 0.32f + 0.55f * k;
  look.flames = 8 + 2 * r;
  look.speed = 1.6f + 0.9f * k;
  look.bolts = r >= 5 ? r - 3 : 0;
  look.boltColor = Color::Lerp(rankColor, Color::White(), 0.6f);
}

void FxHero::OnShow(int rank) {
  Bind();
  rank_ = rank;
  // Needs rank_ already stored. A negative rank or an absent GameManager yields a clear colour,
  // which is replaced by white here.
  const Color colour = accentColor().a > 0 ? accentColor() : Color::White();
  if (uiAura) RankLook(rank, colour, uiAura->look);
  if (worldAura) {
    fx::AuraLook look;
    RankLook(rank, colour, look);
    worldAura->SetColor(look.color);
    worldAura->SetAccent(look.accent);
    worldAura->intensity = look.intensity;
    worldAura->flames = look.flames;
    worldAura->speed = look.speed;
    worldAura->bolts = look.bolts;
  }
  if (!skeleton) return;
  if (rank < 0 || rank >= static_cast<int>(anim_rank.size()) || anim_rank[static_cast<size_t>(rank)].empty()) {
    log::Warn("{}: no rank aura animation for rank {}", name(), rank);
    return;
  }
  skeleton->SetAnimation(0, anim_rank[static_cast<size_t>(rank)], true);
}

}  // namespace ink
