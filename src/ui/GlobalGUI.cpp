/*
 * Creates the shared screen covers once, keeps them across scene loads and tells whether one is
 * showing. Ensure builds the object from its template, and Awake makes it persistent.
 */
#include "ui/GlobalGUI.h"

#include "battle/LoadBattle.h"
#include "data/ContentResources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/util/GlobalData.h"
#include "ui/LoadMainMenu.h"
#include "ui/LoadUIView.h"

namespace ink {

REGISTER_COMPONENT(GlobalGUI);

void GlobalGUI::Reflect(FieldVisitor& v) {
  v.Ref("loadBattle", loadBattle);
  v.Ref("loadMainMenu", loadMainMenu);
  v.Ref("loadUIView", loadUIView);
}

void GlobalGUI::Awake() {
  // GlobalData lives on the same persistent object and is added only if the template did not bring
  // it.
  if (!GetComponent<GlobalData>()) gameObject()->AddComponent<GlobalData>();
  engine().DontDestroyOnLoad(gameObject());
}

bool GlobalGUI::Ensure(Engine& engine) {
  if (Exists()) return true;
  AssetErrors errors;
  GameObject* go = ContentResources(engine).Instantiate(engine, kTemplate, nullptr, errors);
  if (!go || !go->GetComponent<GlobalGUI>()) {
    log::Error("the screen covers could not be made: {}",
               errors.empty() ? "no GlobalGUI on " + std::string(kTemplate) : errors.Join("; "));
    // An object without the component is of no use as a cover holder, so it is removed before
    // reporting failure.
    if (go) engine.Destroy(go);
    return false;
  }
  return true;
}

bool GlobalGUI::anyCoverShown() const {
  // A cover missing from the template counts as not shown.
  return (loadBattle && loadBattle->shown) || (loadMainMenu && loadMainMenu->shown()) ||
         (loadUIView && loadUIView->shown());
}

}  // namespace ink
