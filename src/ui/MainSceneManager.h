#pragma once
// Starts the menus once the main scene has loaded: the view manager opens on
// the match configuration's defaultViewIndex with its pending parameters, and
// the loading cover goes when that view has walked in.
#include "platform/core/Component.h"

namespace ink {

class ViewManager;

class MainSceneManager : public Component {
 public:
  ViewManager* viewManager = nullptr;

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

 private:
  Sequence Watch();
};

}  // namespace ink
