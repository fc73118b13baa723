/*
 * Records a won story or tutorial fight, pays its reward and leads the player on to the next
 * level, a replay or the menu. Show saves the win, moves the selection on and hands out the base
 * coins and gems. The multiplier video or the refusal then leads to CheckFreeCard, which deals
 * with the hero cards and starts StarRewardSequence; that fills the star bar and finally reveals
 * the end buttons. The steps run in this order, and flags reset by Show keep the paying steps from
 * running twice.
 */
#include "battle_ui/PopupWin.h"

#include "ui/BootGameManager.h"

#include <string>

#include "battle/GameManager.h"
#include "battle/HeroProgress.h"
#include "battle/InGameManager.h"
#include "battle_ui/ResultPopupActions.h"
#include "battle_ui/FightOutcome.h"
#include "data/save/DataManager.h"
#include "meta/BoosterDialog.h"
#include "meta/PopupShowCardHero.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AdsController.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"
#include "ui/ViewManager.h"

namespace ink {

REGISTER_COMPONENT(PopupWin);

namespace {
constexpr float kStarSeconds = 0.5f;
constexpr float kKeySeconds = 1.0f;
constexpr MenuSoundIndex kStarSounds[] = {MenuSoundIndex::STAR_0, MenuSoundIndex::STAR_1, MenuSoundIndex::STAR_2};

void Bind(ui::Button* b, const char* action, std::function<void()> fn) {
  if (!b) return;
  b->action = action;
  b->AddListener(std::move(fn));
}
}  // namespace

void PopupWin::Awake() { Bind(); }

void PopupWin::Bind() {
  // Called from Awake and from Show; the guard keeps each button to a single listener.
  if (bound_) return;
  bound_ = true;
  GameObject* r = gameObject();
  txtCoin = ui_find::Get<ui::Text>(r, "txtCoin");
  txtDiamond = ui_find::Get<ui::Text>(r, "txtDiamond");
  for (size_t i = 0; i < imgStarsWin.size(); ++i)
    imgStarsWin[i] = ui_find::Get<ui::Image>(r, "imgStarsWin" + std::to_string(i));
  txtCoinReward = ui_find::Get<ui::Text>(r, "txtCoinReward");
  txtGemReward = ui_find::Get<ui::Text>(r, "txtGemReward");
  txtValueHero = ui_find::Get<ui::Text>(r, "txtValueHero");
  objGemReward = ui_find::Node(r, "objGemReward");
  objHeroReward = ui_find::Node(r, "objHeroReward");
  objHeroCard = ui_find::Node(r, "HeroCard");
  imgHero = ui_find::Get<ui::Image>(r, "imgHero");
  imgProgressStarReward = ui_find::Get<ui::Image>(r, "imgProgressStarReward");
  txtProgressStarReward = ui_find::Get<ui::Text>(r, "txtProgressStarReward");
  tfObjReward = ui_find::Node(r, "tfObjReward");
  objRewardButtons = ui_find::Node(r, "objRewardButtons");
  objEndButtons = ui_find::Node(r, "objEndButtons");
  btnX2 = ui_find::Get<ui::Button>(r, "btnX2");
  btnNoThank = ui_find::Get<ui::Button>(r, "btnNoThank");
  // Searched below btnX2 instead of the whole popup, so the Label of another button cannot be
  // picked up.
  if (GameObject* x2 = ui_find::Node(r, "btnX2")) txtNext = ui_find::Get<ui::Text>(x2, "Label");
  // The ink:: prefix is needed: inside a member function plain Bind would find PopupWin::Bind,
  // which takes no arguments.
  ink::Bind(btnX2, "OnX2", [this] { OnX2(); });
  ink::Bind(btnNoThank, "OnNoThank", [this] { OnNoThank(); });
  ink::Bind(ui_find::Get<ui::Button>(r, "btnNext"), "OnNext", [this] { OnNext(); });
  ink::Bind(ui_find::Get<ui::Button>(r, "btnReplay"), "OnReplay", [this] { OnReplay(); });
  ink::Bind(ui_find::Get<ui::Button>(r, "btnHome"), "OnHome", [this] { OnHome(); });
  ink::Bind(ui_find::Get<ui::Button>(r, "BtnCoinPlus"), "OnShowCoinPacks",
            [] { result_popup::ShowShop(PopupShopParams::TypePopup::COINS); });
  ink::Bind(ui_find::Get<ui::Button>(r, "BtnGemPlus"), "OnShowGemPacks",
            [] { result_popup::ShowShop(PopupShopParams::TypePopup::GEMS); });
  if (btnX2) btnX2->defaultFocus = true;
  if (auto* next = ui_find::Get<ui::Button>(r, "btnNext")) next->defaultFocus = true;
}

void PopupWin::Show() {
  Bind();
  gameObject()->SetActive(true);
  AudioManager::I()->StopMusic();
  AudioManager::I()->PlaySound(MenuSoundIndex::POPUP_WIN);
  int& countWin = engine().Service<WinCount>().countWin;
  // Kept in an engine service, so the count outlives this popup. It is raised before the reward is
  // worked out, so this win is included, and OnX2 sets it back to zero once a multiplier is paid.
  countWin += 1;
  if (InGameManager* battle = InGameManager::Find()) battle->isFighting = false;
  GameManager* gm = GameManager::I();
  const FightOutcome& fight = engine().Service<FightOutcome>();
  isTutorial = gm->isTutorialBattle;
  const int dif = gm->dif();
  isStars = story::EarnedStars(fight.fightTime, fight.playerHp, fight.playerMaxHp, isTutorial);
  // The popup object can be shown again, so every flag that blocks a repeated step starts over
  // here.
  multiplierUsed_ = cardStepDone_ = leaving_ = videoPending_ = false;
  // Minus one means no hero receives cards; CheckFreeCard then goes straight to the star bar.
  idHero = -1;
  if (isTutorial) {
    Settings(engine()).SetInt("TutorialGamePlay", 1);
    Settings(engine()).SetInt(BootGameManager::kFirstRunKey, 1);
    base_ = story::TutorialWinReward();
    isFirstWin = true;
    idHero = 0;
    // An empty record leaves no new stars to count, so the tutorial's star sequence only reveals
    // the end buttons. The level selection is not touched either.
    record_ = {};
  } else {
    // Copied before the selection moves on below. OnReplay, the reward and the log need the level
    // just won, not the next one.
    LevelCurrent = gm->levelSelected;
    MapCurrent = gm->mapSelected;
    const int n = story::LevelNumber(LevelCurrent, MapCurrent);
    // The win is saved here, before any button is pressed, so leaving the popup early does not
    // lose the progress.
    record_ = DataManager::Exists() ? story::RecordWin(*DataManager::I(), LevelCurrent, MapCurrent, dif, isStars)
                                    : story::WinRecord{};
    AnalyticsManager::instance().winrate(std::to_string(n), "win", record_.firstWin ? "1" : "0");
    // The next level becomes the selected one at once, which is why OnNext passes no level to the
    // dialog.
    gm->levelSelected = record_.next.level;
    gm->mapSelected = record_.next.map;
    isBackToWorldMap = record_.next.backToWorldMap;
    isFirstWin = record_.firstWin;
    if (record_.bar.keys > 0) {
      // The first epic key starts its tutorial in the menus.
      SettingsStore& st = Settings(engine());
      // A missing entry reads as 1, so a player without one also gets the tutorial flags. Epickey
      // itself is not changed here.
      if (st.GetInt("Epickey", 1) == 1) {
        st.SetInt("PopupGameWin", 1);
        st.SetInt("epic_key_tutorial", 1);
      }
    }
    base_ = isFirstWin ? story::FirstWinReward(LevelCurrent, MapCurrent, countWin)
                       : story::RepeatWinReward(LevelCurrent, MapCurrent);
    // Only a first win picks a hero. A repeat win keeps idHero at -1 and so skips the card step.
    if (isFirstWin) idHero = gm->RandomHero();
  }
  coinReward = base_.coins;
  gemReward = base_.gems;
  valueHero = base_.cards;
  // The pictures show the stars earned in this fight, including ones earned before; the bar below
  // counts only the new ones in record_.
  for (size_t i = 0; i < imgStarsWin.size(); ++i)
    if (imgStarsWin[i]) imgStarsWin[i]->grayscale = !isStars[i];
  if (objGemReward) objGemReward->SetActive(gemReward > 0);
  if (objHeroReward) {
    objHeroReward->SetActive(valueHero > 0);
    // The card row takes the gem row's place when there are no gems.
    if (auto* r = ui::RectTransform::Of(objHeroReward)) r->anchoredPosition.y = gemReward > 0 ? -128.0f : -64.0f;
  }
  if (objHeroCard) objHeroCard->SetActive(false);
  if (objRewardButtons) objRewardButtons->SetActive(true);
  if (objEndButtons) objEndButtons->SetActive(false);
  if (btnX2) btnX2->gameObject()->SetActive(true);
  if (txtNext) txtNext->SetText(base_.multiplier);
  // The bar opens at its value from before this win, so StarRewardSequence can count the new stars
  // onto it one by one.
  starsReward = isTutorial ? 0 : record_.barBefore;
  DrawBar(starsReward);
  log::Info("win popup: level {}.{} {} ({} win), stars {}{}{}, {} coins, {} gems, {} cards, button {}", MapCurrent + 1,
            LevelCurrent + 1, dif == 1 ? "HARD" : "EASY", isFirstWin ? "first" : "repeat", isStars[0] ? "*" : "-",
            isStars[1] ? "*" : "-", isStars[2] ? "*" : "-", coinReward, gemReward, valueHero, base_.multiplier);
  // The base coins and gems are handed out right away, so OnX2 later sends only the extra amounts.
  // Cards wait for CheckFreeCard, because the multiplier can still change their number.
  Fly(false, coinReward, ui_find::Node(gameObject(), "objCoinReward"));
  Fly(true, gemReward, objGemReward);
  WriteTexts();
}

void PopupWin::Fly(bool gems, int value, GameObject* from) {
  // Nothing to pay means no flight, so a reward without gems needs no check by the caller.
  if (value <= 0) return;
  GameObject* to = ui_find::Node(gameObject(), gems ? "txtDiamond" : "txtCoin");
  // A missing start or target node falls back to the popup's own position, so the reward is still
  // paid.
  const Vector3 a = from ? from->transform()->position() : transform()->position();
  const Vector3 b = to ? to->transform()->position() : transform()->position();
  auto refresh = [this] { WriteTexts(); };
  // Without the dialog manager there is no flight, and the amount is added directly. The refresh
  // callbacks are not used on this path, but Show and OnX2 both call WriteTexts afterwards.
  if (!DialogManager::Exists()) {
    if (DataManager::Exists())
      gems ? DataManager::I()->AddDiamond(value, "PopupWin") : DataManager::I()->AddGold(value, "PopupWin");
    return;
  }
  if (gems)
    DialogManager::I()->OnClaimDiamond(value, "PopupWin", a, b, refresh, refresh);
  else
    DialogManager::I()->OnClaimCoin(value, "PopupWin", a, b, refresh, refresh);
}

void PopupWin::WriteTexts() {
  if (txtCoinReward) txtCoinReward->SetText(format::Thousands(coinReward));
  if (txtGemReward) txtGemReward->SetText(format::Thousands(gemReward));
  if (txtValueHero) txtValueHero->SetText("x" + std::to_string(valueHero));
  if (DataManager::Exists()) {
    if (txtCoin) txtCoin->SetText(format::Thousands(DataManager::I()->gold()));
    if (txtDiamond) txtDiamond->SetText(format::Thousands(DataManager::I()->diamond()));
  }
}

void PopupWin::DrawBar(int value) {
  if (imgProgressStarReward)
    imgProgressStarReward->SetFill(static_cast<float>(value) / static_cast<float>(starRequiteKey));
  if (txtProgressStarReward)
    txtProgressStarReward->SetText(std::to_string(value) + "/" + std::to_string(starRequiteKey));
}

void PopupWin::OnX2() {
  // Refuses a press while a video is pending, after the multiplier was paid, or once the card step
  // has begun.
  if (multiplierUsed_ || cardStepDone_ || videoPending_) return;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  videoPending_ = true;
  if (btnX2) btnX2->interactable = false;
  AdsController::Instance()->ShowRewardedVideoAd("X2_Win", [this](ShowResult r) {
    videoPending_ = false;
    // Enabled again whatever the answer, so after an unfinished video the player can try once more
    // or refuse.
    if (btnX2) btnX2->interactable = true;
    if (r != ShowResult::Finished || multiplierUsed_) return;
    multiplierUsed_ = true;
    AdsController::Instance()->OnResetTimeInter();
    int& countWin = engine().Service<WinCount>().countWin;
    // Read before countWin is cleared below, since the payment takes the count as an input. The
    // extra amounts are what still has to be paid; coins, gems and cards are the new totals to
    // show.
    const story::MultiplierPay pay = story::ApplyMultiplier(base_, isFirstWin, countWin);
    Fly(false, pay.extraCoins, ui_find::Node(gameObject(), "objCoinReward"));
    Fly(true, pay.extraGems, objGemReward);
    coinReward = pay.coins;
    gemReward = pay.gems;
    valueHero = pay.cards;
    log::Info("win popup: {} paid: {} coins, {} gems, {} cards in all", base_.multiplier, coinReward, gemReward,
              valueHero);
    // The count starts again only after a paid multiplier; refusing leaves it to grow with the
    // next win.
    countWin = 0;
    if (btnX2) btnX2->gameObject()->SetActive(false);
    WriteTexts();
    CheckFreeCard();
  });
}

void PopupWin::OnNoThank() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  CheckFreeCard();
}

