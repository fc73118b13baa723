/*
 * Wires the settings screen's switches, buttons and texts, and turns the current input bindings
 * into the text of the controls page. Awake finds the widgets and binds them once, Setup puts the
 * stored values into them, and after that each switch handler passes its new value on and plays a
 * click. The coin and gem texts follow the data manager's item event between WalkedIn and
 * WalkedOut. Texts, toggles and the controls page are checked for null before use, so a screen
 * that lacks one of them still works.
 */
#include "ui/views/SettingView.h"

#include <algorithm>
#include <cctype>

#include "data/save/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Controls.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/util/Device.h"
#include "services/AudioManager.h"
#include "services/GameControls.h"
#include "services/GameNotificationsManager.h"
#include "ui/DialogManager.h"
#include "ui/Format.h"
#include "ui/Links.h"
#include "ui/LoadUIView.h"
#include "ui/ViewManager.h"

namespace ink {

REGISTER_COMPONENT(SettingView);

namespace {
// "left shift" -> "Left Shift", "j" -> "J".
std::string KeyLabel(const std::string& k) {
  std::string s = k;
  bool start = true;
  for (char& c : s) {
    // toupper is undefined for negative values other than EOF, and a non-ASCII byte is negative
    // where char is signed, so it goes through unsigned char first.
    if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Only a space starts a new word: "page-up" becomes "Page-up".
    start = c == ' ';
  }
  return s;
}

// Looks the name up by exact match. A name the table lacks falls through to KeyLabel, so "guide"
// would show as "Guide".
std::string PadLabel(const std::string& b) {
  static const std::pair<const char*, const char*> names[] = {{"a", "A"},
                                                              {"b", "B"},
                                                              {"x", "X"},
                                                              {"y", "Y"},
                                                              {"leftshoulder", "LB"},
                                                              {"rightshoulder", "RB"},
                                                              {"lefttrigger", "LT"},
                                                              {"righttrigger", "RT"},
                                                              {"dpup", "D-pad up"},
                                                              {"dpdown", "D-pad down"},
                                                              {"dpleft", "D-pad left"},
                                                              {"dpright", "D-pad right"},
                                                              {"start", "Start"},
                                                              {"back", "Back"},
                                                              {"leftx", "Left stick"},
                                                              {"lefty", "Left stick"}};
  for (auto& [k, v] : names)
    if (b == k) return v;
  return KeyLabel(b);
}

// The alternatives for one action, each passed through label: {"j", "left shift"} with KeyLabel
// gives "J / Left Shift". An action with nothing bound shows "-" instead of a blank.
std::string Join(const std::vector<std::string>& keys, std::string (*label)(const std::string&)) {
  std::string s;
  for (auto& k : keys) s += (s.empty() ? "" : " / ") + label(k);
  return s.empty() ? "-" : s;
}

struct ControlRow {
  input::Button button;
  const char* label;
};
// The order here is the order on the page. Column uses each button as an index into the device's
// buttons.
constexpr ControlRow kRows[] = {{controls::ATK, "Attack"},
                                {controls::KI, "KI blast"},
                                {controls::BEAM, "Beam"},
                                {controls::ULTRA, "Ultra"},
                                {controls::TELEPORT, "Teleport"},
                                {controls::BLOCK, "Block (hold)"},
                                {controls::CHARGE, "Charge KI (hold)"}};

// "W A S D / Arrows", "Left stick / D-pad": the i-th key of each direction, read as a set.
std::string MoveKeys(const input::DeviceBindings& d, std::string (*label)(const std::string&), bool pad) {
  const auto& h = d.axes[static_cast<size_t>(input::AxisId::Horizontal)];
  const auto& v = d.axes[static_cast<size_t>(input::AxisId::Vertical)];
  // Up, left, down, right, so that the usual keys read "W A S D". The literal lists compared below
  // are in the same order and must change along with this one.
  const std::vector<std::string>* dirs[] = {&v.positive, &h.negative, &v.negative, &h.positive};
  std::vector<std::string> sets;
  // The stick comes before the key sets. The horizontal axis alone names it, so it is listed once
  // and not once per axis.
  if (pad && !h.padAxis.empty()) sets.push_back(label(h.padAxis));
  // Round i takes the i-th key of each direction and the loop ends at the first round that finds
  // none. With up {w, up}, left {a, left}, down {s, down} and right {d, right}, round 0 gives "W A
  // S D", round 1 "Arrows", and round 2 is empty, so the result is "W A S D / Arrows".
  for (size_t i = 0;; ++i) {
    std::vector<std::string> keys;
    // A direction with fewer keys is left out of the round. Such a set has under four keys,
    // matches neither literal list and is spelled out key by key.
    for (auto* list : dirs)
      if (i < list->size()) keys.push_back((*list)[i]);
    if (keys.empty()) break;
    if (keys == std::vector<std::string>{"up", "left", "down", "right"})
      sets.push_back("Arrows");
    else if (keys == std::vector<std::string>{"dpup", "dpleft", "dpdown", "dpright"})
      sets.push_back("D-pad");
    else {
      std::string set;
      for (auto& k : keys) set += (set.empty() ? "" : " ") + label(k);
      sets.push_back(set);
    }
  }
  std::string out;
  for (auto& set : sets) out += (out.empty() ? "" : " / ") + set;
  return out.empty() ? "-" : out;
}

// One line per action: movement, the rows of kRows, then back. The last line has no line break, so
// FillControls starts its own addition with one.
std::string Column(const input::DeviceBindings& d, std::string (*label)(const std::string&), bool pad) {
  std::string s = "<color=#8FD8FF>Move</color>   " + MoveKeys(d, label, pad) + "\n";
  for (const ControlRow& r : kRows)
    s += std::string("<color=#8FD8FF>") + r.label + "</color>   " +
         Join(d.buttons[static_cast<size_t>(r.button)], label) + "\n";
  s += "<color=#8FD8FF>Back / pause</color>   " + Join(d.back, label);
  return s;
}
}  // namespace

// ---- SettingView

void SettingView::Awake() {
  // A second call returns here, so the handlers are bound a single time.
  if (bound_) return;
  bound_ = true;
  txtCoin = FindText("TxtCoin");
  txtGem = FindText("TxtGem");
  txtVersion = FindText("TxtVersion");
  controlsPage = FindNode("ControlsPage");
  tglSound = BindToggle("TglSound", "OnSound", [this](bool on) { OnSound(on); });
  tglMusic = BindToggle("TglMusic", "OnMusic", [this](bool on) { OnMusic(on); });
  tglVibrate = BindToggle("TglVibrate", "OnVibrate", [this](bool on) { OnVibrate(on); });
  tglNotification = BindToggle("TglNotification", "OnNotification", [this](bool on) { OnNotification(on); });
  tglFullscreen = BindToggle("TglFullscreen", "OnFullscreen", [this](bool on) { OnFullscreen(on); });
  if (tglSound) tglSound->defaultFocus = true;
  // OnBack plays the BACK sound itself, hence the silent binding; the same goes for
  // BtnCloseControls.
  BindButton(
      "BtnBack", "OnBack", [this] { OnBack(); }, /*silent=*/true);
  BindButton("BtnControls", "OnControls", [this] { OnControls(); });
  BindButton("BtnCredit", "OnCredit", [this] { OnCredit(); });
  BindButton("BtnSocial", "OnSocial", [this] { OnSocial(); });
  BindButton(
      "BtnCloseControls", "OnCloseControls", [this] { OnCloseControls(); }, /*silent=*/true);
}

void SettingView::Setup(std::shared_ptr<ViewParams> params) {
  View::Setup(params);
  if (txtVersion) txtVersion->SetText(std::string("v.") + INKSTRIKE_VERSION);
  DataManager* dm = DataManager::I();
  SettingsStore& s = Settings(engine());
  // Shown without running the switches' actions.
  if (tglSound) tglSound->SetIsOn(dm->isSoundOn(), false);
  if (tglMusic) tglMusic->SetIsOn(dm->isMusicOn(), false);
  if (tglVibrate) tglVibrate->SetIsOn(dm->isVibrateOn(), false);
  // With no stored value, notifications show as on and fullscreen as off.
  if (tglNotification) tglNotification->SetIsOn(s.GetInt(kNotificationKey, 1) == 1, false);
  if (tglFullscreen) tglFullscreen->SetIsOn(s.GetInt(kFullscreenKey, 0) == 1, false);
  // Each visit starts with the controls page closed, even if the last one left it open.
  if (controlsPage) controlsPage->SetActive(false);
  FillControls();
  ShowBalances();
}

void SettingView::WalkedIn() {
  ShellView::WalkedIn();
  // Nothing was subscribed between Setup and now, so the balances are read again before the event
  // takes over.
  ShowBalances();
  // The flag allows one subscription at a time. A second one would overwrite itemToken_, and the
  // first handler could no longer be removed.
  if (!subscribed_ && DataManager::Exists()) {
    itemToken_ = DataManager::I()->OnItemChange.Subscribe([this] { ShowBalances(); });
    subscribed_ = true;
  }
}

// Reached from OnBack and OnDestroy as well, so it may run more than once per visit; the flag
// turns the repeats into no-ops. It is cleared even when the data manager is gone, as there is
// nothing left to unsubscribe from.
void SettingView::WalkedOut() {
  if (subscribed_ && DataManager::Exists()) DataManager::I()->OnItemChange.Unsubscribe(itemToken_);
  subscribed_ = false;
}

// The item handler captures this, so it has to be removed before the view is destroyed.
void SettingView::OnDestroy() { WalkedOut(); }

void SettingView::ShowBalances() {
  if (!DataManager::Exists()) return;
  if (txtCoin) txtCoin->SetText(format::Thousands(DataManager::I()->gold()));
  if (txtGem) txtGem->SetText(format::Thousands(DataManager::I()->diamond()));
}

void SettingView::OnSound(bool on) {
  AudioManager::I()->SetSoundOn(on);
  // Saved after the setter, so that what is written includes the new value.
  Settings(engine()).Save();
  // After the switch: turning sound on is heard, turning it off is not.
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
}

void SettingView::OnMusic(bool on) {
  // Stored; off stops the music, on plays the menu's.
  AudioManager::I()->SetMusicOn(on);
  Settings(engine()).Save();
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
}

void SettingView::OnVibrate(bool on) {
  DataManager::I()->SetVibrateOn(on);
  Settings(engine()).Save();
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
}

void SettingView::OnNotification(bool on) {
  // Stored at once; switching off cancels every reminder booked.
  GameNotificationsManager::I()->SetEnableNotification(on);
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
}

void SettingView::OnFullscreen(bool on) {
  // The choice is stored and saved before the window mode changes, so the saved value does not
  // depend on how the switch goes.
  Settings(engine()).SetInt(kFullscreenKey, on ? 1 : 0);
  Settings(engine()).Save();
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  Device::Of(engine()).SetFullscreen(on);
}

void SettingView::OnBack() {
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  // Unsubscribed before the change of view is handed over, so later balance changes no longer
  // reach this view.
  WalkedOut();
  // The callback captures nothing and so does not need this view to be alive when it runs.
  LoadUIView::Cover([] { ViewManager::BackEmptyWithView(ViewIndex::MenuView, nullptr, nullptr); });
}

void SettingView::OnBackKey() {
  // The controls page closes first, then a dialog, then the view.
  if (controlsPage && controlsPage->activeSelf()) {
    OnCloseControls();
    return;
  }
  ShellView::OnBackKey();
}

void SettingView::OnCredit() {
  LoadUIView::Cover([] { ViewManager::SwitchView(ViewIndex::CreditView); });
}

void SettingView::OnControls() {
  // Built again at each opening, so bindings changed since Setup are shown.
  FillControls();
  if (controlsPage) controlsPage->SetActive(true);
}

void SettingView::OnCloseControls() {
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  if (controlsPage) controlsPage->SetActive(false);
}

void SettingView::OnSocial() { Links::Open(engine(), Links::Social(engine()), "social page"); }

std::string SettingView::KeyboardColumn(Engine& engine) {
  return Column(input::Controls::Of(engine).bindings().keyboard, KeyLabel, false);
}

// Passing true for pad puts the stick in front of the D-pad; the keyboard column passes false and
// lists keys alone.
std::string SettingView::GamepadColumn(Engine& engine) {
  return Column(input::Controls::Of(engine).bindings().gamepad, PadLabel, true);
}

// Fixed text that does not read the bindings: a change to the touch controls has to be repeated
// here by hand.
std::string SettingView::TouchColumn() {
  return "<color=#8FD8FF>Move</color>   touch the lower left and drag\n"
         "<color=#8FD8FF>Moves</color>   the round buttons on the right\n"
         "<color=#8FD8FF>Block, Charge</color>   hold the button\n"
         "<color=#8FD8FF>Beam clash</color>   tap anywhere, fast\n"
         "<color=#8FD8FF>Pause</color>   the pause button at the top\n"
         "<color=#8FD8FF>Menus</color>   tap a button";
}

// Looks the three texts up by name on each call and skips one that is not found. The "Menus" lines
// are literals and do not follow the bindings either.
void SettingView::FillControls() {
  if (ui::Text* t = FindText("TxtKeyboard"))
    t->SetText(KeyboardColumn(engine()) + "\n<color=#8FD8FF>Menus</color>   Arrows, Enter, Escape");
  if (ui::Text* t = FindText("TxtGamepad"))
    t->SetText(GamepadColumn(engine()) + "\n<color=#8FD8FF>Menus</color>   D-pad, A, B");
  if (ui::Text* t = FindText("TxtTouch")) t->SetText(TouchColumn());
}

}  // namespace ink
