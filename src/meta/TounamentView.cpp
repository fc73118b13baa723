/*
 * Runs the bracket screen from the saved tournament data, with eRound as its own copy of the
 * current stage. Setup must come first: it stores the bracket, reads eRound and sets buttons,
 * caption and badge. WalkedIn then draws the columns, follows the item counters and offers the
 * reward if the final is won and still unpaid. OnPlay hands round and rival to GameManager, while
 * OnRestart replaces the bracket and repeats the drawing. Both ways of taking the reward meet in
 * PayReward, whose stored paid mark lets only the first one pay.
 */
#include "meta/TounamentView.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "data/save/DataManager.h"
#include "meta/TounamentNode.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "platform/util/ThisPlatform.h"
#include "services/AdsController.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"
#include "ui/LoadUIView.h"
#include "ui/ViewManager.h"

namespace ink {

REGISTER_COMPONENT(TounamentView);

namespace {
constexpr float kTabletScale = 0.8f;
constexpr float kGemFlight = 0.8f;

// The two stages with no round left to play; they swap Play for Restart and make OnPlay return
// early.
bool Finished(ETounamentRound r) { return r == ETounamentRound::Completed || r == ETounamentRound::Lose; }

// A reference to the manager's own data, so callers see the bracket as it is now, also after a
// restart.
TournamentData& Bracket() { return DataManager::I()->tournamentData; }
}  // namespace

void TounamentView::Reflect(FieldVisitor& v) {
  ShellView::Reflect(v);
  v("icon_default", icon_default, FieldOpt::Optional);
}

void TounamentView::Awake() { Bind(); }

// Runs once, from Awake or Setup, whichever comes first. The widgets are optional: the other
// methods test the pointers before using them.
void TounamentView::Bind() {
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  txtCoin = FindText("txtCoin");
  txtGem = FindText("txtGem");
  tounaments.clear();
  for (int i = 0; i < TournamentData::kRounds; ++i) {
    auto* col = ui_find::Get<TounamentRoundUI>(r, "Round" + std::to_string(i));
    // Binding the column here fills its nodes whether or not its own Awake has run; the slot check
    // below needs them.
    if (col) col->Bind();
    // A missing column is stored as null, so an index in tounaments stays equal to the round's
    // index.
    tounaments.push_back(col);
  }
  iconWiner = ui_find::Get<ui::Image>(r, "iconWiner");
  objBlock = FindNode("objBlock");
  txtRound = FindText("txtRound");
  tfContent2 = ui_find::Get<ui::RectTransform>(r, "tfContent2");
  objWin = FindNode("objWin");
  objNoThanks = FindNode("objNoThanks");
  txtValueHero = FindText("txtValueHero");
  txtValueGem = FindText("txtValueGem");
  imgHero = ui_find::Get<ui::Image>(r, "imgHero");
  objPopupHelp = FindNode("objPopupHelp");
  imgGemReward = ui_find::Get<ui::RectTransform>(r, "imgGemReward");
  // "Icon" is looked up under Gems only, so another node of that name cannot become the landing
  // place.
  if (GameObject* gems = FindNode("Gems")) tfGem = ui_find::Get<ui::RectTransform>(gems, "Icon");
  // Play and the reward's double have their own sound.
  btnPlay = BindButton(
      "btnPlay", "OnPlay", [this] { OnPlay(); }, /*silent=*/true);
  btnRestart = BindButton(
      "btnRestart", "OnRestart", [this] { OnRestart(); }, /*silent=*/true);
  btnNoThanks = BindButton(
      "btnNoThanks", "OnNoThank", [this] { OnNoThank(); }, /*silent=*/true);
  btnX2Reward = BindButton(
      "btnX2Reward", "OnX2Reward", [this] { OnX2Reward(); }, /*silent=*/true);
  btnHep = BindButton("btnHep", "OnHelp", [this] { ShowHelp(true); });
  BindButton("BtnCloseHelp", "OnCloseHelp", [this] { ShowHelp(false); });
  BindButton(
      "BtnBack", "OnBack", [this] { OnBack(); }, /*silent=*/true);
  BindButton(
      "BtnHeroes", "OnShopHero", [this] { OnShopHero(); }, /*silent=*/true);
  if (btnPlay) btnPlay->defaultFocus = true;
  // A wrong slot count is only logged, because Redraw bounds its loops by both the widgets and the
  // data and draws what matches.
  for (size_t i = 0; i < tounaments.size(); ++i)
    if (!tounaments[i] || tounaments[i]->nodes.size() != static_cast<size_t>(TournamentData::kSlots[i]))
      log::Error("TournamentView: column {} of the bracket has {} slots, its round has {}", i,
                 tounaments[i] ? tounaments[i]->nodes.size() : 0, TournamentData::kSlots[i]);
}

void TounamentView::Setup(std::shared_ptr<ViewParams> params) {
  ShellView::Setup(params);
  Bind();
  playing_ = false;
  StopSequence(reward_);  // a reward offered on an earlier showing starts over
  // WalkedIn opens the popup again if the reward is still unpaid.
  if (objWin) objWin->SetActive(false);
  if (objPopupHelp) objPopupHelp->SetActive(false);
  if (tfContent2) {
    const float s = ThisPlatform::IsTablet() ? kTabletScale : 1.0f;
    tfContent2->transform()->SetLocalScale({s, s, 1});
  }
  DataManager::I()->SaveTournamentData();
  eRound = Bracket().ERoundCurrent();
  ShowStage();
}

void TounamentView::ShowStage() {
  const bool over = Finished(eRound);
  if (btnPlay) btnPlay->gameObject()->SetActive(!over);
  if (btnRestart) btnRestart->gameObject()->SetActive(over);
  if (objBlock) objBlock->SetActive(over);
  if (txtRound) {
    // The two finished stages are handled first, because nameRound has captions only for the four
    // playable rounds and the stage is used as its index.
    if (eRound == ETounamentRound::Lose)
      txtRound->SetText("YOU LOSE");
    else if (eRound == ETounamentRound::Completed)
      txtRound->SetText("CHAMPION");
    else
      txtRound->SetText(nameRound[static_cast<size_t>(eRound)]);
  }
  if (btnRestart && over) btnRestart->defaultFocus = true;
  if (btnPlay) btnPlay->defaultFocus = !over;
  ShowBadge();
}

void TounamentView::ShowBadge() {
  if (!iconWiner) return;
  // The champion: the player after a won final; after a lost final, the one who won it.
  std::string picture;
  const TournamentData& d = Bracket();
  if (eRound == ETounamentRound::Completed) {
    if (const HeroDataRecord* h = HeroRecord(GameManager::I()->player())) picture = h->getSprite2(false);
  } else if (eRound == ETounamentRound::Lose && d.rounds.size() == static_cast<size_t>(TournamentData::kRounds)) {
    // The final's second slot has a fighter only once the player reached the final.
    const TournamentNodeData& rival = d.rounds[TournamentData::kRounds - 1].nodes[1];
    if (rival.CharId >= 0)
      if (const ConfigFighterRecord* o = OpponentRecord(rival.CharId)) picture = o->image;
  }
  // The name is still empty while rounds remain, after a loss before the final, or when no record
  // is found; the badge is then hidden.
  iconWiner->SetSprite(picture);
  iconWiner->gameObject()->SetActive(!picture.empty());
}

void TounamentView::WalkedIn() {
  ShellView::WalkedIn();  // the tournament's music, the cover lifted
  SettingsStore& s = Settings();
  // The mark is saved before the popup opens, so the rules show by themselves only once, even if
  // the game is closed while they are open.
  if (s.GetInt(DataManager::kFirstTournamentKey, 0) == 0) {
    s.SetInt(DataManager::kFirstTournamentKey, 1);
    s.Save();
    ShowHelp(true);
  }
  OnRefreshItem();
  // The flag keeps a second WalkedIn without a WalkedOut from subscribing twice and losing the
  // first token.
  if (!subscribed_) {
    itemToken_ = DataManager::I()->OnItemChange.Subscribe([this] { OnRefreshItem(); });
    subscribed_ = true;
  }
  Redraw();
  // The paid mark, not the showing, decides: a reward left untaken is offered again on the next
  // visit, a paid one is not.
  if (eRound == ETounamentRound::Completed && !DataManager::I()->isTournamentRewardPaid())
    reward_ = StartSequence(RewardSequence());
  log::Info("tournament: bracket shown, stage {} ({})", static_cast<int>(eRound),
            txtRound ? txtRound->text : std::string());
}

// Needs eRound to be current. At stage 1, for example, columns 0 and 1 are drawn from the data and
// columns 2 and 3 are locked. Widgets beyond the round's data are left as they were.
void TounamentView::Redraw() {
  const TournamentData& d = Bracket();
  std::string player;
  if (const HeroDataRecord* h = HeroRecord(GameManager::I()->player())) player = h->getSprite2(false);
  const int stage = static_cast<int>(eRound);
  for (size_t i = 0; i < tounaments.size() && i < d.rounds.size(); ++i) {
    if (!tounaments[i]) continue;
    const auto& nodes = tounaments[i]->nodes;
    for (size_t j = 0; j < nodes.size(); ++j) {
      if (static_cast<int>(i) > stage)
        nodes[j]->OnShowLocked(icon_default);
      else if (j < d.rounds[i].nodes.size())
        nodes[j]->OnShowUnlocked(icon_default, player, d.rounds[i].nodes[j]);
    }
  }
}

void TounamentView::WalkedOut() {
  AudioManager::I()->StopMusic();
  // The subscribed callback holds this view's pointer, so it must not outlive the showing. The
  // manager may already be gone at shutdown, hence the Exists test.
  if (subscribed_ && DataManager::Exists()) DataManager::I()->OnItemChange.Unsubscribe(itemToken_);
  subscribed_ = false;
}

// Turns alive_ false so that a video answer arriving later leaves the view alone, and drops the
// subscription if WalkedOut has not done so.
void TounamentView::OnDestroy() {
  *alive_ = false;
  if (subscribed_ && DataManager::Exists()) DataManager::I()->OnItemChange.Unsubscribe(itemToken_);
  subscribed_ = false;
}

void TounamentView::OnRefreshItem() {
  DataManager* dm = DataManager::I();
  if (txtCoin) txtCoin->SetText(format::Thousands(dm->gold()));
  if (txtGem) txtGem->SetText(format::Thousands(dm->diamond()));
}

void TounamentView::OnPlay() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
  if (playing_ || Finished(eRound)) return;
  const TournamentData& d = Bracket();
  const int round = d.PlayRound();
  const int rival = d.OpponentOf(round);
  // Nothing has been changed yet at this point, so a failed lookup leaves the button usable and
  // GameManager untouched.
  if (round < 0 || rival < 0) {
    log::Error("tournament: no round to play (stage {}, open round {}, opponent {})", static_cast<int>(eRound), round,
               rival);
    return;
  }
  // Stays set until the next Setup unless the booster dialog opens, so further presses only make
  // the sound.
  playing_ = true;
  GameManager* gm = GameManager::I();
  // Mode, rival and round are set before the branch below, so they are in place whether the dialog
  // or the direct start follows.
  gm->gameMode = GameMode::TOURNAMENT;
  gm->npc = rival;
  gm->tournamentRound = round;
  log::Info("tournament: round {} against opponent {}", round, rival);
  if (HasTemplate("BoosterDialog")) {
    DialogManager::Show(DialogIndex::BoosterDialog);
    playing_ = false;  // the dialog may be closed again
    return;
  }
  gm->OnPlay();
}

