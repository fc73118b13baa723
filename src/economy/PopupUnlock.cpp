/*
 * Draws heroes by weight and carries out the unlock. Both public draws go through Draw, which lets
 * only locked or only unlocked heroes take part and passes one random number to WeightedHero. The
 * popup unlocks, selects and saves the hero in Setup, so all of that is done before WalkIn and
 * does not depend on how the popup is closed.
 */
#include "economy/PopupUnlock.h"

#include <vector>

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "data/save/DataManager.h"
#include "economy/DailyRules.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"

namespace ink {

REGISTER_COMPONENT(PopupUnlock);

namespace {
// One weight per hero index; heroes past the table's end weigh 1.
const std::vector<int> kUnlockWeights{0, 40, 5, 1, 15, 1, 1, 30, 1, 1, 1};
const std::vector<int> kCardWeights{15, 15, 10, 10, 10, 10, 10, 15, 5, 5, 5};

std::vector<int> Weights(const std::vector<int>& table) {
  // The hero count sets the length: a shorter table is filled up with 1, and entries past the last
  // hero are dropped.
  std::vector<int> w(static_cast<size_t>(HeroCount()), 1);
  for (size_t i = 0; i < w.size() && i < table.size(); ++i) w[i] = table[i];
  return w;
}

int Draw(const std::vector<int>& table, bool wantLocked) {
  std::vector<int> w = Weights(table);
  std::vector<bool> allowed(w.size());
  for (size_t i = 0; i < w.size(); ++i) {
    const HeroDataRecord* h = HeroRecord(static_cast<int>(i));
    // With wantLocked true, a hero passes when getUnlocked is false; with it false, the reverse.
    // An index without a record never takes part.
    allowed[i] = h && h->getUnlocked() != wantLocked;
  }
  return WeightedHero(w, allowed, Engine::Get().random().Range(0.f, 1.f));
}
}  // namespace

int RandomHeroUnlock() { return Draw(kUnlockWeights, true); }

int RandomUnlockedHero() {
  const int h = Draw(kCardWeights, false);
  return h < 0 ? 0 : h;
}

void PopupUnlock::Awake() {
  BaseDialog::Awake();
  imgHero = ui_find::Get<ui::Image>(gameObject(), "imgHero");
  txtName = ui_find::Get<ui::Text>(gameObject(), "txtName");
  if (auto* b = ui_find::Get<ui::Button>(gameObject(), "btnBack")) {
    b->action = "OnBack";
    b->AddListener([this] { OnBack(); });
  }
}

void PopupUnlock::Setup(std::shared_ptr<DialogParams> p) {
  auto params = std::dynamic_pointer_cast<PopupUnlockParams>(p);
  const HeroDataRecord* hero = params ? HeroRecord(params->ID) : nullptr;
  // Covers params of another type as well as an unknown ID. Nothing is unlocked or saved in either
  // case.
  if (!hero) {
    log::Error("PopupUnlock: no hero to unlock given; closing");
    DialogManager::Hide(this);
    return;
  }
  ID = params->ID;
  hero->setUnlocked();
  GameManager::I()->SetPlayer(ID);
  // Saving comes after both the unlock and the choice of hero, so neither change is made behind
  // the save.
  DataManager::I()->SaveGameData();
  log::Info("daily gift: {} unlocked", hero->name);
  if (txtName) txtName->SetText("You unlocked " + format::Upper(hero->name));
  if (imgHero && !hero->sprite_avatar.empty()) imgHero->SetSprite(hero->sprite_avatar[0]);
}

void PopupUnlock::WalkIn() {
  BaseDialog::WalkIn();
  AudioManager::I()->PlaySound(MenuSoundIndex::UNLOCK);
}

void PopupUnlock::OnBack() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  DialogManager::Hide(this);
}

}  // namespace ink
