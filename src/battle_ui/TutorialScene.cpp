/*
 * Runs the guided fight as one coroutine over numbered steps: each control is unlocked, its prompt
 * is shown, and the script waits for the input or fighter state that ends the step before locking
 * it again. Awake finds the nodes, sets the first-step flags of other screens and installs a
 * callback into this object, Start launches the script, and OnDisable removes the callback. The
 * active flags of the TutObj members are the shared state: the script writes them and the callback
 * reads them through Shows. Prompts are built from the bindings when a step begins.
 */
#include "battle_ui/TutorialScene.h"

#include <fmt/format.h>

#include "battle/BaseCharacter.h"
#include "battle/InGameManager.h"
#include "battle/StateID.h"
#include "battle/npc/NpcControl.h"
#include "battle/player/InputManager.h"
#include "battle/player/PlayerControl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Controls.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFind.h"
#include "services/AnalyticsManager.h"

namespace ink {

REGISTER_COMPONENT(TutorialScene);

// Static so that it can be read without an instance; it follows Awake and OnDisable, not the
// script's progress.
bool TutorialScene::isTutorial = false;

namespace {
// The screens whose guided first steps the tutorial fight arms.
constexpr const char* kArmedScreens[] = {"DailyGift",   "SelectModeView", "SelectLevelView", "StoryModeView",
                                         "BoosterDialog", "SelectMapView", "Epickey",         "MenuView"};

std::string Upper(std::string s) {
  // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
  // before the call.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Controller buttons as their usual short labels.
std::string PadLabel(const std::string& name) {
  static const std::pair<const char*, const char*> kShort[] = {
      {"leftshoulder", "LB"}, {"rightshoulder", "RB"}, {"lefttrigger", "LT"}, {"righttrigger", "RT"}};
  // A name outside the table falls through to upper case, so "x" becomes "X" while "leftshoulder"
  // becomes "LB".
  for (auto& [n, label] : kShort)
    if (name == n) return label;
  return Upper(name);
}

// "J or pad X": the first keyboard key and the first pad button bound to a control.
std::string KeysOf(const input::Bindings& b, const char* control) {
  std::string key, pad;
  input::AxisId axis;
  input::Button button;
  // An axis needs a key for both directions to be named, so "a" and "d" give "A/D". A control that
  // is neither an axis nor a button leaves both strings empty, and the result is empty too.
  if (input::ParseAxis(control, axis)) {
    const auto& k = b.keyboard.axes[static_cast<size_t>(axis)];
    const auto& p = b.gamepad.axes[static_cast<size_t>(axis)];
    if (!k.negative.empty() && !k.positive.empty()) key = Upper(k.negative[0]) + "/" + Upper(k.positive[0]);
    pad = p.padAxis.empty() ? "" : "the left stick";
  } else if (input::ParseButton(control, button)) {
    const size_t i = static_cast<size_t>(button);
    if (!b.keyboard.buttons[i].empty()) key = Upper(b.keyboard.buttons[i][0]);
    if (!b.gamepad.buttons[i].empty()) pad = "pad " + PadLabel(b.gamepad.buttons[i][0]);
  }
  if (key.empty()) return pad;
  if (pad.empty()) return key;
  return key + " or " + pad;
}

struct StepText {
  const char* control;  // nullptr: no key to name
  const char* text;     // {} is the keys
};
// Indexed by step number, so the order must match the Step calls in Script. The last entry, index
// 10, is kFreeFight, and its empty text is what hides the prompt.
constexpr StepText kSteps[] = {
    {nullptr, "Get ready..."},
    {"Horizontal", "Walk up to your rival: {}"},
    {"ATK", "Strike three times: {}"},
    {"BLOCK", "Your rival attacks! Guard with {}"},
    {"KI", "Gather your ink power to half: {}"},
    {"TELEPORT", "Flash behind your rival: {}"},
    {"CHARGE", "Hold to charge up: {}"},
    {"BEAM", "Fire your beam: {}"},
    {"ULTRA", "Unleash your ultra skill: {}"},
    {nullptr, "Now finish the fight!"},
    {nullptr, ""},
};
}  // namespace

void TutorialScene::Reflect(FieldVisitor& v) { v("targetMoveDistance", targetMoveDistance, FieldOpt::Optional); }

// A step outside the table gives an empty string. Without a running engine the default bindings
// name the keys. The text comes from a table at run time, so fmt needs the runtime wrapper instead
// of its compile-time format check.
std::string TutorialScene::PromptFor(int step) {
  if (step < 0 || step >= static_cast<int>(std::size(kSteps))) return "";
  const StepText& s = kSteps[step];
  if (!s.control) return s.text;
  Engine* e = Engine::Current();
  const input::Bindings b = e ? input::Controls::Of(*e).bindings() : input::Bindings::Defaults();
  return fmt::format(fmt::runtime(s.text), KeysOf(b, s.control));
}

// The order here must match the highlights array in Awake, which pairs its names with these
// objects by index. Any index outside 0 to 7 gives nullptr.
TutObj* TutorialScene::All(int i) {
  TutObj* objs[] = {&objMoveJoystic, &objATK, &objBlock, &objKi, &objTeleport, &objCharge, &objBeam, &objUltra};
  return i >= 0 && i < 8 ? objs[i] : nullptr;
}

void TutorialScene::Awake() {
  GameObject* r = gameObject();
  objLock = ui_find::Node(r, "objLock");
  objAlert = ui_find::Node(r, "objAlert");
  objTargetNPC = ui_find::Node(r, "objTargetNPC");
  txtPrompt = ui_find::Get<ui::Text>(r, "txtPrompt");
  const char* highlights[] = {"fxMove", "fxATK", "fxBlock", "fxKi", "fxTeleport", "fxCharge", "fxBeam", "fxUltra"};
  for (int i = 0; i < 8; ++i) {
    All(i)->fxObj = ui_find::Node(r, highlights[i]);
    if (All(i)->fxObj) All(i)->fxObj->SetActive(false);
  }
  if (objAlert) objAlert->SetActive(false);
  if (objTargetNPC) objTargetNPC->SetActive(false);
  isTutorial = true;
  SettingsStore& s = Settings(engine());
  for (const char* key : kArmedScreens) s.SetInt(key, 1);
  SaveSettings(engine());
  // The callback captures this, so it must be cleared before the component goes away; OnDisable
  // does that.
  engine().Service<TutorialControls>().shows = [this](std::string_view c) { return Shows(c); };
  bound_ = true;
}

void TutorialScene::Start() { script_ = StartSequence(Script()); }

// bound_ limits the teardown to once per Awake: a disable before Awake, or a second one, does
// nothing.
void TutorialScene::OnDisable() {
  if (!bound_) return;
  bound_ = false;
  AnalyticsManager::instance().tutorial_complete();
  isTutorial = false;
  if (TutorialControls* gate = engine().FindService<TutorialControls>()) gate->shows = nullptr;
}

bool TutorialScene::Shows(std::string_view control) const {
  const TutObj* objs[] = {&objMoveJoystic, &objATK, &objBlock, &objKi, &objTeleport, &objCharge, &objBeam, &objUltra};
  for (const TutObj* o : objs)
    if (control == o->control) return o->active;
  return false;
}

void TutorialScene::UnlockUIObj(TutObj& obj) {
  obj.active = true;
  if (obj.fxObj) obj.fxObj->SetActive(true);
}

// Also hides the shared alert, so finishing a step clears any alert along with the control's own
// highlight.
void TutorialScene::LockUIObj(TutObj& obj) {
  obj.active = false;
  if (objAlert) objAlert->SetActive(false);
  if (obj.fxObj) obj.fxObj->SetActive(false);
}

// Sets only the flags and leaves the highlights hidden, unlike UnlockUIObj, because no single
// control is being taught any more.
void TutorialScene::UnlockAll() {
  for (int i = 0; i < 8; ++i) All(i)->active = true;
}

void TutorialScene::Step(int n) {
  step_ = n;
  const std::string text = PromptFor(n);
  if (txtPrompt) txtPrompt->SetText(text);
  if (GameObject* g = txtPrompt ? txtPrompt->gameObject() : nullptr) g->SetActive(!text.empty());
  log::Info("tutorial: step {}: \"{}\"", n, text);
}

// Runs across frames while the fight goes on. The battle, player and rival pointers are fetched
// once, after the first wait has found them set, and are used until the end, so they must stay
// valid as long as the script runs.
Sequence TutorialScene::Script() {
  Step(0);
  // Plain frame loops: a capturing predicate's closure inside an awaited temporary is freed twice by GCC 12.
  auto fighting = [] {
    InGameManager* b = InGameManager::Find();
    return b && b->isFighting && b->playerP1 && b->npcP2;
  };
  while (!fighting()) co_await NextFrame{};
  InGameManager* battle = InGameManager::Find();
  BaseCharacter* player = battle->playerP1;
  BaseCharacter* npc = battle->npcP2;
  const input::Controls& c = input::Controls::Of(engine());
  AnalyticsManager::instance().tutorial_begin();
  npc->SetTraining(true);
  UnlockUIObj(objMoveJoystic);
  if (objTargetNPC) objTargetNPC->SetActive(true);
  Step(1);
  while (!(c.GetAxis("Horizontal") != 0 || c.GetAxis("Vertical") != 0)) co_await NextFrame{};
  // Reached only after the stick has moved, so a fighter who already stands within
  // targetMoveDistance still has to try the control.
  while (Vector3::Distance(player->transform()->position(), npc->transform()->position()) > targetMoveDistance)
    co_await NextFrame{};
  // The stick is zeroed as it locks: the fighter stops where the step ended.
  if (PlayerControl* p = battle->Player(); p && p->inputCtr) p->inputCtr->moveX = p->inputCtr->moveY = 0;
  if (objTargetNPC) objTargetNPC->SetActive(false);
  LockUIObj(objMoveJoystic);
  UnlockUIObj(objATK);
  Step(2);
  // The frame wait comes before the test so that one press counts once. Without it the loop would
  // see the same GetButtonDown three times within a single frame.
  for (int presses = 0; presses < 3;) {
    co_await NextFrame{};
    if (c.GetButtonDown("ATK")) ++presses;
  }
  LockUIObj(objATK);
  UnlockUIObj(objBlock);
  // Training is lifted for this step and put back once the player's state is the block state. The
  // wait checks the fighter's state, not the button, so a press that does not lead to a guard does
  // not end the step.
  npc->SetTraining(false);
  Step(3);
  while (player->stateID() != StateID::BlockStateID) co_await NextFrame{};
  npc->SetTraining(true);
  co_await WaitSeconds{1.0f};
  LockUIObj(objBlock);
  UnlockUIObj(objKi);
  // Two waits in a row: the control must be pressed even when the fighter already has 50 KI, and
  // then the amount must reach 50.
  Step(4);
  while (!c.GetButtonDown("KI")) co_await NextFrame{};
  while (player->KI() < 50) co_await NextFrame{};
  LockUIObj(objKi);
  UnlockUIObj(objTeleport);
  Step(5);
  while (!c.GetButtonDown("TELEPORT")) co_await NextFrame{};
  LockUIObj(objTeleport);
  UnlockUIObj(objCharge);
  Step(6);
  while (!c.GetButton("CHARGE")) co_await NextFrame{};
  co_await WaitSeconds{1.0f};
  LockUIObj(objCharge);
  UnlockUIObj(objBeam);
  Step(7);
  while (!c.GetButtonDown("BEAM")) co_await NextFrame{};
  // The beam is locked as soon as it is pressed, and the ultra opens two seconds later, so every
  // control is locked in between. The same happens after the ultra, until UnlockAll.
  LockUIObj(objBeam);
  co_await WaitSeconds{2.0f};
  UnlockUIObj(objUltra);
  Step(8);
  while (!c.GetButtonDown("ULTRA")) co_await NextFrame{};
  LockUIObj(objUltra);
  co_await WaitSeconds{2.0f};
  UnlockAll();
  npc->SetTraining(false);
  if (objAlert) objAlert->SetActive(true);
  Step(9);
  co_await WaitSeconds{2.0f};
  if (objAlert) objAlert->SetActive(false);
  if (objLock) objLock->SetActive(false);
  Step(kFreeFight);
}

}  // namespace ink
