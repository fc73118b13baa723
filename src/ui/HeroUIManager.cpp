/*
 * Picks a skin, an idle and an aura for a hero's rank and hands the figure itself to HeroFigure.
 * OnShow reads the hero's current ranks and passes them to OnShowRank, which fills the state that
 * Update and OnDraw use.
 */
#include "ui/HeroUIManager.h"

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "battle/fighter/FxHero.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/gfx/Canvas.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(HeroUIManager);

void HeroUIManager::Reflect(FieldVisitor& v) {
  // Not the figure's own "skin" field: here "skin" is the per-hero table.
  v("height", height, FieldOpt::Optional)("faceLeft", faceLeft, FieldOpt::Optional);
  v("skin", skin, FieldOpt::Optional)("anim", anim, FieldOpt::Optional)("showAura", showAura, FieldOpt::Optional);
}

void HeroUIManager::OnShow(int idHero) {
  const HeroDataRecord* r = HeroRecord(idHero);
  if (!r) return;
  // The two ranks are separate: getRank chooses the idle and aura, getRank_Upped the skin.
  OnShowRank(idHero, static_cast<int>(r->getRank()), r->getRank_Upped());
}

void HeroUIManager::OnShowRank(int idHero, int rank_anim, int rank_skin) {
  const HeroDataRecord* r = HeroRecord(idHero);
  if (!r) return;
  // The widget's own skin list wins when it has a non-empty entry for this hero; otherwise the
  // hero's table row supplies it.
  const std::vector<std::string>& skins =
      idHero >= 0 && static_cast<size_t>(idHero) < skin.size() && !skin[static_cast<size_t>(idHero)].skinRankHero.empty()
          ? skin[static_cast<size_t>(idHero)].skinRankHero
          : r->skin_name;
  // A missing skin stops here with the previous hero still on show, whereas a rank beyond the idle
  // table is let through.
  if (rank_skin < 0 || static_cast<size_t>(rank_skin) >= skins.size()) {
    log::Error("hero model: hero {} has no skin for rank step {}", idHero, rank_skin);
    return;
  }
  const std::string idle =
      rank_anim >= 0 && static_cast<size_t>(rank_anim) < anim.size() ? anim[static_cast<size_t>(rank_anim)] : "";
  // A new figure each time: the skin's pose starts from the setup pose.
  if (!Set(skins[static_cast<size_t>(rank_skin)], idle)) return;
  hero_ = idHero;
  rank_ = rank_anim;
  animation_ = idle;
  // Without a GameManager there are no rank colours to ask for, so white is used.
  const Color colour = GameManager::Exists() ? GameManager::I()->RankColor(rank_anim) : Color::White();
  FxHero::RankLook(rank_anim, colour, aura_);
}

void HeroUIManager::Update() {
  HeroFigure::Update();
  auraTime_ += engine().time().unscaledDeltaTime;
}

void HeroUIManager::OnDraw(ui::UIDrawContext& ctx) {
  // No aura before a hero has been shown, as rank_ starts at -1, nor behind a dimmed figure.
  if (showAura && rank_ >= 0 && dim <= 0) {
    // Behind the figure: flames from its feet to a little above its head.
    gfx::Canvas& c = ctx.canvas;
    const Rect r = ctx.rect;
    // Resized on a copy, which leaves the stored look as RankLook filled it.
    fx::AuraLook l = aura_;
    l.height = 64;
    l.width = 30;
    // With height 1, a box 640 high gives 10.5, so the 64-unit aura is 672 high, 5% more than the
    // box.
    const float s = r.h * height * 1.05f / l.height;
    c.PushTransform(Affine2D{s, 0, 0, s, r.x + r.w * 0.5f, r.y + r.h * 0.04f, 0});
    fx::DrawAura(c, l, auraTime_, 3);
    c.PopTransform();
    // The figure drawn next needs ordinary alpha blending, whatever the aura was drawn with.
    c.SetBlend(gfx::Blend::Alpha);
  }
  HeroFigure::OnDraw(ctx);
}

}  // namespace ink
