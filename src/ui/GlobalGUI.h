#pragma once
// The screen covers shared by every scene, kept across scene loads: the
// battle loading cover, the scene loading cover of the menus and the short
// fade that hides a change of menu view.
#include "platform/core/Singleton.h"

namespace ink {

class LoadBattle;
class LoadMainMenu;
class LoadUIView;

class GlobalGUI : public SingletonMono<GlobalGUI> {
 public:
  static constexpr const char* kTemplate = "UI/GlobalGUI";

  LoadBattle* loadBattle = nullptr;
  LoadMainMenu* loadMainMenu = nullptr;
  LoadUIView* loadUIView = nullptr;

  // The covers, made from their template the first time (false, after logging
  // why, when the template is broken).
  static bool Ensure(Engine& engine);
  // Whether any cover is on screen or fading.
  bool anyCoverShown() const;

  void Awake() override;
  void Reflect(FieldVisitor& v) override;
};

}  // namespace ink
