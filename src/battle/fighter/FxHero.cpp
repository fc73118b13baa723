#include "battle/fighter/FxHero.h"

#include "battle/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace ink {

REGISTER_COMPONENT(FxHero);

void FxHero::Reflect(FieldVisitor& v) { v("anim_rank", anim_rank); }

void FxHero::Awake() {
  if (skeleton) return;
  if (Transform* t = transform()->Find("FX_RANK")) skeleton = t->gameObject()->GetComponent<skel::SkeletonAnimation>();
}

Color FxHero::accentColor() const {
  if (rank_ < 0 || !GameManager::Exists()) return Color::Clear();
  return GameManager::I()->RankColor(rank_);
}

void FxHero::OnShow(int rank) {
  rank_ = rank;
  if (!skeleton) return;
  if (rank < 0 || rank >= static_cast<int>(anim_rank.size()) || anim_rank[static_cast<size_t>(rank)].empty()) {
    log::Warn("{}: no rank aura animation for rank {}", name(), rank);
    return;
  }
  skeleton->SetAnimation(0, anim_rank[static_cast<size_t>(rank)], true);
}

}  // namespace ink
