/*
 * Takes the game from the boot scene to its first playable scene. Awake applies the developer
 * switches to the stored data, then Start runs BootSequence, which loads tables, save and match
 * configuration in that order, a frame apart where it yields, and fills the rest of the bar during
 * a timed wait. It ends in the tutorial or in VersionCheck, which goes to the menus directly,
 * after an update message, or not at all when the build is locked. A failed table load stops the
 * sequence at an error dialog.
 */
#include "ui/BootGameManager.h"

#include <cmath>

#include <fmt/format.h>

#include "battle/GameManager.h"
#include "battle/SceneIndex.h"
#include "data/ConfigDataManager.h"
#include "data/ContentResources.h"
#include "data/profile/CurrentUser.h"
#include "data/profile/ProfileAssistant.h"
#include "data/profile/UserUtils.h"
#include "data/save/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Controls.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/RemoteConfig.h"
#include "services/TrueTime.h"
#include "ui/DevOptions.h"
#include "ui/DialogManager.h"
#include "ui/GlobalGUI.h"
#include "ui/Links.h"
#include "ui/LoadMainMenu.h"
#include "ui/dialogs/SimpleDialogs.h"

namespace ink {

REGISTER_COMPONENT(BootGameManager);

namespace {
// Remote numbers are truncated toward zero; out-of-range ones count as 0.
int Truncate(double v) {
  // The range is tested before the cast because converting a double that does not fit an int is
  // undefined behaviour. 3.9 gives 3, -3.9 gives -3, and NaN gives 0.
  if (!std::isfinite(v) || v > 2.0e9 || v < -2.0e9) return 0;
  return static_cast<int>(v);
}

void OpenStorePage(Engine& e) { Links::Open(e, Links::Store(e), "store page"); }

// Without the tutorial fight's prompts a first launch goes to the menus.
bool TutorialAvailable(Engine& e) { return ContentResources(e).Exists("UI/TutorialScene"); }
}  // namespace

// Reads the switch from DevOptions, not from the _isTest field, and answers false while no engine
// is current.
bool BootGameManager::isTest() {
  Engine* e = Engine::Current();
  return e && e->Service<DevOptions>().skipTutorial;
}

void BootGameManager::Reflect(FieldVisitor& v) {
  v("version_current", version_current, FieldOpt::Optional);
  v("waitSeconds", waitSeconds, FieldOpt::Optional);
  v.Ref("txtVersion", txtVersion);
  v.Ref("txtProgress", txtProgress);
  v.Ref("imgProgress", imgProgress);
}

void BootGameManager::Awake() {
  const DevOptions& dev = engine().Service<DevOptions>();
  // The switches are OR-ed in, so the command line can turn an option on but never turn off one
  // already set. Clearing comes before unlocking below, so with both given the levels end up open
  // in an otherwise wiped store.
  ClearCache = ClearCache || dev.clearData;
  _isTest = _isTest || dev.skipTutorial;
  isUnlockLevel = isUnlockLevel || dev.unlockLevels;
  if (ClearCache) {
    // The profile in use goes too (it would be written back by its timers), then the whole store.
    ProfileAssistant& profile = ProfileAssistant::Of(engine());
    profile.ClearData();
    UserUtils::WriteProfileOnDevice(engine(), profile.main());
    // The count in memory must go as well, or the clock's next periodic store would write the old
    // seconds back.
    TrueTime::Of(engine()).time_get_online_reward = 0;
    SettingsStore& s = Settings(engine());
    s.DeleteAll();
    SaveSettings(engine());
    log::Warn("developer option: every saved setting and the save record were deleted (--clear-data)");
  }
  if (_isTest) log::Info("developer option: the first-run tutorial is skipped (--skip-tutorial)");
  if (isUnlockLevel) {
    UnlockAllLevels();
    log::Warn("developer option: every story level of {} chapters is open on EASY and HARD (--unlock-levels)",
              kStoryChapters);
  }
  if (txtVersion) txtVersion->SetText(std::string("v.") + INKSTRIKE_VERSION);
  SetProgress(0, "Loading");
}

void BootGameManager::UnlockAllLevels() {
  // Written to the store and then stored in one save: the DataManager setters
  // store each flag on its own, thousands of commits for no gain here.
  SettingsStore& s = Settings();
  // 11 chapters, 2 difficulties and 15 levels make 330 levels; with an unlock, a completion and
  // three star flags each, that is 1,650 values before the single save.
  for (int map = 0; map < kStoryChapters; ++map)
    for (int dif = 0; dif < 2; ++dif)
      for (int level = 0; level < kLevelsPerChapter; ++level) {
        s.SetInt(DataManager::UnlockKey(level, dif, map), 1);
        s.SetInt(DataManager::CompleteKey(level, dif, map), 1);
        for (int st = 0; st < 3; ++st) s.SetInt(DataManager::StarKey(level, dif, map, st), 1);
      }
  // The furthest positions, so the chapter screen opens every chapter too.
  DataManager* dm = DataManager::I();
  // Positions count from 0, so the last chapter is 10 and the last level is 14.
  dm->SetMapCurrent(kStoryChapters - 1);
  dm->SetLevelCurrent(kLevelsPerChapter - 1);
  dm->SetMapHardCurrent(kStoryChapters - 1);
  dm->SetLevelHardCurrent(kLevelsPerChapter - 1);
  SaveSettings();
}

void BootGameManager::Start() { StartSequence(BootSequence()); }

// Expects a fraction from 0 to 1. The percentage is cut, not rounded, so 0.999 still shows 99% and
// 100% appears only at 1.
void BootGameManager::SetProgress(float fraction, const char* what) {
  shownProgress_ = fraction;
  if (imgProgress) imgProgress->SetFill(fraction);
  if (txtProgress) txtProgress->SetText(fmt::format("{}  {}%", what, static_cast<int>(fraction * 100)));
}

// Only reports the failure; the caller has to leave the boot sequence itself, as the table step
// does with co_return.
void BootGameManager::Fail(const std::string& message) {
  stage_ = "failed";
  log::Error("{}", message);
  if (txtProgress) txtProgress->SetText("<color=#FF6B6B>Could not start</color>");
  auto p = std::make_shared<MessageDialogParams>();
  p->msg = message;
  DialogManager::Show(DialogIndex::MessageDialog, p);
}

Sequence BootGameManager::BootSequence() {
  co_await NextFrame{};
  stage_ = "tables";
  SetProgress(0.05f, "Loading tables");
  bool tables = false;
  ConfigDataManager* cfg = ConfigDataManager::I();
  cfg->Init([&] { tables = true; });
  // The flag is read as soon as Init returns, so the callback must have run inside that call; one
  // that came later would count as a failure.
  if (!tables) {
    Fail("The game's data could not be loaded (" + cfg->lastError() +
         "). Run inkstrike --check-content for the list of problems.");
    co_return;
  }
  co_await NextFrame{};
  stage_ = "save";
  SetProgress(0.3f, "Loading your progress");
  bool saved = false;
  DataManager::I()->Init([&] { saved = true; });
  const GrantList& grant = engine().Service<DevOptions>().grant;
  if (!grant.empty()) {
    // Developer grant: logged, and paid like any other income so the records stay consistent.
    DataManager* dm = DataManager::I();
    if (grant.coins > 0) dm->AddGold(grant.coins, "grant");
    if (grant.gems > 0) dm->AddDiamond(grant.gems, "grant");
    if (grant.epicKeys > 0) dm->AddEpicKey(grant.epicKeys, "grant");
    if (grant.commonKeys > 0) dm->AddCommonKey(grant.commonKeys, "grant");
    for (auto& [hero, n] : grant.cards) dm->AddFragment(hero, n, "grant");
    dm->SaveGameData();
    log::Warn("developer grant (--grant): {} coins, {} gems, {} epic keys, {} common keys, {} hero card grants",
              grant.coins, grant.gems, grant.epicKeys, grant.commonKeys, grant.cards.size());
  }
  co_await NextFrame{};
  stage_ = "config";
  SetProgress(0.45f, "Preparing");
  GameManager::I()->Init(nullptr);
  stage_ = "wait";
  // Uses unscaled time, so the time scale does not stretch the wait. The bar covers the last 55%:
  // with 3 seconds to wait, 1.5 seconds give 0.45 + 0.55 * 0.5 = 0.725, shown as 72%. A
  // waitSeconds of 0 or less skips the loop, so the division never sees zero.
  for (float t = 0; t < waitSeconds;) {
    co_await NextFrame{};
    t += engine().time().unscaledDeltaTime;
    SetProgress(0.45f + 0.55f * std::min(1.0f, t / waitSeconds), "Preparing");
  }
  SetProgress(1, "Ready");
  SettingsStore& s = Settings(engine());
  // The tutorial needs all three: no first-run key, no skip switch, and its scene among the
  // resources. This path returns before the version check, so no update message appears ahead of
  // the tutorial.
  if (!s.HasKey(kFirstRunKey) && !isTest() && TutorialAvailable(engine())) {
    stage_ = "tutorial";
    GameManager* gm = GameManager::I();
    gm->SetPlayer(0);
    gm->npc = 4;
    gm->gameMode = GameMode::VERSUS;
    // The first-run mark waits for the tutorial's win: a quit halfway brings the tutorial back.
    GlobalGUI::I()->loadMainMenu->ShowBackground(SceneIndex::Tutorial);
    co_return;
  }
  VersionCheck();
}

BootGameManager::UpdateCheck BootGameManager::CheckVersion(int buildVersion, double remoteVersion, double lockUpdate) {
  UpdateCheck c;
  c.prompt = buildVersion < Truncate(remoteVersion);
  c.locked = c.prompt && Truncate(lockUpdate) == 1;
  return c;
}

void BootGameManager::VersionCheck() {
  RemoteConfig& rc = RemoteConfig::I();
  const double remote =
      rc.GetDoubleValue(RemoteConfig::RemoteKey::VersionCurrent, RemoteConfig::RemoteValue::VersionCurrent);
  const double lock = rc.GetDoubleValue(RemoteConfig::RemoteKey::LockUpdate, RemoteConfig::RemoteValue::LockUpdate);
  const UpdateCheck c = CheckVersion(version_current, remote, lock);
  Engine* e = &engine();
  LoadMainMenu* cover = GlobalGUI::Exists() ? GlobalGUI::I()->loadMainMenu : nullptr;
  // Captures the engine and the cover instead of this, because it is kept as a dialog's close
  // action and runs later.
  auto toMenu = [e, cover] {
    if (e->quitRequested()) return;  // the dialog also closes when the game goes
    if (cover)
      cover->ShowBackground(SceneIndex::MainScene);
    else
      e->LoadSceneAsync(SceneIndex::MainScene);
  };
  if (!c.prompt) {
    stage_ = "menu";
    toMenu();
    return;
  }
  stage_ = "update";
  log::Info("build {} is older than the remote version {}{}: \"{}\"", version_current, Truncate(remote),
            c.locked ? "; this build may not continue" : "", kUpdateMessage);
  if (c.locked) {
    auto p = std::make_shared<MessageDialogParams>();
    p->msg = kUpdateMessage;
    if (BaseDialog* d = DialogManager::Show(DialogIndex::MessageDialog, p))
      d->AddOnClose([e] {
        // Close actions also run when the dialog goes down with its scene, so without this test
        // quitting the game would open the store page.
        if (!e->quitRequested()) OpenStorePage(*e);
      });
    return;  // the menus are never loaded in this run
  }
  auto p = std::make_shared<MessageWithOptionDialogParams>();
  p->msg = kUpdateMessage;
  p->option = "UPDATE";
  p->OnOptionButton = [e] { OpenStorePage(*e); };
  // Either button leads on into the menus; the option also opens the store page.
  if (BaseDialog* d = DialogManager::Show(DialogIndex::MessageWithOptionDialog, p))
    d->AddOnClose(toMenu);
  else
    toMenu();
}

void BootGameManager::Update() {
  if (!input::Controls::Of(engine()).GetBackDown()) return;
  // The back key closes the update message; on the bare boot screen it asks to quit.
  HandleBackKey(nullptr, nullptr, [] {
    BaseDialog* d = DialogManager::CurrentDialog();
    if (!(d && d->isShow)) DialogManager::Show(DialogIndex::ExitGameDialog);
  });
}

}  // namespace ink