void PopupWin::CheckFreeCard() {
  // Reached from both OnX2 and OnNoThank. Without this check a second call could grant the cards
  // again and run the star bar twice.
  if (cardStepDone_) return;
  cardStepDone_ = true;
  if (objRewardButtons) objRewardButtons->SetActive(false);
  if (idHero >= 0 && valueHero > 0 && !DialogManager::Exists()) {
    // No dialogs to reveal the cards: they are paid as they are.
    if (DataManager::Exists()) DataManager::I()->AddFragment(idHero, valueHero, "PopupWin");
    // Zeroed after the direct payment, so the next check skips the reveal and moves on to the
    // stars.
    valueHero = 0;
  }
  if (idHero < 0 || valueHero <= 0) {
    StartSequence(StarRewardSequence());
    return;
  }
  auto p = std::make_shared<PopupShowCardHeroParams>();
  p->ID = idHero;
  p->value = valueHero;
  BaseDialog* d = DialogManager::Show(DialogIndex::PopupShowCardHero, p);
  // Runs when the card dialog closes, so the hero picture and the star bar wait until the cards
  // have been seen.
  auto after = [this] {
    if (const HeroDataRecord* h = HeroRecord(idHero); h && imgHero) imgHero->SetSprite(h->getSprite2(true));
    if (objHeroCard) objHeroCard->SetActive(true);
    StartSequence(StarRewardSequence());
  };
  // If no dialog opened there is nothing to close, so the step runs at once; otherwise the end
  // buttons would never appear.
  if (d)
    d->AddOnClose(after);
  else
    after();
}

