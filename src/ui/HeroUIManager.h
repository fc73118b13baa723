#pragma once
// The hero model widget of the hero screens: a hero's stick figure in the skin
// of one of its rank steps, idling in that rank's animation, standing in its
// rank aura. OnShow shows the hero as it is now; OnShowRank any rank step.
#include <string>
#include <vector>

#include "platform/fx/AuraFx.h"
#include "platform/resources/FieldVisitor.h"
#include "ui/HeroFigure.h"

namespace ink {

class HeroUIManager : public HeroFigure {
 public:
  // Skins per hero index, one per rank step; a hero without an entry here
  // shows the skins of its hero table row.
  struct SkinHero {
    std::vector<std::string> skinRankHero;
    void Reflect(FieldVisitor& v) { v("skinRankHero", skinRankHero); }
  };
  std::vector<SkinHero> skin;
  // The idle animation per ERank.
  std::vector<std::string> anim{"idle_rank_D", "idle_rank_C", "idle_rank_B",  "idle_rank_A", "idle_rank_S",
                                "idle_rank_SS", "idle_rank_L", "idle_rank_SL", "idle_rank_Z"};
  bool showAura = true;

  void Reflect(FieldVisitor& v) override;
  void OnShow(int idHero);
  void OnShowRank(int idHero, int rank_anim, int rank_skin);
  void OnDraw(ui::UIDrawContext& ctx) override;
  void Update() override;
  // A rank step not reached: a dark figure without its aura.
  void SetDimmed(bool d) { dim = d ? 1.0f : 0.0f; }

  // What is on show (for the screens that follow it, and tests).
  int shownHero() const { return hero_; }
  int shownRank() const { return rank_; }
  const std::string& shownAnimation() const { return animation_; }
  const std::string& shownSkin() const { return HeroFigure::skin(); }

 private:
  int hero_ = -1, rank_ = -1;
  std::string animation_;
  fx::AuraLook aura_;
  float auraTime_ = 0;
};

}  // namespace ink
