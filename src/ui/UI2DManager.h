#pragma once
// Switches the backdrop sets behind the menu views: one child set per UI2D
// (the main menu's, the fight screens', the versus screens', the shop's, the
// mode screen's); views choose theirs before they walk in. PlayVS plays the
// "VS" animation of the shown set.
#include <string>
#include <vector>

#include "platform/core/Singleton.h"

namespace ink {

class UI2DManager : public SingletonMono<UI2DManager> {
 public:
  enum UI2D : int32_t { MENU = 0, ARCADE = 1, VERSUS = 2, SHOP = 3, SELECTMODE = 4 };

  std::vector<GameObject*> UIList;  // backdrop sets, indexed by UI2D: the node's children in order
  int32_t idUI = MENU;

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  // Shows set ui and hides every other one.
  void ShowUI(int ui);
  // Plays "VS" on the first animator under the shown set (false: none there).
  bool PlayVS();

  // A view's backdrop by its name ("menu" and "plain" are the main menu's set,
  // bright or dimmed; "arcade", "versus", "shop", "selectmode"), when the scene has a manager.
  static void ShowFor(const std::string& backdrop);
  static int SetFor(const std::string& backdrop);
};

}  // namespace ink
