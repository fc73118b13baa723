/*
 * Runs the battle HUD from its creation to the way out of the fight. Waking resets the stored
 * outcome, builds the widgets, binds them by name and then subscribes to the battle's events. A
 * decided fight starts two timed sequences side by side: one for the banner and result picture,
 * the other for the camera and the exit that suits the game mode. The shared outcome record links
 * these steps: it stops the clock, and its callback, when set, replaces the return to the menus.
 * Survival uses a separate sequence that waits for the fallen fighter to land before the next
 * opponent is created.
 */
#include "battle_ui/InGameGUI.h"

#include <cstdio>

#include "battle/BaseCharacter.h"
#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle/camera/CameraFxHandle.h"
#include "battle_ui/ClashMeter.h"
#include "battle_ui/FightOutcome.h"
#include "battle_ui/Hub.h"
#include "battle_ui/InputNote.h"
#include "platform/ui/Image.h"
#include "battle_ui/UiFind.h"
#include "battle_ui/UltraCutIn.h"
#include "data/ConfigRecords.h"
#include "data/ContentResources.h"
#include "data/save/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Controls.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIAnimator.h"
#include "platform/ui/UICanvas.h"
#include "platform/util/ThisPlatform.h"
#include "services/AdsController.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/ViewManager.h"

namespace ink {

REGISTER_COMPONENT(InGameGUI);

namespace {
constexpr const char* kTemplate = "UI/InGameGUI";
constexpr float kNotchInset = 50;

void SetActive(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void InGameGUI::Awake() {
  // A new battle: forget the last one's outcome, keep whoever waits for this one's.
  FightOutcome& o = engine().Service<FightOutcome>();
  // The callback is moved out first because assigning a fresh outcome would erase it.
  auto waiting = std::move(o.onFinished);
  o = {};
  o.onFinished = std::move(waiting);
  // Building must come before binding, which finds the widgets by name, and the subscription comes
  // last so that events meet a bound HUD.
  BuildWidgets();
  Bind();
  subscription_.Start(engine(), this);
}

void InGameGUI::OnDestroy() { subscription_.Reset(); }

// Only raises a flag; the sequence for a new opponent polls it.
void InGameGUI::OnFallenLanded(const BaseCharacter&) { startShowDeadOne = true; }

void InGameGUI::OnClashBegan(const BaseCharacter& owner) {
  // Only the player pushes by tapping; the tutorial's clash pushes by itself.
  if (owner.isPlayerSide()) ShowPushButton(!GameManager::I()->isTutorialBattle);
}

void InGameGUI::OnFightEnded(const FightResult& result) {
  result.playerWin ? WinFX() : LoseFX();
  // The outcome is recorded before the end sequence starts, since that sequence later reads the
  // record and the clock stops on it.
  RecordOutcome(result);
  ActEndFight(result.playerWin);
}

void InGameGUI::BuildWidgets() {
  // A canvas already below this object means the widgets are there, and a second copy would
  // duplicate every name that binding looks up.
  if (gameObject()->GetComponentInChildren<ui::UICanvas>(true)) return;
  ResourceStore& store = ContentResources(engine());
  if (!store.Exists(kTemplate)) {
    log::Warn("HUD: no template \"{}\"; the panels keep their values without widgets", kTemplate);
    return;
  }
  AssetErrors errors;
  if (!store.Instantiate(engine(), kTemplate, transform(), errors))
    for (auto& m : errors.messages) log::Error("{}", m);
}

void InGameGUI::Bind() {
  GameObject* root = gameObject();
  // Creates an empty panel when the node is missing, so both hubs exist after binding and can keep
  // their values without widgets.
  auto hub = [&](const char* name, const char* fallback) {
    GameObject* go = ui_find::Node(root, name);
    if (!go) go = engine().CreateObject(fallback, transform());
    Hub* h = go->GetComponent<Hub>();
    return h ? h : go->AddComponent<Hub>();
  };
  if (!p1Hub) p1Hub = hub("HubP1", "P1_HUB");
  if (!p2Hub) p2Hub = hub("HubP2", "P2_HUB");
  p1Hub->Follow(true);
  p2Hub->Follow(false);
  skePlay = ui_find::Get<ui::UIAnimator>(root, "Banner");
  winImg = ui_find::Node(root, "WinImg");
  loseImg = ui_find::Node(root, "LoseImg");
  menuBtn = ui_find::Node(root, "MenuBtn");
  pushBtn = ui_find::Node(root, "PushBtn");
  clashMeter = ui_find::Get<ClashMeter>(root, "ClashMeter");
  ultraCutIn = ui_find::Get<UltraCutIn>(root, "UltraCutIn");
  txtTime = ui_find::Get<ui::Text>(root, "TXT_TIME");
  if (GameObject* c = ui_find::Node(root, "TouchControls")) tfControl = ui::RectTransform::Of(c);
  if (auto* l = ui_find::Node(root, "StickZone")) tfControlLeft = {ui::RectTransform::Of(l)};
  if (auto* r = ui_find::Node(root, "ControlRight")) tfControlRight = {ui::RectTransform::Of(r)};
  // The beam button's cooldown ring starts empty.
  if (auto* cd = ui_find::Get<ui::Image>(root, "Cooldown")) cd->SetFill(0);
  if (auto* note = gameObject()->GetComponentInChildren<InputNote>(true)) note->BindButtons(note->gameObject());
  objLuckyCard = ui_find::Node(root, "LuckyCardOffer");
  objFreeSpin = ui_find::Node(root, "FreeSpinOffer");
  if (menuBtn)
    if (auto* b = menuBtn->GetComponent<ui::Button>()) b->AddListener([this] {
        AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
        OnPause();
      });
  // These nodes are hidden only after the lookups above; later events and sequences switch them on
  // one by one.
  SetActive(winImg, false);
  SetActive(loseImg, false);
  SetActive(menuBtn, false);
  SetActive(pushBtn, false);
  SetActive(objLuckyCard, false);
  SetActive(objFreeSpin, false);
}

void InGameGUI::Start() {
  if (ThisPlatform::IsIphoneX()) ApplyNotchInset();
  // Picks one of the two battle tracks with about equal chance.
  AudioManager::I()->PlayMusic(engine().random().Range(0.0f, 1.0f) > 0.5f ? MusicIndex::GAME_2 : MusicIndex::GAME_3);
  UpdateClock();
}

// Moves the touch controls inward from both screen edges. The anchored positions are shifted by
// adding, so a second call would move them another 50 units.
void InGameGUI::ApplyNotchInset() {
  if (tfControl) {
    tfControl->SetOffsetMin({kNotchInset, 0});
    tfControl->SetOffsetMax({-kNotchInset, 0});
  }
  for (auto* l : tfControlLeft)
    if (l) l->anchoredPosition.x += kNotchInset;
  for (auto* r : tfControlRight)
    if (r) r->anchoredPosition.x -= kNotchInset;
}

void InGameGUI::Update() {
  if (input::Controls::Of(engine()).GetBackDown()) OnBackKey();
  UpdateClock();
}

// The key goes to the first taker: an open pause view, then a visible dialog, then the fight
// itself. Outside a running fight with no dialog it does nothing.
void InGameGUI::OnBackKey() {
  InGameManager* battle = InGameManager::Find();
  // While the pause view is open it takes the key itself (it resumes).
  if (battle && battle->pause) return;
  BaseDialog* d = DialogManager::Exists() ? DialogManager::CurrentDialog() : nullptr;
  if (d && d->isShow) {
    // A dialog marked isSkipDevice stays open but still uses up the key, so the fight behind it
    // does not pause.
    if (!d->isSkipDevice) DialogManager::Hide(d);
    return;
  }
  if (battle && battle->isFighting) OnPause();
}

// Fractions are cut off and negative times count as zero: 75.9 becomes 75 and prints as 1:15, and
// -2 prints as 0:00.
void InGameGUI::FormatClock(float seconds, char* out, size_t size) {
  const int s = seconds > 0 ? static_cast<int>(seconds) : 0;
  std::snprintf(out, size, "%d:%02d", s / 60, s % 60);
}

void InGameGUI::UpdateClock() {
  if (!txtTime) return;
  // The clock stops at the knock-out (the battle keeps counting through the end sequence).
  if (engine().Service<FightOutcome>().decided) return;
  InGameManager* battle = InGameManager::Find();
  const float t = battle ? battle->fightTime : 0.0f;
  const int second = static_cast<int>(t);
  // The text is set only when the whole second changes, not on every frame.
  if (second == shownSecond_) return;
  shownSecond_ = second;
  // Sixteen bytes are enough for the largest int: 35791394 minutes, the colon, two digits and the
  // terminator take 12.
  char buf[16];
  FormatClock(t, buf, sizeof buf);
  txtTime->SetText(buf);
}

void InGameGUI::OnPause() {
  // The menu button and the back key both come through here, so neither can pause the tutorial.
  if (GameManager::I()->isTutorialBattle) return;
  ViewManager::SwitchView(ViewIndex::PauseView);
}

void InGameGUI::ShowMenuButton(bool show) { SetActive(menuBtn, show); }
bool InGameGUI::menuShown() const { return menuBtn && menuBtn->activeSelf(); }
void InGameGUI::ShowPushButton(bool show) { SetActive(pushBtn, show); }

void InGameGUI::ShowUltraCutIn(const BaseCharacter& attacker) {
  if (ultraCutIn) ultraCutIn->Show(attacker, attacker.isPlayerSide());
}

void InGameGUI::ReadyFX() {
  AudioManager::I()->PlaySound(MenuSoundIndex::FIGHT);
  if (skePlay) skePlay->Play("fight");
  log::Info("HUD: \"fight\" banner");
}

void InGameGUI::WinFX() { StartSequence(ResultBanner(true)); }
void InGameGUI::LoseFX() { StartSequence(ResultBanner(false)); }

// Plays the knock-out sound and banner after 1 second and the win or lose picture 2 seconds later.
// That is about when the end sequence turns the camera to the winner.
Sequence InGameGUI::ResultBanner(bool win) {
  co_await WaitSeconds{1.0f};
  AudioManager::I()->PlaySound(MenuSoundIndex::KO);
  if (skePlay) skePlay->Play("ok");
  co_await WaitSeconds{2.0f};
  AudioManager::I()->PlaySound(win ? MenuSoundIndex::YOU_WIN : MenuSoundIndex::YOU_LOSE);
  SetActive(win ? winImg : loseImg, true);
  log::Info("HUD: KO banner, {} picture", win ? "win" : "lose");
}

void InGameGUI::HideAll() {
  SetActive(winImg, false);
  SetActive(loseImg, false);
}

void InGameGUI::ActEndFight(bool isPlayerWin) {
  // Clears the landing flag so that this fight's value is not carried further.
  startShowDeadOne = false;
  ShowMenuButton(false);
  ShowPushButton(false);
  log::Info("HUD: end of fight ({} wins)", isPlayerWin ? "player" : "opponent");
  StartSequence(EndFightSequence(isPlayerWin));
}

void InGameGUI::RecordOutcome(const FightResult& result) {
  FightOutcome& o = engine().Service<FightOutcome>();
  // Assigning through the base type replaces only the result fields; a whole new outcome would
  // drop the waiting callback.
  static_cast<FightResult&>(o) = result;
  o.decided = true;
  o.finished = false;
}

Sequence InGameGUI::EndFightSequence(bool isPlayerWin) {
  // Scaling to zero hides the touch controls without deactivating their object.
  if (tfControl) tfControl->transform()->SetLocalScale({0, 0, 0});
  InGameManager* battle = InGameManager::Find();
  CameraFxHandle* cam = CameraFxHandle::Exists() ? CameraFxHandle::I() : nullptr;
  const float close = cam ? cam->orthographicSizeStart : 60.0f;
  // The loser is shown first and the winner 3 seconds later. If the player wins, the camera goes
  // to P2 and then to P1.
  if (cam) isPlayerWin ? cam->ShowP2(close) : cam->ShowP1(close);
  co_await WaitSeconds{3.0f};
  if (cam) isPlayerWin ? cam->ShowP1(close) : cam->ShowP2(close);
  co_await WaitSeconds{3.0f};
  // A fight started from the command line ends with its result whatever its mode.
  if (engine().Service<FightOutcome>().onFinished) {
    // Checked before the mode, so a waiting callback also skips the tournament and story endings,
    // with their mission and popup steps.
    QuickModeEnd(isPlayerWin);
    co_return;
  }
  GameManager* gm = GameManager::I();
  switch (gm->gameMode) {
    case GameMode::TOURNAMENT: {
      if (DataManager::Exists()) DataManager::I()->UpdateDailyMission(static_cast<int>(DailyMissionType::TOURNAMENT), 1);
      AnalyticsManager::instance().winrateTournament(isPlayerWin ? "win" : "lose");
      // The bracket keeps its own record when it is shown again; an interstitial may come first.
      AdsController::Instance()->ShowInterstitialAd([gm, battle](ShowResult) {
        // Leaving happens inside the ad's callback, so the scene does not change until the ad step
        // has reported back. The target view is set before the scene change.
        gm->ClearToMenu(ViewIndex::TournamentView, nullptr);
        if (battle) battle->ChangeScene();
      });
      co_return;
    }
    case GameMode::VERSUS:
      // Awaiting keeps this sequence alive until the story ending, including any offer the player
      // is looking at, is done.
      co_await StoryEnd(isPlayerWin);
      co_return;
    default:
      QuickModeEnd(isPlayerWin);
      co_return;
  }
}

// Says whether a level is due for an offer. With every = 3, levels 0, 3 and 6 are due and 7 is
// not. Values below 1 become 1, which avoids a remainder by zero and makes every level due.
bool InGameGUI::OfferLevel(int levelIndex, int every) {
  if (every < 1) every = 1;
  return levelIndex % every == 0;
}

Sequence InGameGUI::StoryEnd(bool isPlayerWin) {
  if (DataManager::Exists()) DataManager::I()->UpdateDailyMission(static_cast<int>(DailyMissionType::STORY_MODE), 1);
  Random& rnd = engine().random();
  // About 70 percent of losses go straight to the lose popup. Wins and the other losses go on to
  // the offer check.
  if (!isPlayerWin && rnd.Range(0.0f, 1.0f) <= 0.7f) {
    storyChoice_ = "lose";
    ShowResultPopup(false);
    co_return;
  }
  // Drawn before the level check, so the random stream advances here whether or not an offer is
  // due.
  const float r = rnd.Range(0.0f, 1.0f);
  if (!OfferLevel(GameManager::I()->levelSelected, ratePopupFree)) {
    storyChoice_ = isPlayerWin ? "win" : "lose";
    ShowResultPopup(isPlayerWin);
    co_return;
  }
  // One draw decides both the node and the recorded name: 0.4 and above, about 60 percent, gives
  // the lucky card, the rest the free spin. The name is recorded even if the offer is then skipped
  // because its node is missing or this is the tutorial.
  GameObject* offer = r >= 0.4f ? objLuckyCard : objFreeSpin;
  storyChoice_ = r >= 0.4f ? "lucky_card" : "free_spin";
  if (offer && !GameManager::I()->isTutorialBattle) {
    // The offer holds back the result popup until its node is switched off, checked once per
    // frame.
    offer->SetActive(true);
    while (offer->activeSelf()) co_await NextFrame{};
  }
  ShowResultPopup(isPlayerWin);
}

void InGameGUI::ShowResultPopup(bool isPlayerWin) {
  isPlayerWin ? ViewManager::I()->ShowWin() : ViewManager::I()->ShowLose();
}

void InGameGUI::QuickModeEnd(bool isPlayerWin) {
  FightOutcome& o = engine().Service<FightOutcome>();
  // Set before the callback runs, so whoever waits already reads a finished outcome.
  o.finished = true;
  log::Info("fight over: {}", o.Describe());
  // With a callback the caller decides what comes next, and the menu return below is skipped.
  if (o.onFinished) {
    o.onFinished();
    return;
  }
  // A quick mode returns to the main menu.
  (void)isPlayerWin;
  GameManager::I()->ClearToMenu(ViewIndex::MenuView, nullptr);
  if (InGameManager* battle = InGameManager::Find()) battle->ChangeScene();
}

void InGameGUI::ActShowNewEnemy() {
  // The flag must be cleared before the sequence starts; one left over from an earlier fall would
  // end the wait at once.
  startShowDeadOne = false;
  log::Info("HUD: survival new-opponent sequence");
  StartSequence(NewEnemySequence());
}

// Shows the beaten opponent until it lands, waits 1 more second, then asks the battle for the next
// one. The battle is looked up only after the waits, so one that has gone by then is skipped.
Sequence InGameGUI::NewEnemySequence() {
  if (CameraFxHandle::Exists()) CameraFxHandle::I()->ShowP2(CameraFxHandle::I()->orthographicSizeStart);
  co_await WaitUntil{[this] { return startShowDeadOne; }};
  co_await WaitSeconds{1.0f};
  if (InGameManager* battle = InGameManager::Find()) battle->CreateNewNpcEnemy();
}

}  // namespace ink
