/*
 * Runs a prize wheel that turns once a rewarded video has been watched to the end. Enabling the
 * panel deals a random hero to each segment, and the segments keep their index in step with the
 * card tiles. After the video RequestSpin draws the winning segment first, then turns the wheel to
 * it, and Prize opens the dialog for it. isSpinning spans the video, the turn and the pause before
 * the prize, and it holds back both another spin and the close button.
 */
#include "economy/PopupFreeSpin.h"

#include "battle/CardWeights.h"
#include "battle/GameManager.h"
#include "data/ConfigDataManager.h"
#include "data/save/DataManager.h"
#include "economy/BuyGoldDialog.h"
#include "economy/CardItem2.h"
#include "economy/CasinoWheel.h"
#include "economy/RewardedVideo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIAnimator.h"
#include "platform/ui/UiFind.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"

namespace ink {

REGISTER_COMPONENT(PopupFreeSpin);

void RewardConfig::OnHero(int hero, const std::vector<int>& weights) {
  currencyType = CurrencyType::FRAGMENT;
  amount = 3;
  idHero = hero;
  // A hero outside the table gets chance 0. With weights {10, 20, 30}, hero 2 gets 30 and hero 3
  // gets 0; an empty table gives 0 throughout.
  chance = hero >= 0 && hero < static_cast<int>(weights.size()) ? weights[static_cast<size_t>(hero)] : 0;
}

void PopupFreeSpin::Awake() { Bind(); }

// Called from both Awake and OnEnable, whichever comes first. bound_ keeps a second call from
// adding the tiles and button listeners again.
void PopupFreeSpin::Bind() {
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  if (GameObject* w = ui_find::Node(r, "RotateObject")) RotateObject = w->transform();
  for (int i = 0; i < kSegments; ++i)
    if (auto* t = ui_find::Get<CardItem2>(r, "cardItem" + std::to_string(i))) cardItem.push_back(t);
  // Sized to the tiles found, so one index serves both lists in OnEnable.
  configHero.resize(cardItem.size());
  btnClose = ui_find::Get<ui::Button>(r, "btnClose");
  btnVideo = ui_find::Get<ui::Button>(r, "btnVideo");
  if (btnClose) {
    btnClose->action = "OnCloseFreeSpin";
    btnClose->AddListener([this] { OnBack(); });
  }
  if (btnVideo) {
    btnVideo->action = "OnSpineVideo";
    btnVideo->AddListener([this] { OnSpineVideo(); });
  }
}

void PopupFreeSpin::OnEnable() {
  Bind();
  isSpinning = false;
  if (btnVideo) btnVideo->interactable = true;
  const auto& table = ConfigDataManager::configHeroData();
  // Without a hero table the range shrinks to hero 0.
  const int heroes = table ? static_cast<int>(table->records.size()) : 1;
  const std::vector<int> weights = GameManager::Exists() ? CardRewardWeights(*GameManager::I()) : std::vector<int>{};
  for (size_t i = 0; i < configHero.size(); ++i) {
    // Heroes are drawn independently, so the same one can fill several segments, each with its
    // full weight.
    configHero[i].OnHero(engine().random().Range(0, heroes), weights);
    cardItem[i]->OnShowItem(configHero[i].currencyType, configHero[i].idHero, configHero[i].amount);
  }
}

// Stops the wheel and the running sequences together, so a hidden panel is not left mid-spin with
// isSpinning set.
void PopupFreeSpin::OnDisable() {
  StopAllSequences();
  if (RotateObject) engine().Service<TweenManager>().Kill(RotateObject);
  isSpinning = false;
}

// Returns an index into configHero, drawn by the segments' chances and not by where the wheel
// comes to rest.
int PopupFreeSpin::GetID_Reward() {
  std::vector<int> chances;
  for (const RewardConfig& c : configHero) chances.push_back(c.chance);
  return casino::Draw(chances, engine().random().value());
}

void PopupFreeSpin::OnSpineVideo() {
  if (isSpinning || configHero.empty()) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  isSpinning = true;  // the close button waits for the video's answer too
  // The answer can arrive after the panel is destroyed. alive_ dies with the panel, so the expired
  // check must come before any member is touched.
  WatchRewardedVideo("PopupFreeSpin", [this, alive = std::weak_ptr<int>(alive_)](bool finished) {
    if (alive.expired()) return;
    isSpinning = false;
    if (!finished || !gameObject()->activeInHierarchy()) return;
    // Stays off until OnEnable, which allows one spin per showing. An unfinished video returns
    // earlier and leaves the button usable.
    if (btnVideo) btnVideo->interactable = false;
    RequestSpin();
  });
}

void PopupFreeSpin::RequestSpin() {
  AudioManager::I()->PlaySound(MenuSoundIndex::SPIN);
  isSpinning = true;
  const int k = GetID_Reward();
  lastSegment = k;
  Random& rnd = engine().random();
  // The upper bound is excluded, so jitter runs from -10 to 9 and turns from 12 to 17. They vary
  // the wheel's movement, while the prize is already fixed by k.
  const int jitter = rnd.Range(-10, 10), turns = rnd.Range(12, 18);
  const auto& eases = casino::SpinEases();
  const Ease ease = eases[static_cast<size_t>(rnd.Range(0, static_cast<int>(eases.size())))];
  // With no wheel to turn, the prize follows at once.
  if (!RotateObject) {
    StartSequence(Prize(k));
    return;
  }
  engine()
      .Service<TweenManager>()
      .RotateLocal(RotateObject, casino::TargetAngle(k, jitter, turns), casino::kSpinSeconds)
      .SetEase(ease)
      .SetRealTime()
      .SetOwner(this)
      .OnComplete([this, k] { StartSequence(Prize(k)); });
}

// Waits half a second after the wheel stops, then builds the parameters for the segment's
// currency. isSpinning is still true during the wait, so the panel can't be closed before the
// prize appears.
Sequence PopupFreeSpin::Prize(int segment) {
  co_await WaitRealSeconds{0.5f};
  const RewardConfig& c = configHero[static_cast<size_t>(segment)];
  std::shared_ptr<DialogParams> p;
  switch (c.currencyType) {
    case CurrencyType::GOLD: {
      auto g = std::make_shared<BuyGoldDialogParams>();
      g->gold = c.amount;
      g->isX2 = true;
      g->location = "PopupFreeSpin";
      g->tfCoin = DialogManager::I()->tfTargetCoin;
      p = g;
      break;
    }
    case CurrencyType::GEM: {
      auto g = std::make_shared<GemDialogParams>();
      g->value = c.amount;
      g->location = "PopupFreeSpin";
      g->tfGem = DialogManager::I()->tfTargetDiamond;
      p = g;
      break;
    }
    case CurrencyType::KEY_EPIC: {
      auto k = std::make_shared<EpicKeyDialogParams>();
      k->value = c.amount;
      k->location = "PopupFreeSpin";
      p = k;
      break;
    }
    case CurrencyType::KEY_COMMON: {
      auto k = std::make_shared<CommonKeyDialogParams>();
      k->value = c.amount;
      k->location = "PopupFreeSpin";
      p = k;
      break;
    }
    case CurrencyType::FRAGMENT: {
      auto h = std::make_shared<HeroFragmentDialogParams>();
      h->id = c.idHero;
      h->value = c.amount;
      h->isX2 = false;
      h->location = "PopupFreeSpin";
      p = h;
      break;
    }
  }
  log::Info("free spin: segment {} ({} x{})", segment, CurrencyName(c.currencyType), c.amount);
  BaseDialog* d = DialogManager::Show(DialogIndex::BuyGoldDialog, p);
  isSpinning = false;
  // For hero cards, closing the prize dialog also hides this panel. The callback outlives this
  // sequence, so it checks that the panel still exists and is not already off.
  if (c.currencyType == CurrencyType::FRAGMENT && d)
    d->AddOnClose([this, alive = std::weak_ptr<int>(alive_)] {
      if (!alive.expired() && gameObject()->activeSelf()) gameObject()->SetActive(false);
    });
}

void PopupFreeSpin::OnBack() {
  if (isSpinning) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  StartSequence(CloseLater());
}

Sequence PopupFreeSpin::CloseLater() {
  if (auto* a = GetComponent<ui::UIAnimator>()) a->Play("CloseFreeSpin");
  co_await WaitRealSeconds{0.5f};
  // Comes last because switching the panel off leads to OnDisable, which stops its sequences, this
  // one included. The wait before it gives the closing animation time to play.
  gameObject()->SetActive(false);
}

}  // namespace ink
