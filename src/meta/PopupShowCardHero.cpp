/*
 * Reveals a hero-card reward and adds the cards to the save. Setup resets the dialog and starts
 * Reveal, which turns the card, calls Grant and only then allows closing. OnVideoX2 can call Grant
 * a second time after a finished video. The flag isReadyClose gates both buttons' handlers, so
 * neither acts before the first grant or while a video is pending.
 */
#include "meta/PopupShowCardHero.h"

#include <string>

#include "battle/HeroProgress.h"
#include "data/save/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AdsController.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"

namespace ink {

REGISTER_COMPONENT(PopupShowCardHero);

void PopupShowCardHero::Awake() {
  BaseDialog::Awake();
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  btnClose = ui_find::Get<ui::Button>(r, "btnClose");
  btnVideoX2 = ui_find::Get<ui::Button>(r, "btnVideoX2");
  objTaptap = ui_find::Node(r, "objTaptap");
  objBack = ui_find::Node(r, "objBack");
  imgFace = ui_find::Get<ui::Image>(r, "imgFace");
  txtValue = ui_find::Get<ui::Text>(r, "txtValue");
  txtName = ui_find::Get<ui::Text>(r, "txtName");
  if (btnClose) {
    btnClose->action = "OnClose";
    btnClose->defaultFocus = true;
    btnClose->AddListener([this] { OnClose(); });
  }
  if (btnVideoX2) {
    btnVideoX2->action = "OnVideoX2";
    btnVideoX2->AddListener([this] { OnVideoX2(); });
  }
}

void PopupShowCardHero::Setup(std::shared_ptr<DialogParams> p) {
  _params = std::dynamic_pointer_cast<PopupShowCardHeroParams>(p);
  // Missing parameters become a default set with 0 cards, so later code can read _params freely
  // and Grant adds nothing.
  if (!_params) _params = std::make_shared<PopupShowCardHeroParams>();
  granted_ = 0;
  isReadyClose = false;
  isSkipDevice = true;
  if (objTaptap) objTaptap->SetActive(false);
  if (objBack) objBack->SetActive(true);
  if (btnVideoX2) btnVideoX2->gameObject()->SetActive(false);
  if (btnClose) btnClose->interactable = false;
  const HeroDataRecord* h = HeroRecord(_params->ID);
  if (imgFace && h) imgFace->SetSprite(h->getSprite2(true));
  if (txtName) txtName->SetText(h ? format::Upper(h->name) : std::string());
  if (txtValue) txtValue->SetText("x" + std::to_string(_params->value));
  AudioManager::I()->PlaySound(MenuSoundIndex::OPEN_CARD);
  // An earlier reveal must stop before the new one starts; otherwise it could wake later and grant
  // the new parameters' cards twice.
  StopSequence(reveal_);
  reveal_ = StartSequence(Reveal());
}

Sequence PopupShowCardHero::Reveal() {
  co_await WaitRealSeconds{kRevealSeconds};
  if (objBack) objBack->SetActive(false);
  // Cards are granted before closing is allowed, so OnClose cannot dismiss the dialog ahead of the
  // reward.
  Grant(_params->value);
  isReadyClose = true;
  isSkipDevice = false;
  if (btnClose) btnClose->interactable = true;
  if (btnVideoX2) btnVideoX2->gameObject()->SetActive(_params->isX2);
  co_await WaitRealSeconds{1.0f};
  // The flag is tested again because the player may have started a video during this second; the
  // hint then waits for the video's callback.
  if (isReadyClose && objTaptap) objTaptap->SetActive(true);
}

void PopupShowCardHero::Grant(int value) {
  // Nothing is counted in granted_ when there is no save to add to.
  if (value <= 0 || !DataManager::Exists()) return;
  DataManager::I()->AddFragment(_params->ID, value, "PopupShowReward");
  granted_ += value;
  log::Info("hero cards: {} x{} granted", HeroRecord(_params->ID) ? HeroRecord(_params->ID)->name : std::string("?"),
            value);
}

// Blocks a second press and closing until the video reports back, since the callback uses this
// dialog and its parameters.
void PopupShowCardHero::OnVideoX2() {
  if (!isReadyClose || !btnVideoX2) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  btnVideoX2->interactable = false;
  isReadyClose = false;
  if (objTaptap) objTaptap->SetActive(false);
  AdsController::Instance()->ShowRewardedVideoAd("PopupShowCardHero", [this](ShowResult r) {
    if (r == ShowResult::Finished) {
      // The same amount is added again, which makes the double: with 5 cards the text becomes
      // "x10" and granted() returns 10.
      Grant(_params->value);
      btnVideoX2->gameObject()->SetActive(false);
      if (txtValue) txtValue->SetText("x" + std::to_string(2 * _params->value));
    } else {
      // An unfinished video grants nothing, and the button can be tried again.
      btnVideoX2->interactable = true;
    }
    isReadyClose = true;
    if (objTaptap) objTaptap->SetActive(true);
  });
}

void PopupShowCardHero::OnClose() {
  if (!isReadyClose) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  DialogManager::Hide(this);
}

}  // namespace ink
