/*
 * Lets input scripts drive the menus by name and records what the screen shows. CurrentUiState
 * takes a snapshot of scene, view, dialogs and popups, and Tappables lists the controls that can
 * be pressed in the topmost layer. Poll answers "tap" and "wait-view" from these two, returning
 * Waiting until the screen settles or the time runs out. When a dump file is set, Dump uses the
 * same two at the end of each frame and writes a line when the screen has changed.
 */
#include "ui/UiScript.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "battle_ui/TutorialScene.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Controls.h"
#include "platform/ui/Button.h"
#include "ui/DialogManager.h"
#include "ui/GlobalGUI.h"
#include "ui/TapSurface.h"
#include "ui/ViewManager.h"

namespace ink {
namespace {
constexpr double kDefaultWaitSeconds = 30;
constexpr double kTapBusySeconds = 15;

// Gathers usable controls, parent before children and siblings in order; the INDEX of "tap" counts
// in this order. An inactive object cuts off its whole subtree, while a disabled control is only
// left out itself.
void Collect(GameObject* go, std::vector<ui::Selectable*>& out) {
  if (!go || !go->activeInHierarchy()) return;
  for (auto& c : go->components())
    if (auto* s = dynamic_cast<ui::Selectable*>(c.get()); s && !s->destroyed() && s->enabled() && s->IsInteractable())
      out.push_back(s);
  for (Transform* ch : go->transform()->children()) Collect(ch->gameObject(), out);
}

std::vector<TapSurface*> Surfaces(Engine& e) {
  std::vector<TapSurface*> all;
  e.FindObjectsOfType<TapSurface>(all);
  // Highest priority first, so Tappables need only look at the front for an overlay. The stable
  // sort keeps equal priorities in the order they were found.
  std::stable_sort(all.begin(), all.end(), [](TapSurface* a, TapSurface* b) { return a->priority > b->priority; });
  return all;
}

BaseDialog* TopDialog() {
  if (!DialogManager::Exists()) return nullptr;
  BaseDialog* d = DialogManager::CurrentDialog();
  return d && d->isShow ? d : nullptr;
}

std::vector<GameObject*> LivePopups() {
  std::vector<GameObject*> out;
  if (!ViewManager::Exists()) return out;
  ViewManager* vm = ViewManager::I();
  // The order matters: Tappables takes the last entry, so revive goes before lose, and lose before
  // win.
  for (GameObject* p : {vm->PopupWin, vm->PopupLose, vm->PopupRevive})
    if (p && p->activeInHierarchy()) out.push_back(p);
  return out;
}

std::string Names(const std::vector<std::string>& v) {
  std::string s;
  for (auto& n : v) s += (s.empty() ? "" : ", ") + n;
  return s.empty() ? "none" : s;
}

bool ParseSeconds(const std::string& s, double& out) {
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be a number, so "5s" fails because parsing stops at the "s". Writing !(v >
  // 0) also turns away NaN, which v <= 0 would let through. On failure out keeps its old value.
  if (ec != std::errc() || p != s.data() + s.size() || !(v > 0) || v > 24 * 3600) return false;
  out = v;
  return true;
}

bool ParseIndex(const std::string& s, int& out) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Accepts "0" or "2"; "-1", "2x" and numbers too large for an int are refused, and out is left
  // alone.
  if (ec != std::errc() || p != s.data() + s.size() || v < 0) return false;
  out = v;
  return true;
}
}  // namespace

// Gives, for example, "scene Main, view none, dialogs none (changing)"; popups are named only if
// there are some.
std::string UiState::Describe() const {
  std::string s = "scene " + (scene.empty() ? std::string("none") : scene) + ", view " +
                  (view.empty() ? std::string("none") : view) + ", dialogs " + Names(dialogs);
  if (!popups.empty()) s += ", popups " + Names(popups);
  if (busy) s += " (changing)";
  return s;
}

UiState CurrentUiState(Engine& e) {
  UiState st;
  if (Scene* s = e.activeScene()) st.scene = s->name();
  if (ViewManager::Exists()) {
    ViewManager* vm = ViewManager::I();
    // The view is named only once it has walked in; until then it stays empty and a started
    // manager counts as busy.
    if (vm->currentView && vm->walkedIn()) st.view = ViewName(vm->currentView->viewID);
    if (vm->started() && !vm->walkedIn()) st.busy = true;
  }
  if (DialogManager::Exists())
    for (BaseDialog* d : DialogManager::I()->dialogStack)
      if (d && d->isShow) st.dialogs.push_back(DialogName(d->dialogID));
  for (GameObject* p : LivePopups()) st.popups.push_back(p->name());
  // The tutorial fight's prompt, by its step, for scripts to wait on.
  if (TutorialScene* t = e.FindObjectOfType<TutorialScene>(); t && t->prompting())
    st.popups.push_back("TutorialStep" + std::to_string(t->step()));
  for (TapSurface* t : Surfaces(e))
    if (t->priority >= TapSurface::kOverlay) st.popups.push_back(t->gameObject()->name());
  // A loading scene or a cover makes the state busy even if the view beneath has already walked
  // in.
  if (e.isLoadingScene() || (GlobalGUI::Exists() && GlobalGUI::I()->anyCoverShown())) st.busy = true;
  return st;
}

// Goes from the topmost layer down and stops at the first one present, even if it has no usable
// control. A dialog without buttons therefore yields an empty list instead of the controls of the
// view behind it.
std::vector<ui::Selectable*> Tappables(Engine& e) {
  std::vector<ui::Selectable*> out;
  std::vector<TapSurface*> surfaces = Surfaces(e);
  // Overlays, dialogs and popups hide everything below them.
  if (!surfaces.empty() && surfaces.front()->priority >= TapSurface::kOverlay) {
    Collect(surfaces.front()->gameObject(), out);
    return out;
  }
  if (BaseDialog* d = TopDialog()) {
    Collect(d->gameObject(), out);
    return out;
  }
  if (auto popups = LivePopups(); !popups.empty()) {
    Collect(popups.back(), out);
    return out;
  }
  if (ViewManager::Exists()) {
    ViewManager* vm = ViewManager::I();
    if (vm->currentView && vm->walkedIn()) Collect(vm->currentView->gameObject(), out);
  }
  if (!out.empty()) return out;
  // A screen's own controls (the fight's pause button) count when the view offers nothing.
  for (TapSurface* t : surfaces) {
    std::vector<ui::Selectable*> more;
    Collect(t->gameObject(), more);
    // One surface can lie inside another's subtree; without this check its controls would be
    // listed twice and shift the INDEX of "tap".
    for (ui::Selectable* s : more)
      if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  }
  return out;
}

// The name shown in messages and dumps. Tap itself accepts either the action or the object's name.
std::string TapName(ui::Selectable* s) { return s->action.empty() ? s->gameObject()->name() : s->action; }

bool UiScriptHost::Install(Engine& engine, const std::string& dumpFile, std::string& error) {
  auto& controls = input::Controls::Of(engine);
  // Tap and WaitView read args[0] without a check, so NAME has to stay a required argument of both
  // commands.
  controls.script().AddCommand({"tap", 1, 2, true, "tap NAME [INDEX]"});
  controls.script().AddCommand({"wait-view", 1, 2, true, "wait-view NAME [SECONDS]"});
  UiScriptHost& host = engine.Service<UiScriptHost>();
  controls.SetScriptHost(&host);
  if (!dumpFile.empty()) {
    // Opening with trunc empties the file and shows at once whether it can be written; Dump later
    // appends to it.
    std::ofstream out(dumpFile, std::ios::trunc);
    if (!out) {
      error = "cannot write the UI dump " + dumpFile;
      return false;
    }
    host.dumpFile_ = dumpFile;
    // The hook holds a reference to the host, so the service must live as long as the hook can
    // run.
    engine.AddHook(FramePhase::EndOfFrame, [&host] { host.Dump(); });
  }
  return true;
}

// Both commands may need several frames, so they are handled in Poll and running one at once is an
// error.
bool UiScriptHost::Run(const input::ScriptCommand& c, std::string& error) {
  error = c.Where() + "\"" + c.name + "\" is not a command that runs at once";
  return false;
}

input::ScriptHost::WaitResult UiScriptHost::Poll(const input::ScriptCommand& c, int64_t framesWaited,
                                                 std::string& error) {
  if (c.name == "tap") return Tap(c, framesWaited, error);
  if (c.name == "wait-view") return WaitView(c, framesWaited, error);
  error = c.Where() + "unknown command \"" + c.name + "\"";
  return WaitResult::Failed;
}

input::ScriptHost::WaitResult UiScriptHost::Tap(const input::ScriptCommand& c, int64_t framesWaited,
                                                std::string& error) {
  const std::string& name = c.args[0];
  int index = 0;
  if (c.args.size() > 1 && !ParseIndex(c.args[1], index)) {
    error = c.Where() + "tap " + name + ": the index must be a whole number from 0, got \"" + c.args[1] + "\"";
    return WaitResult::Failed;
  }
  const UiState st = CurrentUiState(engine_);
  if (st.busy) {
    // Time is counted in frames times the fixed step, not by the clock, so a slow machine gets as
    // many frames as a fast one. With a step of 1/60 s, 15 s would be 900 frames.
    if (static_cast<double>(framesWaited) * Time::kFixedStep < kTapBusySeconds) return WaitResult::Waiting;
    error = c.Where() + "tap " + name + ": the screen was still changing after " +
            std::to_string(static_cast<int>(kTapBusySeconds)) + " s (" + st.Describe() + ")";
    return WaitResult::Failed;
  }
  std::vector<ui::Selectable*> all = Tappables(engine_);
  std::vector<ui::Selectable*> hits;
  for (ui::Selectable* s : all)
    if (s->gameObject()->name() == name || s->action == name) hits.push_back(s);
  // Once the screen is settled a missing target fails at once, without waiting. With two matches,
  // indexes 0 and 1 work and 2 reports "only 2 of them". The message lists what could be tapped
  // instead.
  if (static_cast<size_t>(index) >= hits.size()) {
    std::vector<std::string> names;
    for (ui::Selectable* s : all) names.push_back(TapName(s));
    error = c.Where() + "tap " + name + (c.args.size() > 1 ? " " + c.args[1] : "") + ": " +
            (hits.empty() ? "nothing tappable by that name" : "only " + std::to_string(hits.size()) + " of them") +
            " on " + st.Describe() + "; tappable: " + Names(names);
    return WaitResult::Failed;
  }
  ui::Selectable* target = hits[static_cast<size_t>(index)];
  // Logged before Submit, since the control's action may change the screen that the message
  // describes.
  log::Info("script: tap {} ({} on {})", name, target->gameObject()->name(), st.view.empty() ? st.scene : st.view);
  target->Submit();
  return WaitResult::Done;
}

input::ScriptHost::WaitResult UiScriptHost::WaitView(const input::ScriptCommand& c, int64_t framesWaited,
                                                     std::string& error) {
  const std::string& name = c.args[0];
  double seconds = kDefaultWaitSeconds;
  if (c.args.size() > 1 && !ParseSeconds(c.args[1], seconds)) {
    error = c.Where() + "wait-view " + name + ": SECONDS must be a number above 0, got \"" + c.args[1] + "\"";
    return WaitResult::Failed;
  }
  const UiState st = CurrentUiState(engine_);
  // NAME may be a view, a scene, a shown dialog or a popup; tutorial steps count as popups, such
  // as "TutorialStep2".
  const bool shown = st.view == name || st.scene == name ||
                     std::find(st.dialogs.begin(), st.dialogs.end(), name) != st.dialogs.end() ||
                     std::find(st.popups.begin(), st.popups.end(), name) != st.popups.end();
  // Checked before the time limit, so a screen that appears on the very last poll still succeeds.
  // A match under a cover keeps waiting until the cover is gone.
  if (shown && !st.busy) {
    log::Info("script: {} is shown (frame {})", name, engine_.time().frameCount);
    return WaitResult::Done;
  }
  if (static_cast<double>(framesWaited) * Time::kFixedStep < seconds) return WaitResult::Waiting;
  error = c.Where() + "wait-view " + name + ": not shown after " + fmt::format("{:g}", seconds) +
          " s; shown instead: " + st.Describe();
  return WaitResult::Failed;
}

void UiScriptHost::Dump() {
  const UiState st = CurrentUiState(engine_);
  // The signature decides whether a line is written: scene "Main" with view "MenuView" and nothing
  // else gives "Main|MenuView||". Busy and the tappable controls are not part of it, so a change
  // in those alone adds no line.
  std::string sig = st.scene + "|" + st.view + "|";
  for (auto& d : st.dialogs) sig += d + ",";
  sig += "|";
  for (auto& p : st.popups) sig += p + ",";
  if (sig == lastDump_) return;
  lastDump_ = sig;
  nlohmann::json j;
  j["frame"] = engine_.time().frameCount;
  j["scene"] = st.scene;
  // No view is written as null, so readers can tell it from a name.
  j["view"] = st.view.empty() ? nlohmann::json(nullptr) : nlohmann::json(st.view);
  j["dialogs"] = st.dialogs;
  j["popups"] = st.popups;
  nlohmann::json names = nlohmann::json::array();
  for (ui::Selectable* s : Tappables(engine_)) names.push_back(TapName(s));
  j["tappable"] = names;
  std::ofstream out(dumpFile_, std::ios::app);
  out << j.dump() << "\n";
  // Flushed before the stream is tested, so that a failed write shows up here and not at closing.
  // Only the first failure is kept.
  out.flush();
  if (!out && dumpError_.empty())
    dumpError_ = "writing the UI dump " + dumpFile_ + " failed: " + std::strerror(errno);
}

// Also true when no dump was asked for, as only a failed write sets dumpError_.
bool UiScriptHost::DumpWritten(std::string& error) const {
  if (dumpError_.empty()) return true;
  error = dumpError_;
  return false;
}

}  // namespace ink
