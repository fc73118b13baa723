/*
 * Presents the two fighters and then starts the battle. Setup reads the player's hero, the
 * opponent and the arena from GameManager, fills both sides and parks them off screen. WalkedIn
 * starts Prepare, which slides the sides in one after the other and ends in EnterBattle. That
 * hands over to the loading cover if there is one, or loads the battle scene directly. The
 * entered_ flag lets this happen once for each Setup.
 */
#include "meta/PrepareFightView.h"

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "battle/LoadBattle.h"
#include "battle/SceneIndex.h"
#include "battle/fighter/FxHero.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "platform/util/ThisPlatform.h"
#include "services/AudioManager.h"
#include "ui/Format.h"
#include "ui/HeroUIManager.h"
#include "ui/UI2DManager.h"
#include "ui/ViewManager.h"

namespace ink {

REGISTER_COMPONENT(PrepareFightView);

namespace {
// Where the two figures stand once slid in (anchored x from their screen edges)
// and where they wait before that, off screen.
constexpr float kStand = 250, kStandTablet = 110, kOffScreen = -420;
}  // namespace

void PrepareFightView::Awake() { Bind(); }

void PrepareFightView::Bind() {
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  heroUI = ui_find::Get<HeroUIManager>(r, "heroUI");
  p2Image = ui_find::Get<HeroFigure>(r, "p2Image");
  fxP2 = ui_find::Get<FxHero>(r, "fxP2");
  tfP1 = ui_find::Get<ui::RectTransform>(r, "tfP1");
  tfP2 = ui_find::Get<ui::RectTransform>(r, "tfP2");
  txtNameP1 = FindText("txtNameP1");
  txtNameP2 = FindText("txtNameP2");
  txtRankP1 = FindText("txtRankP1");
  txtRankP2 = FindText("txtRankP2");
  txtArena = FindText("txtArena");
  imgRankP1 = ui_find::Get<ui::Image>(r, "imgRankP1");
  imgRankP2 = ui_find::Get<ui::Image>(r, "imgRankP2");
  imgPortraitP2 = ui_find::Get<ui::Image>(r, "imgPortraitP2");
  // Each side slides as one: the figure with its floor (and the opponent's aura).
  heroRt_ = ui_find::Get<ui::RectTransform>(r, "p1Side");
  // Without a side node the figure alone slides, using its own RectTransform; if that is missing
  // too, the pointer stays null and Prepare skips the slide but keeps its waits.
  if (!heroRt_ && heroUI) heroRt_ = heroUI->GetComponent<ui::RectTransform>();
  rivalRt_ = ui_find::Get<ui::RectTransform>(r, "p2Side");
  if (!rivalRt_ && p2Image) rivalRt_ = p2Image->GetComponent<ui::RectTransform>();
}

// Fills the screen for the fight already chosen in GameManager, so player, npc and map must be set
// before the view opens. Each record is checked by itself, and one that is not found leaves its
// texts and pictures unchanged.
void PrepareFightView::Setup(std::shared_ptr<ViewParams> params) {
  ShellView::Setup(params);
  Bind();
  // The view can be set up again for another fight, so the latch must be cleared or EnterBattle
  // would return at once.
  entered_ = false;
  GameManager* g = GameManager::I();
  const int hero = g->player();
  if (heroUI) heroUI->OnShow(hero);
  if (const HeroDataRecord* h = HeroRecord(hero)) {
    const int rank = static_cast<int>(h->getRank());
    if (txtNameP1) txtNameP1->SetText(format::Upper(h->name));
    if (txtRankP1) {
      // The stored level counts from 0, so level 0 reads "LV 1".
      txtRankP1->SetText(std::string("RANK ") + RankName(h->getRank()) + "  \u2022  LV " + std::to_string(h->getLevel() + 1));
      txtRankP1->color = g->RankColor(rank);
    }
    if (imgRankP1) imgRankP1->SetSprite(GameManager::RankPicture(g->spriteRanks, rank));
  }
  if (const ConfigFighterRecord* rival = OpponentRecord(g->npc)) {
    const ConfigFighterRecord& o = *rival;
    const int rank = static_cast<int>(o.rank);
    if (p2Image) p2Image->Set(o.skin_name, "idle_3_1");
    if (fxP2) fxP2->OnShow(rank);
    if (txtNameP2) txtNameP2->SetText(format::Upper(o.name_show));
    // The opponent's plate has a rank but no level.
    if (txtRankP2) {
      txtRankP2->SetText(std::string("RANK ") + RankName(o.rank));
      txtRankP2->color = g->RankColor(rank);
    }
    if (imgRankP2) imgRankP2->SetSprite(GameManager::RankPicture(g->spriteRanks, rank));
    if (imgPortraitP2) imgPortraitP2->SetSprite(o.image);
  }
  if (const ConfigBattleMapRecord* arena = ArenaRecord(g->map); arena && txtArena)
    txtArena->SetText(format::Upper(arena->name));
  // Side anchors by screen shape (y and z kept).
  const float stand = ThisPlatform::IsTablet() ? kStandTablet : kStand;
  // The two sides mirror each other: 250 and -250, or 110 and -110 on a tablet.
  if (tfP1) tfP1->anchoredPosition.x = stand;
  if (tfP2) tfP2->anchoredPosition.x = -stand;
  // Both sides wait outside their own edge, at -420 on the left and +420 on the right. Resetting
  // them here makes the slide start afresh at each showing.
  if (heroRt_) heroRt_->anchoredPosition.x = kOffScreen;
  if (rivalRt_) rivalRt_->anchoredPosition.x = -kOffScreen;
}

bool PrepareFightView::PreWalkIn() {
  ShellView::PreWalkIn();  // the fight screens' backdrop
  return true;
}

void PrepareFightView::WalkedIn() {
  ShellView::WalkedIn();
  if (UI2DManager::Exists()) UI2DManager::I()->PlayVS();  // the screen's own music started with the walk-in
  StartSequence(Prepare());
}

// Runs the timed entrance. The hero slides from 0 to 1 s, the opponent from 0.5 to 1.5 s, and the
// battle is entered at 3.5 s. The waits do not depend on the tweens, so changing kHeroSlide alone
// does not move the start of the battle.
Sequence PrepareFightView::Prepare() {
  auto& tw = engine().Service<TweenManager>();
  // Chosen by the same test as in Setup, so that the sliding sides and the side anchors use the
  // same distance.
  const float stand = ThisPlatform::IsTablet() ? kStandTablet : kStand;
  if (heroRt_)
    tw.Vec2(&heroRt_->anchoredPosition, {stand, heroRt_->anchoredPosition.y}, kHeroSlide).SetEase(Ease::OutSine).SetOwner(this);
  // Shorter than the slide itself, so the two movements overlap by half a second.
  co_await WaitSeconds{kBeforeOpponent};
  if (rivalRt_)
    tw.Vec2(&rivalRt_->anchoredPosition, {-stand, rivalRt_->anchoredPosition.y}, kHeroSlide).SetEase(Ease::OutSine).SetOwner(this);
  co_await WaitSeconds{kBeforeBattle};
  EnterBattle();
}

// Public as well as the last step of Prepare; the latch makes a second call do nothing, so the
// battle is not asked for twice.
void PrepareFightView::EnterBattle() {
  if (entered_) return;
  entered_ = true;
  log::Info("preparation screen: entering the battle");
  // The switch to the empty view is handed to the cover as a callback, leaving its timing to the
  // cover. With no cover the scene loads without that switch.
  if (LoadBattle* cover = LoadBattle::Find()) cover->EnterBattle([] { ViewManager::SwitchView(ViewIndex::EmptyView); });
  else engine().LoadSceneAsync(SceneIndex::Battle);
}

// Ends the music as the view leaves, whichever way the battle was entered.
void PrepareFightView::WalkedOut() { AudioManager::I()->StopMusic(); }

}  // namespace ink
