/*
 * Runs the shop dialog's tabs and balances. Awake finds the nodes by name and wires the listeners,
 * and Setup picks the opening panel and fills in the balances. From WalkIn until OnDisable the
 * dialog listens for item changes, so the coin and gem texts follow a purchase while it is open.
 */
#include "ui/dialogs/ShopPopupFrame.h"

#include "data/save/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"

namespace ink {

REGISTER_COMPONENT(ShopPopupFrame);

void ShopPopupFrame::Awake() {
  BaseDialog::Awake();
  GameObject* r = gameObject();
  for (int i = 1; i < kPanels; ++i) {
    panels[static_cast<size_t>(i)] = ui_find::Node(r, "Panel" + std::to_string(i));
    auto* t = ui_find::Get<ui::Toggle>(r, "Tab" + std::to_string(i));
    toggles[static_cast<size_t>(i)] = t;
    if (!t) continue;
    t->action = "Tab" + std::to_string(i);
    t->AddListener([this, i](bool on) {
      // A tab reports being switched off as well; ignoring that gives one sound and one panel
      // change per tab press.
      if (!on) return;
      AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
      GoToPanel(i);
    });
  }
  txtCoin = ui_find::Get<ui::Text>(r, "txtCoin");
  txtGem = ui_find::Get<ui::Text>(r, "txtGem");
  if (auto* b = ui_find::Get<ui::Button>(r, "btnBack")) {
    b->action = "OnBack";
    b->AddListener([this] {
      AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
      DialogManager::Hide(this);
    });
  }
}

void ShopPopupFrame::Setup(std::shared_ptr<DialogParams> p) {
  // Missing parameters, or a record of another type, open panel 2, the coins.
  auto params = std::dynamic_pointer_cast<ShopFrameParams>(p);
  GoToPanel(params ? static_cast<int>(params->targetPanel) : 2);
  ShowBalances();
}

void ShopPopupFrame::WalkIn() {
  BaseDialog::WalkIn();
  // The flag keeps a second WalkIn from subscribing again and losing the first token.
  if (!subscribed_ && DataManager::Exists()) {
    itemToken_ = DataManager::I()->OnItemChange.Subscribe([this] { ShowBalances(); });
    subscribed_ = true;
  }
}

// The data manager may already be gone at shutdown, so it is checked before use. Clearing the flag
// lets a reused dialog subscribe again at its next WalkIn.
void ShopPopupFrame::OnDisable() {
  if (subscribed_ && DataManager::Exists()) DataManager::I()->OnItemChange.Unsubscribe(itemToken_);
  subscribed_ = false;
  BaseDialog::OnDisable();
}

// Panels run from 1 to 3; a number outside that, such as 0 or 7, shows panel 2. Nodes missing from
// the template are skipped, and toggles already in the right state are left alone.
void ShopPopupFrame::GoToPanel(int panel) {
  if (panel < 1 || panel >= kPanels) panel = 2;
  shownPanel = panel;
  for (int i = 1; i < kPanels; ++i) {
    if (GameObject* g = panels[static_cast<size_t>(i)]) g->SetActive(i == panel);
    if (ui::Toggle* t = toggles[static_cast<size_t>(i)]; t && t->isOn != (i == panel)) t->SetIsOn(i == panel, false);
  }
}

void ShopPopupFrame::ShowBalances() {
  if (!DataManager::Exists()) return;
  if (txtCoin) txtCoin->SetText(format::Thousands(DataManager::I()->gold()));
  if (txtGem) txtGem->SetText(format::Thousands(DataManager::I()->diamond()));
}

}  // namespace ink
