#include "battle_ui/InGameGUI.h"

#include "battle/InGameManager.h"
#include "battle_ui/Hub.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(InGameGUI);

void InGameGUI::Awake() {
  // The panels are children "P1_HUB" and "P2_HUB"; made here when the scene has none.
  auto panel = [&](const char* n) {
    Transform* t = transform()->Find(n);
    GameObject* go = t ? t->gameObject() : engine().CreateObject(n, transform());
    Hub* h = go->GetComponent<Hub>();
    return h ? h : go->AddComponent<Hub>();
  };
  if (!p1Hub) p1Hub = panel("P1_HUB");
  if (!p2Hub) p2Hub = panel("P2_HUB");
}

void InGameGUI::ReadyFX() { log::Info("HUD: \"fight\" banner"); }
void InGameGUI::WinFX() { log::Info("HUD: KO banner, win picture"); }
void InGameGUI::LoseFX() { log::Info("HUD: KO banner, lose picture"); }
void InGameGUI::ActEndFight(bool isPlayerWin) {
  startShowDeadOne = false;
  menuShown = false;
  log::Info("HUD: end of fight ({} wins)", isPlayerWin ? "player" : "opponent");
}
void InGameGUI::ActShowNewEnemy() {
  startShowDeadOne = false;
  log::Info("HUD: survival new-opponent sequence");
  StartSequence(NewEnemySequence());
}

Sequence InGameGUI::NewEnemySequence() {
  // The camera focus on the fallen opponent comes with the camera.
  co_await WaitUntil{[this] { return startShowDeadOne; }};
  co_await WaitSeconds{1.0f};
  if (InGameManager* battle = InGameManager::Find()) battle->CreateNewNpcEnemy();
}
void InGameGUI::ShowMenuButton(bool show) { menuShown = show; }

}  // namespace ink