void TounamentView::OnRestart() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  DataManager* dm = DataManager::I();
  {
    // The batch puts the new bracket and the cleared paid mark on disk together; otherwise an old
    // mark could stay beside a new bracket and withhold its reward. The inner block ends the batch
    // before the screen is redrawn.
    DataManager::FlushBatch batch(*dm);
    dm->OnClearTour();
    dm->LoadTournamentData();
    dm->SaveTournamentData();
    dm->SetTournamentRewardPaid(false);
  }
  // eRound is a copy, so it has to be read again before ShowStage and Redraw, which both rely on
  // it.
  eRound = dm->tournamentData.ERoundCurrent();
  if (objWin) objWin->SetActive(false);
  ShowStage();
  Redraw();
  log::Info("tournament: a new bracket is drawn");
}

bool TounamentView::rewardShown() const { return objWin && objWin->activeSelf(); }
bool TounamentView::helpShown() const { return objPopupHelp && objPopupHelp->activeSelf(); }

void TounamentView::ShowHelp(bool show) {
  if (objPopupHelp) objPopupHelp->SetActive(show);
}

// Falls back to hero 0 when there are no heroes to draw from.
int TounamentView::PickRewardHero() { return HeroCount() > 0 ? GameManager::I()->RandomHero() : 0; }

