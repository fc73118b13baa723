/*
 * Shows the shop one panel at a time and keeps the balances and free-item badges current. Awake
 * finds the nodes by name and must run before Setup, which picks the opening panel from those
 * found. Each panel change goes through Paint, so tabs, panels, caption colours and title stay in
 * step. WalkIn fills the balances and badges and subscribes to item changes; WalkOut and OnDisable
 * both end that subscription, whichever comes first.
 */
#include "economy/PopupShop.h"

#include "data/profile/CurrentUser.h"
#include "data/save/DataManager.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "platform/util/ThisPlatform.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"

namespace ink {

REGISTER_COMPONENT(PopupShop);

namespace {
// Searches the node and then its children, depth first, and stops at the first chest tab found. A
// null node gives false, so a missing panel counts as one without chests.
bool HoldsChest(GameObject* go) {
  if (!go) return false;
  if (go->GetComponentByTypeName("TabChestCommon") || go->GetComponentByTypeName("TabChestEpic")) return true;
  for (Transform* ch : go->transform()->children())
    if (HoldsChest(ch->gameObject())) return true;
  return false;
}
}  // namespace

void PopupShop::Awake() {
  BaseDialog::Awake();
  GameObject* root = gameObject();
  txtTitle = ui_find::Get<ui::Text>(root, "txtTitle");
  objGemsNote = ui_find::Node(root, "objGemsNote");
  objCoinsNote = ui_find::Node(root, "objCoinsNote");
  objChestNote = ui_find::Node(root, "objChestNote");
  txtCoin = ui_find::Get<ui::Text>(root, "txtCoin");
  txtGem = ui_find::Get<ui::Text>(root, "txtGem");
  // Slot 0 stays null, so an index equals its TypePopup value: i = 3 finds "Panel3" and "Tab3" for
  // CHEST.
  for (int i = 1; i < kPanels; ++i) {
    const auto n = static_cast<size_t>(i);
    panels[n] = ui_find::Node(root, "Panel" + std::to_string(i));
    GameObject* tab = ui_find::Node(root, "Tab" + std::to_string(i));
    toggles[n] = tab ? tab->GetComponent<ui::Toggle>() : nullptr;
    txtNameTabs[n] = tab ? ui_find::Get<ui::Text>(tab, "Label") : nullptr;
    if (toggles[n] && !panels[n]) {
      ui_find::Show(tab, false);  // a tab whose panel this build has not got
      toggles[n] = nullptr;
    }
    if (toggles[n])
      toggles[n]->AddListener([this, i](bool on) {
        // Only a tab turning on opens a panel. The painting_ test keeps a toggle that Paint itself
        // moves from calling GoToPanel again.
        if (on && !painting_) GoToPanel(i);
      });
  }
  if (auto* back = ui_find::Get<ui::Button>(root, "btnBack")) {
    back->action = "Back";
    back->AddListener([this] { Back(); });
  }
}

void PopupShop::Setup(std::shared_ptr<DialogParams> p) {
  auto params = std::dynamic_pointer_cast<PopupShopParams>(p);
  if (!params) {
    log::Error("PopupShop: shown without a panel to open");
    gameObject()->SetActive(false);
    return;
  }
  startingPanel = targetPanel = static_cast<int>(params->targetPanel);
  // The range tests must come first, because the last test uses the number as an array index: 0
  // and 4 fail on range, 3 only when its panel was not found.
  if (startingPanel < 1 || startingPanel >= kPanels || !panels[static_cast<size_t>(startingPanel)]) {
    log::Warn("PopupShop: panel {} is not in this shop; opening the coins", startingPanel);
    startingPanel = targetPanel = static_cast<int>(PopupShopParams::TypePopup::COINS);
  }
  // Wide screens move the back button, the balance and the tabs in from the edges.
  const bool wide = ThisPlatform::IsIphoneX();
  auto moveX = [&](const char* node, float x) {
    if (auto* rt = ui::RectTransform::Of(ui_find::Node(gameObject(), node))) rt->anchoredPosition.x = x;
  };
  moveX("tfButtonBack", wide ? 100.f : 48.f);
  moveX("tfCoin", wide ? -190.f : -130.f);
  moveX("tfTab", wide ? 140.f : 67.f);
  if (GameObject* content = ui_find::Node(gameObject(), "tfContent")) {
    const float s = ThisPlatform::IsTablet() ? 0.75f : 1.f;
    content->transform()->SetLocalScale({s, s, 1});
  }
  Paint(startingPanel);
  isShow = true;
}

void PopupShop::Paint(int selected) {
  painting_ = true;
  for (int i = 1; i < kPanels; ++i) {
    const auto n = static_cast<size_t>(i);
    if (toggles[n]) {
      toggles[n]->SetIsOn(i == selected, false);
      toggles[n]->interactable = i != selected;
    }
    if (panels[n]) panels[n]->SetActive(i == selected);
    if (txtNameTabs[n]) txtNameTabs[n]->color = colorsNameTab[i == selected ? 0 : 1];
  }
  if (txtTitle) txtTitle->SetText(nameTab[static_cast<size_t>(selected)]);
  painting_ = false;
}

void PopupShop::GoToPanel(int panelNumber) {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  // The click has already sounded here, so a refused number is heard but leaves the open panel as
  // it is.
  if (panelNumber < 1 || panelNumber >= kPanels || !panels[static_cast<size_t>(panelNumber)]) return;
  targetPanel = panelNumber;
  Paint(panelNumber);
}

void PopupShop::ShowCoin() {
  DataManager* dm = DataManager::I();
  if (txtCoin) txtCoin->SetText(std::to_string(dm->gold()));
  if (txtGem) txtGem->SetText(std::to_string(dm->diamond()));
  CurrentUser& u = CurrentUser::main();
  // The badge hides only while both timers count down. With the free timer running and the video
  // timer idle, one prize is still open and the badge stays.
  ui_find::Show(objGemsNote, !(u._freeGemSchedule->IsCounDown() && u._freeGemVideoSchedule->IsCounDown()));
  ui_find::Show(objCoinsNote, !(u._freeCoinSchedule->IsCounDown() && u._freeCoinVideoSchedule->IsCounDown()));
  // A chest panel without its chests (only the tab's picture) has nothing to open, so no badge.
  const bool chests = HoldsChest(panels[3]);
  ui_find::Show(objChestNote, chests && (!u._CommonChestSchedule->IsCounDown() || !u._EpicChestSchedule->IsCounDown() ||
                                         dm->commonkey() > 0 || dm->epickey() > 0));
}

void PopupShop::WalkIn() {
  BaseDialog::WalkIn();
  ShowCoin();
  // A second WalkIn must not subscribe again: it would overwrite the first token, and that
  // subscription could no longer be removed.
  if (!subscribed_) {
    itemToken_ = DataManager::I()->OnItemChange.Subscribe([this] { ShowCoin(); });
    subscribed_ = true;
  }
}

// The callback holds this popup's pointer, so it has to go before the popup does. The flag makes a
// second call harmless, and it is cleared even when DataManager no longer exists.
void PopupShop::Unsubscribe() {
  if (!subscribed_) return;
  if (DataManager::Exists()) DataManager::I()->OnItemChange.Unsubscribe(itemToken_);
  subscribed_ = false;
}

void PopupShop::WalkOut() { Unsubscribe(); }

void PopupShop::OnDisable() {
  Unsubscribe();
  BaseDialog::OnDisable();
}

void PopupShop::Back() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  DialogManager::Hide(this);
}

}  // namespace ink
