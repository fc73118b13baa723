/*
 * Keeps the state and widgets that quick-mode screens have in common: difficulty, arena, coin
 * balance and named lists of fighter cards. A derived view calls BindShared, then BuildCards, and
 * afterwards addresses cards by table row to mark or reorder them. WalkedIn and WalkedOut bracket
 * a subscription that keeps the balance current while the screen is open. Widgets missing from a
 * template stay null and their updates are skipped, so screens may leave parts out.
 */
#include "ui/quick/QuickModeScreen.h"

#include <algorithm>

#include "data/ContentResources.h"
#include "data/save/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AudioManager.h"
#include "ui/Format.h"
#include "ui/HeroFigure.h"
#include "ui/quick/QuickModes.h"

namespace ink {

namespace {
constexpr const char* kCardTemplate = "UI/Cells/QuickFighterCell";
}

void QuickModeScreen::BindShared() {
  txtGold = FindText("LBL_GOLD");
  txtMode = FindText("TxtMode");
  txtReward = FindText("TxtReward");
  txtTitleMode = FindText("TxtTitleMode");
  txtStage = FindText("TxtStage");
  objSelectMode = FindNode("DifficultyPanel");
  if (objSelectMode) objSelectMode->SetActive(false);
  BindButton("BtnSelectMode", "OnChangeDifficult", [this] { OnChangeDifficult(); });
  // Bound silent because OnChangeStage plays the click itself.
  if (FindNode("BtnStage")) BindButton("BtnStage", "OnChangeStage", [this] { OnChangeStage(); }, /*silent=*/true);
  // Dif0 to Dif3 pass the enum values 0 to 3; i is captured by value so that each button keeps its
  // own number.
  for (int i = 0; i < 4; ++i) {
    const std::string node = "Dif" + std::to_string(i);
    if (FindNode(node.c_str()))
      BindButton(node.c_str(), "OnSelectDifficult", [this, i] { OnSelectDifficult(i); });
  }
}

void QuickModeScreen::WalkedIn() {
  ShellView::WalkedIn();
  OnRefreshItem();
  // The flag stops a second WalkedIn from subscribing twice, which would lose the first token and
  // leave that handler attached.
  if (!subscribed_ && DataManager::Exists()) {
    itemToken_ = DataManager::I()->OnItemChange.Subscribe([this] { OnRefreshItem(); });
    subscribed_ = true;
  }
}

void QuickModeScreen::WalkedOut() {
  if (subscribed_ && DataManager::Exists()) DataManager::I()->OnItemChange.Unsubscribe(itemToken_);
  subscribed_ = false;
}

// The handler captures this, so it must be detached before the view is gone. After a normal
// WalkedOut the flag is already false and nothing is unsubscribed.
void QuickModeScreen::OnDestroy() { WalkedOut(); }

void QuickModeScreen::OnRefreshItem() {
  if (txtGold && DataManager::Exists()) txtGold->SetText(format::Thousands(DataManager::I()->gold()));
}

void QuickModeScreen::OnChangeDifficult() {
  if (!objSelectMode) return;
  objSelectMode->SetActive(true);
  for (int i = 0; i < 4; ++i) {
    const std::string node = "DifMark" + std::to_string(i);
    if (GameObject* m = FindNode(node.c_str())) m->SetActive(i == static_cast<int>(currentDifficult));
  }
}

void QuickModeScreen::OnSelectDifficult(int dif) {
  // Out-of-range values are pulled to the nearest difficulty, so 7 becomes 3 and -1 becomes 0.
  currentDifficult = static_cast<GameDifficult>(std::clamp(dif, 0, 3));
  if (txtMode) txtMode->SetText(quick::DifficultyName(currentDifficult));
  if (objSelectMode) objSelectMode->SetActive(false);
  OnShowReward();
}

void QuickModeScreen::OnShowReward() {
  if (txtReward) txtReward->SetText(quick::RewardLabel(shownMode(), currentDifficult));
}

void QuickModeScreen::OnChangeStage() {
  const int n = quick::ArenaCount();
  // Wraps round: with 3 arenas, 2 is followed by 0. The test for n avoids a modulo by zero when
  // there is no arena table.
  currentMap = n > 0 ? (currentMap + 1) % n : 0;
  // Stored before ShowStage, which reads the arena from GameManager and not from currentMap.
  GameManager::I()->map = currentMap;
  ShowStage();
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
}

void QuickModeScreen::ShowStage() {
  if (txtStage) txtStage->SetText(format::Upper(quick::ArenaName(GameManager::I()->map)));
}

// Finds a list by its text and adds an empty one on first use. Adding a list can move the others,
// so do not hold a returned reference across a call with a new name.
std::vector<QuickModeScreen::Card>& QuickModeScreen::cardsOf(const char* list) {
  for (auto& [name, cards] : lists_)
    if (name == list) return cards;
  lists_.emplace_back(list, std::vector<Card>{});
  return lists_.back().second;
}

const std::vector<QuickModeScreen::Card>& QuickModeScreen::cards(const char* list) const {
  // A const lookup cannot add a list, so unknown names share this empty one, whose reference stays
  // valid.
  static const std::vector<Card> kNone;
  for (auto& [name, cards] : lists_)
    if (name == list) return cards;
  return kNone;
}

void QuickModeScreen::BuildCards(const char* list, int count) {
  std::vector<Card>& cards = cardsOf(list);
  // A filled list is left as it is, even if count differs from the first call.
  if (!cards.empty()) return;
  GameObject* parent = FindNode(list);
  if (!parent) {
    log::Warn("{}: no list \"{}\" in its template", gameObject()->name(), list);
    return;
  }
  ResourceStore& store = ContentResources(engine());
  for (int i = 0; i < count; ++i) {
    AssetErrors errors;
    GameObject* go = store.Instantiate(engine(), kCardTemplate, parent->transform(), errors);
    if (!go) {
      for (auto& m : errors.messages) log::Error("{}", m);
      // Cards built before the failure are kept. If row 0 fails the list stays empty, so a later
      // call tries again.
      return;
    }
    Card c;
    c.root = go;
    c.index = i;
    c.button = go->GetComponent<ui::Button>();
    if (GameObject* f = ui_find::Node(go, "Figure")) c.figure = f->GetComponent<HeroFigure>();
    if (GameObject* t = ui_find::Node(go, "Name")) c.name = t->GetComponent<ui::Text>();
    c.lock = ui_find::Node(go, "Lock");
    c.mark = ui_find::Node(go, "Mark");
    cards.push_back(c);
  }
}

void QuickModeScreen::MarkCard(const char* list, int row) {
  for (Card& c : cardsOf(list))
    if (c.mark) c.mark->SetActive(c.index == row);
}

void QuickModeScreen::OrderCards(const char* list, const std::vector<int>& rows) {
  std::vector<Card>& cards = cardsOf(list);
  std::vector<Card> ordered;
  for (int row : rows)
    for (const Card& c : cards)
      if (c.index == row) ordered.push_back(c);
  // The new order is taken only if it accounts for the same number of cards. With 4 cards and rows
  // 2, 0, 1 the result has 3 entries, and using it would drop a card from the list while its
  // object stayed on screen.
  if (ordered.size() != cards.size()) return;
  cards = std::move(ordered);
  // Going upwards fills the sibling positions from the front, so the objects end up in the order
  // of the vector.
  for (size_t i = 0; i < cards.size(); ++i) cards[i].root->transform()->SetSiblingIndex(static_cast<int>(i));
}

}  // namespace ink