Sequence TounamentView::RewardSequence() {
  if (objWin) objWin->SetActive(true);
  // Drawn once per offer and kept in the field, so the hero shown in the popup is the one
  // PayReward gives cards of.
  IDHero = PickRewardHero();
  if (objNoThanks) objNoThanks->SetActive(false);
  // An earlier doubled reward hides this button and a pending video disables it, so both states
  // are reset.
  if (btnX2Reward) {
    btnX2Reward->gameObject()->SetActive(true);
    btnX2Reward->interactable = true;
  }
  if (txtValueHero) txtValueHero->SetText("x" + std::to_string(kRewardCards));
  if (txtValueGem) txtValueGem->SetText("x" + std::to_string(kRewardGems));
  if (const HeroDataRecord* h = HeroRecord(IDHero); h && imgHero) imgHero->SetSprite(h->getSprite2(true));
  log::Info("tournament: the champion's reward is offered ({} gems, {} cards of hero {})", kRewardGems, kRewardCards,
            IDHero);
  co_await WaitSeconds{kNoThanksDelay};
  // The popup may have been closed during the wait; the button then stays hidden.
  if (objNoThanks && rewardShown()) objNoThanks->SetActive(true);
}

// The factor scales both parts: 1 pays 50 gems and 5 cards, 2 pays 100 gems and 10 cards. IDHero
// must have been drawn by RewardSequence. Callers fly gems only on true, so a repeated call pays
// and animates nothing.
bool TounamentView::PayReward(int factor) {
  DataManager* dm = DataManager::I();
  if (dm->isTournamentRewardPaid()) return false;
  // Gems, cards and the paid mark reach the disk together: a kill cannot pay twice or lose half.
  DataManager::FlushBatch batch(*dm);
  dm->AddDiamond(kRewardGems * factor, kLocation);
  dm->AddFragment(IDHero, kRewardCards * factor, kLocation);
  dm->SetTournamentRewardPaid(true);
  log::Info("tournament: the champion's reward is paid ({} gems, {} cards of hero {})", kRewardGems * factor,
            kRewardCards * factor, IDHero);
  return true;
}