// Counts the new stars onto the bar with a pause before each. Example: the bar is one short of
// full and two stars are new. The first fills it, it stays full for one second and drops to 0, and
// the second leaves it at 1.
Sequence PopupWin::StarRewardSequence() {
  DrawBar(starsReward);
  int counted = 0;
  for (size_t i = 0; i < 3; ++i) {
    if (!record_.newStars[i]) continue;
    co_await WaitRealSeconds{kStarSeconds};
    // Chosen by how many new stars were counted, not by the star's position: if only the third
    // star is new, it still plays STAR_0. The limit of 2 keeps the index inside the table.
    AudioManager::I()->PlaySound(kStarSounds[std::min(counted, 2)]);
    counted += 1;
    starsReward = std::min(starsReward + 1, starRequiteKey);
    DrawBar(starsReward);
    if (starsReward >= starRequiteKey) {
      log::Info("win popup: the star bar is full: an epic key");
      co_await WaitRealSeconds{kKeySeconds};
      starsReward = 0;
      DrawBar(starsReward);
    }
  }
  WriteTexts();
  // The end buttons are shown only here, so each way through CheckFreeCard has to start this
  // sequence.
  if (objEndButtons) objEndButtons->SetActive(true);
  log::Info("win popup: stars {} -> {}/{}; next: {}", record_.barBefore, starsReward, starRequiteKey,
            isBackToWorldMap ? "the chapter screen" : "the next level");
}

void PopupWin::Leave(ViewIndex view) { result_popup::Leave(gameObject(), view, leaving_); }

void PopupWin::OnNext() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  if (isTutorial) return Leave(ViewIndex::MenuView);
  auto p = std::make_shared<BoosterDialogParams>();
  p->eType = BoosterDialogParams::EType::NEXT;
  p->objDestroy = gameObject();
  // Tells the dialog that the win led back to the chapter screen instead of to a following level.
  p->isBackToWorldMap = isBackToWorldMap;
  DialogManager::Show(DialogIndex::BoosterDialog, p);
}

void PopupWin::OnReplay() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  if (isTutorial) return Leave(ViewIndex::MenuView);
  auto p = std::make_shared<BoosterDialogParams>();
  p->eType = BoosterDialogParams::EType::REPLAY;
  p->objDestroy = gameObject();
  // The selection already points at the next level, so the level just won comes from the copies
  // made in Show.
  p->PrevLevel = LevelCurrent;
  p->PrevMap = MapCurrent;
  DialogManager::Show(DialogIndex::BoosterDialog, p);
}

void PopupWin::OnHome() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  Leave(ViewIndex::MenuView);
}

}  // namespace ink
