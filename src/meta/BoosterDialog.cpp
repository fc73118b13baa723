/*
 * Offers three boosters before a story fight and then starts it. Each booster is a flag in
 * GameManager, which a finished rewarded video sets and Redraw mirrors in the buttons, ticks and
 * icons. The fight button goes through an interstitial and the hiding of the dialog to Go, which
 * prepares the match from the params given to Setup, or calls OnPlay when there are none.
 */
#include "meta/BoosterDialog.h"

#include <string>

#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "data/ContentResources.h"
#include "data/save/DataManager.h"
#include "meta/StoryCampaign.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/AssetErrors.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFind.h"
#include "services/AdsController.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/ViewManager.h"

namespace ink {

REGISTER_COMPONENT(BoosterDialog);

namespace {
// Returns a reference, so the same lookup serves reading and setting. Any index other than 0 and 1
// lands on BoostKi, so callers must keep k within 0 to 2.
bool& Boost(int k) {
  GameManager* gm = GameManager::I();
  return k == 0 ? gm->BoostPower : (k == 1 ? gm->BoostHp : gm->BoostKi);
}
constexpr const char* kNames[] = {"power", "HP", "KI"};
}  // namespace

bool BoosterDialog::BoostOn(int k) { return Boost(k); }

void BoosterDialog::Awake() {
  BaseDialog::Awake();
  // Binding twice would add the listeners twice, and one press would then ask for two videos.
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  for (int k = 0; k < 3; ++k) {
    const size_t i = static_cast<size_t>(k);
    objButtons[i] = ui_find::Node(r, "objButton" + std::to_string(k));
    objTicks[i] = ui_find::Node(r, "objTick" + std::to_string(k));
    img_icon[i] = ui_find::Get<ui::Image>(r, "img_icon" + std::to_string(k));
    if (auto* b = objButtons[i] ? objButtons[i]->GetComponent<ui::Button>() : nullptr) {
      b->action = "AdsBoost." + std::to_string(k);
      b->AddListener([this, k] { AdsBoost(k); });
    }
  }
  if (auto* b = ui_find::Get<ui::Button>(r, "btnFight")) {
    b->action = "OnNext";
    b->defaultFocus = true;
    b->AddListener([this] { OnNext(); });
  }
  if (auto* b = ui_find::Get<ui::Button>(r, "btnBack")) {
    b->action = "OnBack";
    b->AddListener([this] { OnBack(); });
  }
}

void BoosterDialog::Setup(std::shared_ptr<DialogParams> p) {
  // Params of another type become null here, which Go treats like no params.
  _params = std::dynamic_pointer_cast<BoosterDialogParams>(p);
  // Makes the fight button work again after an earlier showing had used it.
  going_ = false;
  Redraw();
}

void BoosterDialog::Redraw() {
  for (int k = 0; k < 3; ++k) {
    const size_t i = static_cast<size_t>(k);
    const bool on = Boost(k);
    if (objButtons[i]) objButtons[i]->SetActive(!on);
    if (objTicks[i]) objTicks[i]->SetActive(on);
    if (img_icon[i]) img_icon[i]->grayscale = on;
  }
}

void BoosterDialog::AdsBoost(int boostType) {
  // Boost would take a 3 for KI, and kNames has only three entries.
  if (boostType < 0 || boostType > 2) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  AdsController::Instance()->ShowRewardedVideoAd(
      "Booster_" + std::to_string(boostType), [this, boostType](ShowResult r) {
        // A video that was not finished leaves the booster off and its button in place.
        if (r != ShowResult::Finished) return;
        Boost(boostType) = true;
        log::Info("story: {} booster on for the next fight", kNames[boostType]);
        if (DataManager::Exists()) DataManager::I()->SaveGameData();
        Redraw();
      });
}

void BoosterDialog::OnBack() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  DialogManager::Hide(this);
}

void BoosterDialog::OnNext() {
  // Stays set until the next Setup, so a double press cannot start the fight twice while the ad is
  // up.
  if (going_) return;
  going_ = true;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  AdsController::Instance()->ShowInterstitialAd(
      [this](ShowResult) { DialogManager::HideAndRun(this, [this] { Go(); }); });
}

void BoosterDialog::Go() {
  GameManager* gm = GameManager::I();
  // The local copy keeps the params alive through this call, while the member is emptied so that
  // they serve one start only.
  auto params = _params;
  _params.reset();
  if (!params) {
    gm->OnPlay();
    return;
  }
  InGameManager* battle = InGameManager::Find();
  // Without a running battle this only resets the popups.
  auto leave = [battle] {
    if (ViewManager::Exists()) ViewManager::I()->OnResetPopup();
    if (battle) battle->ChangeScene();
  };
  switch (params->eType) {
    case BoosterDialogParams::EType::NEXT:
      if (params->isBackToWorldMap) {
        gm->ClearToMenu(ViewIndex::SelectMapView, nullptr);
      } else {
        AssetErrors errors;
        std::vector<int> ids = story::LevelOpponents(ContentResources(engine()), gm->mapSelected, errors);
        // Levels and maps count from 0, but the log adds 1: level 4 of map 0 is reported as 1.5.
        // An index outside the list leaves gm->npc as it was.
        if (gm->levelSelected >= 0 && gm->levelSelected < static_cast<int>(ids.size()))
          gm->npc = ids[static_cast<size_t>(gm->levelSelected)];
        else
          log::Error("story: no opponent for level {}.{}: {}", gm->mapSelected + 1, gm->levelSelected + 1,
                     errors.Join("; "));
        gm->gameMode == GameMode::VERSUS ? gm->ResetVernusMatch() : gm->ResetNewMatch();
        gm->SetEnemyAI();
      }
      leave();
      return;
    case BoosterDialogParams::EType::REPLAY:
      // The selection may have moved since that fight, so its level and map are put back before
      // the match is reset.
      gm->levelSelected = params->PrevLevel;
      gm->mapSelected = params->PrevMap;
      gm->gameMode == GameMode::VERSUS ? gm->ResetVernusMatch() : gm->ResetNewMatch();
      gm->SetEnemyAI();
      leave();
      return;
    // Prepares no match and changes no scene. This is also the default type of the params.
    case BoosterDialogParams::EType::WORLDMAP: return;
  }
}

}  // namespace ink