// Also the back key's way out of the popup. During the short wait after a doubled reward PayReward
// returns false, and this only closes the popup.
void TounamentView::OnNoThank() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  if (PayReward(1)) FlyGems(5);
  if (objWin) objWin->SetActive(false);
}

void TounamentView::OnX2Reward() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
  if (!btnX2Reward || !btnX2Reward->interactable) return;
  // Disabled until the video answers, so a second press cannot request another one.
  btnX2Reward->interactable = false;
  // The answer can come after the view is gone. The callback therefore checks this weak pointer,
  // and the flag OnDestroy clears, before it touches any member.
  std::weak_ptr<bool> alive = alive_;
  AdsController::Instance()->ShowRewardedVideoAd(kLocation, [this, alive](ShowResult r) {
    if (alive.expired() || !*alive.lock()) return;
    // Enabled again for every result, so the player can retry after a video that was skipped or
    // failed.
    if (btnX2Reward) btnX2Reward->interactable = true;
    log::Info("tournament: the reward's video answered {}", ShowResultName(r));
    // If the popup was closed while the video ran, even a finished video pays nothing here.
    if (r != ShowResult::Finished || !rewardShown()) return;
    if (btnX2Reward) btnX2Reward->gameObject()->SetActive(false);
    if (objNoThanks) objNoThanks->SetActive(false);
    if (txtValueHero) txtValueHero->SetText("x" + std::to_string(kRewardCards * kVideoFactor));
    if (txtValueGem) txtValueGem->SetText("x" + std::to_string(kRewardGems * kVideoFactor));
    if (PayReward(kVideoFactor)) FlyGems(10);
    // The view goes in as a parameter because a coroutine copies its parameters into its frame,
    // while a capture would stay in the temporary lambda and die with it at the end of this
    // statement.
    StartSequence([](TounamentView* v) -> Sequence {
      co_await WaitSeconds{kDoubledHide};
      if (v->objWin) v->objWin->SetActive(false);
    }(this));
  });
}

