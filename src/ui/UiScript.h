#pragma once
// Driving the game's screens from an input script, for end-to-end tests:
//   FRAME tap NAME [INDEX]       press the button or toggle named NAME (its node
//                                name or the operation it runs, "OnStartGame") on
//                                the top overlay, dialog, popup or view (or, under a
//                                view with no buttons, the screen's own controls such
//                                as the fight's pause button); INDEX (from 0)
//                                picks among several. Waits while a view switch,
//                                a cover or a scene load is under way.
//   FRAME wait-view NAME [SECS]  wait until that view, dialog, popup or scene is
//                                shown (default 30 s); running out fails the run.
// Failures end the run with exit code 1 and say what the screen shows instead.
// --dump-ui FILE writes one JSON line whenever the scene, the view or the open
// dialogs change: the frame, the scene, the top view, the dialogs, the popups
// and the tappable names.
#include <string>
#include <vector>

#include "platform/input/InputScript.h"

namespace ink {

class Engine;
namespace ui {
class Selectable;
}

// What the screen shows now.
struct UiState {
  std::string scene;
  std::string view;                  // the current view once it has walked in; empty otherwise
  std::vector<std::string> dialogs;  // open dialogs, bottom first
  std::vector<std::string> popups;   // result popups and overlays shown
  bool busy = false;                 // a switch, a cover or a scene load is under way
  std::string Describe() const;
};

UiState CurrentUiState(Engine& engine);
// What a tap may press now, top-most scope only, in hierarchy order.
std::vector<ui::Selectable*> Tappables(Engine& engine);
// The name a script taps it by: its operation, else its node name.
std::string TapName(ui::Selectable* s);

class UiScriptHost : public input::ScriptHost {
 public:
  explicit UiScriptHost(Engine& engine) : engine_(engine) {}
  // Adds tap and wait-view to the engine's input script and runs them; a
  // non-empty dumpFile starts the UI dump. False (after saying why) when the
  // dump file cannot be written.
  static bool Install(Engine& engine, const std::string& dumpFile, std::string& error);

  bool Run(const input::ScriptCommand& c, std::string& error) override;
  WaitResult Poll(const input::ScriptCommand& c, int64_t framesWaited, std::string& error) override;

 private:
  WaitResult Tap(const input::ScriptCommand& c, int64_t framesWaited, std::string& error);
  WaitResult WaitView(const input::ScriptCommand& c, int64_t framesWaited, std::string& error);
  void Dump();
  Engine& engine_;
  std::string dumpFile_;
  std::string lastDump_;
};

}  // namespace ink
