/*
 * Shows a prize of coins, gems, keys or hero cards, credits it, and may offer a rewarded video
 * that multiplies it. Setup picks the kind from the type of the parameter record; hero cards are
 * credited there, other prizes on the first WalkIn of that showing. The video's answer can arrive
 * after the dialog has closed or been reused, so OnX2Rward works from copies taken at the tap and
 * touches the widgets only if the same showing is still open. The claim and exit buttons merely
 * close the dialog.
 */
#include "economy/BuyGoldDialog.h"

#include <algorithm>

#include "battle/HeroProgress.h"
#include "data/save/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "economy/RewardedVideo.h"
#include "services/AudioManager.h"
#include "platform/ui/UiFind.h"
#include "ui/DialogManager.h"

namespace ink {
namespace {
// Held as an engine service, so the count is shared by all showings and does not depend on one
// dialog object staying alive.
struct OfferCounter {
  int value = 0;
};

// The card frame takes the rank's colour: D grey ... Z white-violet.
constexpr uint32_t kRankColours[] = {0x9AA0A8, 0x4CC870, 0x3F8CFF, 0xA05CFF, 0xFF9A2E,
                                     0xFF3F4A, 0xFFD040, 0x3FE8F0, 0xE8D8FF};
}  // namespace

REGISTER_COMPONENT(BuyGoldDialog);

int& BuyGoldDialog::BuyGoldDialogCounter() { return Engine::Get().Service<OfferCounter>().value; }

// The name becomes part of the video placement in OnX2Rward, so changing one changes the placement
// sent. The question mark covers a value outside the enum.
const char* BuyGoldDialog::TypeItemName(TypeItem t) {
  switch (t) {
    case TypeItem::COIN: return "COIN";
    case TypeItem::GEM: return "GEM";
    case TypeItem::HERO: return "HERO";
    case TypeItem::COMMON_KEY: return "COMMON_KEY";
    case TypeItem::EPIC_KEY: return "EPIC_KEY";
  }
  return "?";
}

void BuyGoldDialog::Reflect(FieldVisitor& v) {
  BaseDialog::Reflect(v);
  v("skinsRank", skinsRank, FieldOpt::Optional)("spritesMoney", spritesMoney, FieldOpt::Optional)(
      "spritesProgress", spritesProgress, FieldOpt::Optional);
}

void BuyGoldDialog::Awake() {
  BaseDialog::Awake();
  // The built-in colours are used only when none were set before; a list that is already filled
  // stays as it is.
  if (skinsRank.empty())
    for (uint32_t c : kRankColours) skinsRank.push_back(Color::FromHex(c));
  GameObject* root = gameObject();
  card = ui_find::Get<skel::SkeletonAnimation>(root, "Card");
  imgCardFrame = ui_find::Get<ui::Image>(root, "CardFrame");
  txtValue = ui_find::Get<ui::Text>(root, "txtValue");
  imgMoney = ui_find::Get<ui::Image>(root, "imgMoney");
  objGroupCoin = ui_find::Node(root, "objGroupCoin");
  objCardHero = ui_find::Node(root, "objCardHero");
  imgIconHero = ui_find::Get<ui::Image>(root, "imgIconHero");
  imgProgress = ui_find::Get<ui::Image>(root, "imgProgress");
  txtPogress = ui_find::Get<ui::Text>(root, "txtPogress");
  objProgress = ui_find::Node(root, "objProgress");
  objArrow = ui_find::Node(root, "objArrow");
  btnExit = ui_find::Get<ui::Button>(root, "btnExit");
  btnVideo = ui_find::Get<ui::Button>(root, "btnVideo");
  btnClaim = ui_find::Get<ui::Button>(root, "btnClaim");
  txtX2 = ui_find::Get<ui::Text>(root, "txtX2");
  // A missing button is logged and not fatal: bindTo and the Show calls below all allow for a null
  // button.
  for (auto [b, name] : {std::pair{btnExit, "btnExit"}, std::pair{btnVideo, "btnVideo"}, std::pair{btnClaim, "btnClaim"}})
    if (!b) log::Error("BuyGoldDialog: no button \"{}\" in its template", name);
  // Scripts tap them by the operations they run.
  auto bindTo = [](ui::Button* b, const char* action, std::function<void()> fn) {
    if (!b) return;
    b->action = action;
    b->AddListener(std::move(fn));
  };
  bindTo(btnExit, "OnOK", [this] { OnOK(); });
  bindTo(btnClaim, "OnClaim", [this] { OnClaim(); });
  bindTo(btnVideo, "OnX2Rward", [this] { OnX2Rward(); });
}

// The exit button starts hidden and ShowExitLater brings it back after kExitDelay, so the player
// sees the prize before being able to leave.
void BuyGoldDialog::OnEnable() {
  ui_find::Show(btnExit ? btnExit->gameObject() : nullptr, false);
  StartSequence(ShowExitLater());
}

Sequence BuyGoldDialog::ShowExitLater() {
  co_await WaitSeconds{kExitDelay};
  ui_find::Show(btnExit ? btnExit->gameObject() : nullptr, true);
}

void BuyGoldDialog::SetupCurrency(TypeItem type, int amount, bool x2, const std::string& where, Transform* target) {
  typeItem = type;
  value = amount;
  isX2 = x2;
  location = where;
  ui_find::Show(objGroupCoin, true);
  ui_find::Show(objCardHero, false);
  // Only coins and gems need a target point, as Pay passes it on just for those. It is the given
  // target, else the claim button, else the dialog itself.
  if (type == TypeItem::COIN || type == TypeItem::GEM) {
    Transform* to = target ? target : (btnClaim ? btnClaim->transform() : nullptr);
    vtFxTo = to ? to->position() : transform()->position();
  }
  // Position in spritesMoney: coin 0, gem 1, common key 2, epic key 3. A shorter list leaves the
  // picture unchanged.
  const size_t sprite = type == TypeItem::COIN ? 0 : type == TypeItem::GEM ? 1 : type == TypeItem::COMMON_KEY ? 2 : 3;
  if (imgMoney && sprite < spritesMoney.size()) imgMoney->SetSprite(spritesMoney[sprite]);
  // Currencies take the last colour but one; with the nine built-in colours that is index 7,
  // 0x3FE8F0.
  if (imgCardFrame && skinsRank.size() >= 2) imgCardFrame->borderColor = skinsRank[skinsRank.size() - 2];
  if (card) card->SetAnimation(0, kOpenShowCoin, true);
}

void BuyGoldDialog::Setup(std::shared_ptr<DialogParams> p) {
  // Numbers each showing, so that a video answer from an earlier one can be told apart in
  // OnX2Rward.
  ++showing_;
  // Allows WalkIn to pay again, once, for the new prize.
  credited_ = false;
  videoRunning_ = false;
  // The runtime type of the record selects the prize. A null p fails each cast and ends in the
  // last branch.
  if (auto c = std::dynamic_pointer_cast<BuyGoldDialogParams>(p)) {
    SetupCurrency(TypeItem::COIN, c->gold, c->isX2, c->location, c->tfCoin);
  } else if (auto g = std::dynamic_pointer_cast<GemDialogParams>(p)) {
    SetupCurrency(TypeItem::GEM, g->value, g->isX2, g->location, g->tfGem);
  } else if (auto ck = std::dynamic_pointer_cast<CommonKeyDialogParams>(p)) {
    SetupCurrency(TypeItem::COMMON_KEY, ck->value, ck->isX2, ck->location, nullptr);
  } else if (auto ek = std::dynamic_pointer_cast<EpicKeyDialogParams>(p)) {
    SetupCurrency(TypeItem::EPIC_KEY, ek->value, ek->isX2, ek->location, nullptr);
  } else if (auto h = std::dynamic_pointer_cast<HeroFragmentDialogParams>(p)) {
    typeItem = TypeItem::HERO;
    value = h->value;
    ID = h->id;
    isX2 = h->isX2;
    location = h->location;
    ui_find::Show(objGroupCoin, false);
    ui_find::Show(objCardHero, true);
    // Cards are credited before the dialog walks in.
    if (value > 0) DataManager::I()->AddFragment(ID, value, location);
    const HeroDataRecord* hero = HeroRecord(ID);
    if (hero) {
      // Ranks above the number of pictures reuse the last one: with three avatars, step 5 gives
      // index 2. The empty test below matters because size minus one would be -1.
      const int step = HeroRankUpped(*hero);
      if (imgIconHero && !hero->sprite_avatar2.empty())
        imgIconHero->SetSprite(hero->sprite_avatar2[static_cast<size_t>(std::min<int>(step, static_cast<int>(hero->sprite_avatar2.size()) - 1))]);
      const size_t rank = static_cast<size_t>(HeroRank(*hero));
      if (imgCardFrame && rank < skinsRank.size()) imgCardFrame->borderColor = skinsRank[rank];
    }
    if (card) card->SetAnimation(0, kOpenShow, true);
    // Runs after the cards were added above, so the bar already includes them.
    ShowProgress();
  } else {
    log::Error("BuyGoldDialog: no prize record given; showing nothing to claim");
    typeItem = TypeItem::COIN;
    // With a value of 0 Pay returns at once, so WalkIn credits nothing for this showing.
    value = 0;
    isX2 = false;
  }
  if (txtValue) txtValue->SetText("x" + std::to_string(value));
  // Exactly one of the two is shown: the video button with an offer, the claim button without.
  // OnX2Rward swaps them once a video has paid.
  ui_find::Show(btnVideo ? btnVideo->gameObject() : nullptr, isX2);
  ui_find::Show(btnClaim ? btnClaim->gameObject() : nullptr, !isX2);
  // Counts just the showings that carry an offer; a finished video sets it back to 0.
  if (isX2) BuyGoldDialogCounter() += 1;
  if (card) card->ResetPose();
  if (card) card->SetAnimation(0, typeItem == TypeItem::HERO ? kOpenShow : kOpenShowCoin, true);
}

// Compares the cards owned with the cards needed next: the unlock price for a locked hero, the
// next upgrade for an unlocked one.
void BuyGoldDialog::ShowProgress() {
  const HeroDataRecord* hero = HeroRecord(ID);
  if (!hero) return;
  const bool unlocked = hero->isUnockDefault || Settings().GetInt(hero->saveKey + "unlock", 0) == 1;
  int needed = hero->getFragmentUnlock();
  if (unlocked) {
    const auto* next = hero->UpgradeCostAt(HeroLevel(*hero));
    // No further upgrade gives 0 needed, which reads as enough and fills the bar.
    needed = next ? next->GetFragment().value : 0;
  }
  const int owned = DataManager::I()->GetFragment(ID);
  const bool enough = owned >= needed;
  ui_find::Show(objArrow, enough);
  if (imgProgress) {
    if (spritesProgress.size() >= 2) imgProgress->SetSprite(spritesProgress[enough ? 0 : 1]);
    // 30 cards of 40 fill 0.75; the test for 0 avoids a division by zero.
    imgProgress->SetFill(needed > 0 ? static_cast<float>(owned) / static_cast<float>(needed) : 1.0f);
  }
  if (txtPogress) txtPogress->SetText(std::to_string(owned) + "/" + std::to_string(needed));
}

void BuyGoldDialog::WalkIn() {
  BaseDialog::WalkIn();
  // Setup has already counted this showing, so the sixth offer since the last finished video is
  // the first to read X3.
  if (txtX2) txtX2->SetText(BuyGoldDialogCounter() > 5 ? "X3" : "X2");
  // Walk-in runs again whenever a dialog above this one closes: the prize is paid once per showing.
  if (credited_) return;
  credited_ = true;
  // Hero cards are left out because Setup has already credited them; paying here would add them
  // twice.
  if (typeItem != TypeItem::HERO) Pay(CurrentPrize(), value);
}

// Copies all that Pay needs, so a later Setup for another prize cannot change what a running video
// pays.
BuyGoldDialog::Prize BuyGoldDialog::CurrentPrize() const {
  Prize p;
  p.type = typeItem;
  p.id = ID;
  p.location = location;
  p.from = imgMoney ? imgMoney->transform()->position() : transform()->position();
  p.to = vtFxTo;
  return p;
}

// Coins and gems go through DialogManager with a start and an end point; keys and cards are added
// directly in DataManager. Zero or negative amounts are ignored.
void BuyGoldDialog::Pay(const Prize& prize, int amount) {
  if (amount <= 0) return;
  DataManager* dm = DataManager::I();
  switch (prize.type) {
    case TypeItem::COIN: DialogManager::I()->OnClaimCoin(amount, prize.location, prize.from, prize.to, nullptr, nullptr); break;
    case TypeItem::GEM:
      DialogManager::I()->OnClaimDiamond(amount, prize.location, prize.from, prize.to, nullptr, nullptr);
      break;
    case TypeItem::COMMON_KEY: dm->AddCommonKey(amount, prize.location); break;
    case TypeItem::EPIC_KEY: dm->AddEpicKey(amount, prize.location); break;
    case TypeItem::HERO: dm->AddFragment(prize.id, amount, prize.location); break;
  }
}

void BuyGoldDialog::OnX2Rward() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  if (videoRunning_) return;  // one video per tap
  videoRunning_ = true;
  // Gives a placement such as "X2_GEM".
  const std::string placement = std::string("X2_") + TypeItemName(typeItem);
  // The answer may come when this showing is over: the prize and the multiplier are taken now,
  // and a finished video pays even then.
  const Prize prize = CurrentPrize();
  const int base = value;
  const int times = Multiplier();
  const int showing = showing_;
  // Expires together with alive_, which tells the callback whether this may still be used.
  std::weak_ptr<int> alive = alive_;
  // Kept separately so that the callback can reach the counter even when the dialog is gone.
  Engine* engine = &this->engine();
  WatchRewardedVideo(placement, [this, alive, engine, prize, base, times, showing](bool finished) {
    // alive must be tested first: the other two read members through this, and the short circuit
    // skips them once it has expired.
    const bool here = !alive.expired() && showing == showing_ && isShow;
    if (!alive.expired()) videoRunning_ = false;
    if (!finished) {
      if (here) {
        // Drops the pending ShowExitLater and shows the exit button at once, so a player whose
        // video did not finish need not wait.
        StopAllSequences();
        ui_find::Show(btnExit ? btnExit->gameObject() : nullptr, true);
      }
      return;
    }
    // The base amount was credited when the dialog opened, so only the rest is due: with base 50
    // and times 3 this pays 100, and the text below shows x150.
    Pay(prize, (times - 1) * base);
    engine->Service<OfferCounter>().value = 0;
    // The payment and the counter reset are done by now; what follows only updates widgets, which
    // may belong to another prize or be gone.
    if (!here) return;
    ui_find::Show(btnVideo ? btnVideo->gameObject() : nullptr, false);
    ui_find::Show(btnClaim ? btnClaim->gameObject() : nullptr, true);
    if (txtValue) txtValue->SetText("x" + std::to_string(times * base));
    // Reads the owned cards again, since the payment has just added some.
    if (typeItem == TypeItem::HERO) ShowProgress();
  });
}

void BuyGoldDialog::WalkOut() {
  // Stops a waiting ShowExitLater, so it cannot show the exit button after the dialog has left.
  StopAllSequences();
  log::Info("get reward");
}

void BuyGoldDialog::OnOK() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  DialogManager::Hide(this);
}

// Claiming pays nothing itself, because the prize was credited when the dialog opened; it closes
// the dialog just as the exit button does.
void BuyGoldDialog::OnClaim() { OnOK(); }

}  // namespace ink