// Only a picture of the payment: the balance was already changed by PayReward. The pieces start
// 0.06 s apart, so of 10 the last starts after 0.54 s and lands after 1.34 s.
void TounamentView::FlyGems(int pieces) {
  if (!imgGemReward || !tfGem) return;
  const Vector2 from = imgGemReward->canvasRect().Center();
  const Vector2 to = tfGem->canvasRect().Center();
  const Rect root = ui::RectTransform::Of(gameObject())->canvasRect();
  auto& tw = engine().Service<TweenManager>();
  for (int i = 0; i < pieces; ++i) {
    // The pieces hang under the view, not under objWin, so they keep flying when the popup closes.
    GameObject* go = engine().CreateObject("FlyingGem", transform());
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->sizeDelta = {44, 44};
    const Vector2 jitter{static_cast<float>(engine().random().Range(-40, 40)),
                         static_cast<float>(engine().random().Range(-40, 40))};
    // The anchors sit at the parent's corner while the two centres are in canvas coordinates, so
    // the root's corner is subtracted. With a centre at x 300 and a root at x 20, the piece starts
    // at 280 plus its jitter.
    rt->anchoredPosition = from + jitter - Vector2{root.x, root.y};
    auto* im = go->AddComponent<ui::Image>();
    im->SetSprite("gem");
    // Keeps the flying pieces from catching presses meant for the buttons below them.
    im->raycastTarget = false;
    Engine* e = &engine();
    // The tween writes straight into the piece's anchoredPosition, so the piece is made its owner.
    // The end callback captures the engine and the piece, not the view.
    tw.Vec2(&rt->anchoredPosition, to - Vector2{root.x, root.y}, kGemFlight)
        .SetDelay(0.06f * static_cast<float>(i))
        .SetEase(Ease::InCubic)
        .SetOwner(go)
        .OnComplete([e, go] {
          if (AudioManager::Exists()) AudioManager::I()->PlaySound(MenuSoundIndex::COIN);
          e->Destroy(go);
        });
  }
}

void TounamentView::OnBack() {
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  LoadUIView::Cover([] {
    // Leaving for the menu empties the view stack first; OnShopHero switches without touching it.
    ViewManager::stackView().clear();
    ViewManager::SwitchView(ViewIndex::MenuView);
  });
}

void TounamentView::OnShopHero() {
  AudioManager::I()->PlayMusic(MusicIndex::MENU);
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  LoadUIView::Cover([] { ViewManager::SwitchView(ViewIndex::ShopView); });
}

// Closes the topmost thing first: reward, then rules, then the screen itself. Backing out of the
// reward goes through OnNoThank, so the player still gets the single reward, even before the No
// thanks button appears.
void TounamentView::OnBackKey() {
  HandleBackKey(nullptr, nullptr, [this] {
    if (rewardShown())
      OnNoThank();
    else if (helpShown())
      ShowHelp(false);
    else
      OnBack();
  });
}

}  // namespace ink
