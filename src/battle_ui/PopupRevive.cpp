/*
 * Runs the countdown of the revive offer and turns its result into one call on the battle, Reborn
 * or DeclineRevive. OnShow resets the state and starts ShowSequence, which sets isInit and so lets
 * Update count down. The buttons and the timeout end in Revive or Lose, which close the popup.
 * isPause stops the clock and also makes the button handlers ignore presses.
 */
#include "battle_ui/PopupRevive.h"

#include "battle/InGameManager.h"
#include "battle_ui/ScriptedRevive.h"
#include "data/ConfigRecords.h"
#include "data/save/DataManager.h"
#include "meta/StoryRules.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AdsController.h"
#include "services/AudioManager.h"

namespace ink {

REGISTER_COMPONENT(PopupRevive);

namespace {
constexpr float kNoThanksDelay = 3.0f;

void Tag(ui::Button* b, const char* action, std::function<void()> fn) {
  if (!b) return;
  b->action = action;
  b->AddListener(std::move(fn));
}
}  // namespace

void PopupRevive::Awake() { Bind(); }

void PopupRevive::Bind() {
  // Both Awake and OnShow come through here; a second pass would add every listener again.
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  imgProgress = ui_find::Get<ui::Image>(r, "imgProgress");
  btnNoThank = ui_find::Get<ui::Button>(r, "btnNoThank");
  btnRevive = ui_find::Get<ui::Button>(r, "btnRevive");
  btnReviveGem = ui_find::Get<ui::Button>(r, "btnReviveGem");
  btnFree = ui_find::Get<ui::Button>(r, "btnFree");
  txtGem = ui_find::Get<ui::Text>(r, "txtGem");
  objTutorial = ui_find::Node(r, "objTutorial");
  objNormal = ui_find::Node(r, "objNormal");
  Tag(btnNoThank, "OnNoThank", [this] { OnNoThank(); });
  Tag(btnRevive, "OnRevive", [this] { OnReviveVideo(); });
  Tag(btnReviveGem, "OnReviveGem", [this] { OnReviveGem(); });
  Tag(btnFree, "OnFree", [this] { OnFree(); });
  if (btnRevive) btnRevive->defaultFocus = true;
}

void PopupRevive::OnShow() {
  Bind();
  gameObject()->SetActive(true);
  timer = story::kReviveSeconds;
  isPause = false;
  isInit = false;
  outcome_ = "";
  if (InGameManager* battle = InGameManager::Find()) battle->isFighting = false;
  SettingsStore& s = Settings(engine());
  // The setting is written as soon as the offer appears, not when the free revive is taken. A
  // player who lets the first offer run out sees the normal layout next time.
  const bool first = s.GetInt(kTutorialKey, 0) == 0;
  if (first) s.SetInt(kTutorialKey, 1);
  if (objTutorial) objTutorial->SetActive(first);
  if (objNormal) objNormal->SetActive(!first);
  log::Info("revive offered: {} s to revive by video{}{}", static_cast<int>(timer), " or 100 gems",
            first ? " (or free, the first time)" : "");
  // Ends a sequence left from an earlier offer, so its delayed steps cannot act on this one.
  StopSequence(running_);
  running_ = StartSequence(ShowSequence());
}

Sequence PopupRevive::ShowSequence() {
  // Only colours the price. The gem button stays pressable, and OnReviveGem checks the balance
  // again.
  const bool poor = !DataManager::Exists() || DataManager::I()->diamond() < story::kReviveGems;
  if (txtGem) txtGem->color = poor ? Color{1, 0.3f, 0.3f, 1} : Color::White();
  if (btnNoThank) btnNoThank->gameObject()->SetActive(false);
  if (imgProgress) imgProgress->SetFill(1);
  // From here Update counts down; the fill and the hidden refusal button are set up before it.
  isInit = true;
  const ScriptedRevive::Answer answer = engine().Service<ScriptedRevive>().answer;
  if (answer == ScriptedRevive::Answer::Video || answer == ScriptedRevive::Answer::Gems) {
    co_await NextFrame{};
    log::Info("revive popup: --revive presses {}",
              answer == ScriptedRevive::Answer::Video ? "the video revive" : "the gem revive");
    ui::Button* b = answer == ScriptedRevive::Answer::Video ? btnRevive : btnReviveGem;
    if (b) b->Click();
  }
  // Waits in real time, matching the unscaled countdown, so a slowed or frozen game does not delay
  // the button.
  co_await WaitRealSeconds{kNoThanksDelay};
  if (btnNoThank && !isPause) btnNoThank->gameObject()->SetActive(true);
  if (answer == ScriptedRevive::Answer::Decline && btnNoThank && !isPause) {
    log::Info("revive popup: --revive presses no thanks");
    btnNoThank->Click();
  }
}

void PopupRevive::Update() {
  if (!isInit || isPause) return;
  // Unscaled time keeps the offer running whatever the game's time scale. With ten seconds in
  // total, 7.5 left fills the bar to 0.75.
  timer -= engine().time().unscaledDeltaTime;
  if (imgProgress) imgProgress->SetFill(timer / story::kReviveSeconds);
  if (timer <= 0) Lose("timed out");
}

void PopupRevive::Revive(const char* how) {
  outcome_ = how;
  // Stays set until the next OnShow, so late presses do nothing. Clearing isInit as well keeps
  // Update from timing out an offer already settled.
  isPause = true;
  isInit = false;
  StopSequence(running_);
  gameObject()->SetActive(false);
  if (DataManager::Exists()) DataManager::I()->UpdateDailyMission(static_cast<int>(DailyMissionType::REVIVE), 1);
  log::Info("revive: the hero fights on ({})", how);
  if (InGameManager* battle = InGameManager::Find()) battle->Reborn();
}

void PopupRevive::Lose(const char* why) {
  outcome_ = why;
  isPause = true;
  isInit = false;
  StopSequence(running_);
  gameObject()->SetActive(false);
  log::Info("revive: none ({}); the fight is lost", why);
  // Called last, after the popup is hidden and its sequence stopped, so the battle takes over with
  // the offer fully closed.
  if (InGameManager* battle = InGameManager::Find()) battle->DeclineRevive();
}

void PopupRevive::OnFree() {
  if (isPause) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  Revive("free");
}

void PopupRevive::OnReviveGem() {
  if (isPause) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  // Returning here leaves isPause false, so the clock runs on and the player can still choose the
  // video. Holding exactly the price is enough.
  if (!DataManager::Exists() || DataManager::I()->diamond() < story::kReviveGems) {
    log::Info("revive: fewer than {} gems; the countdown goes on", story::kReviveGems);
    return;
  }
  DataManager::I()->SpendDiamond(story::kReviveGems, "PopupRevive");
  Revive("gems");
}

void PopupRevive::OnReviveVideo() {
  if (isPause) return;
  // Set before the video is requested: it stops the countdown and blocks a second press until the
  // answer comes.
  isPause = true;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  AdsController::Instance()->ShowRewardedVideoAd("PopupRevive", [this](ShowResult r) {
    if (r == ShowResult::Finished) {
      Revive("video");
      return;
    }
    log::Info("revive: the video did not finish; the countdown resumes at {:.1f} s", timer);
    // The timer was not touched while paused, so the offer continues with the seconds that were
    // left.
    isPause = false;
  });
}

void PopupRevive::OnNoThank() {
  if (isPause) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  Lose("declined");
}

}  // namespace ink
