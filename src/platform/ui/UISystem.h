#pragma once
// The UI event system (an engine service): keeps the live canvases and turns
// the frame's pointer events into enter/exit, down/up/click, drag and scroll
// calls on the top-most widget under each pointer. Several pointers are
// tracked at once (mouse and touches). Runs in the EarlyUpdate phase, driven
// by the controls' frame hook, so game updates see this frame's clicks.
//
// Keyboard and gamepad focus: the arrow keys, the d-pad or the left stick move
// the focus to the nearest selectable in that direction among those a pointer
// could reach right now (so an open dialog keeps it inside); Enter, Space or
// pad A submits the focused one. A pointer press hides the focus again.
#include <vector>

#include "platform/input/InputEvents.h"
#include "platform/ui/UIElement.h"

namespace ink {
class Engine;
}

namespace ink::ui {

class UICanvas;
class Selectable;

class UISystem {
 public:
  static constexpr float kDragThreshold = 10;  // canvas units before a press becomes a drag

  // The engine's UI system; installs the frame hook on first use.
  static UISystem& Of(Engine& e);

  void AddCanvas(UICanvas* c);
  void RemoveCanvas(UICanvas* c);
  // Canvases top-most first.
  const std::vector<UICanvas*>& canvases();

  // Handles one frame of events (called by the controls' EarlyUpdate hook).
  void ProcessEvents(const input::InputQueue& queue);
  // The top-most raycast target under p over all canvases, or null.
  GameObject* Raycast(Vector2 p);
  // The element under p that would take a press (what a click would reach).
  UIElement* PressTargetAt(Vector2 p);

  void Forget(UIElement* e);

  // --- Focus ---
  Selectable* focused() const { return focus_; }
  void SetFocus(Selectable* s);
  // The selectables focus can go to now, top-most canvas first, in hierarchy order.
  void FocusCandidates(std::vector<Selectable*>& out);
  // Moves the focus one step along dir (canvas axes, y up); without a focus,
  // focuses the screen's first one. False when nothing could take it.
  bool MoveFocus(Vector2 dir);
  // Submits the focused selectable; a focus that can no longer be reached
  // moves to the screen's first selectable instead. False when nothing happened.
  bool SubmitFocus();
  // Whether the pointer's last press landed on a UI raycast target.
  bool IsPointerOverUI(int pointer) const;

 private:
  struct Pointer {
    int id = 0;
    bool down = false;
    Vector2 pos, pressPos;
    UIElement* hover = nullptr;
    UIElement* press = nullptr;
    UIElement* drag = nullptr;
    bool dragging = false;
    bool overUI = false;
  };
  Pointer& P(int id);
  PointerEvent Ev(const Pointer& p, Vector2 delta = {}) const;
  void Down(Pointer& p, Vector2 pos);
  void Move(Pointer& p, Vector2 pos);
  void Up(Pointer& p, Vector2 pos);
  void Hover(Pointer& p);
  void Scroll(Vector2 pos, float amount);
  template <class Pred> UIElement* Climb(GameObject* from, Pred pred);

  void Navigate(const input::Event& e);
  bool Reachable(Selectable* s);
  Selectable* FirstCandidate(const std::vector<Selectable*>& c) const;

  Selectable* focus_ = nullptr;
  float stickX_ = 0, stickY_ = 0;
  std::vector<UICanvas*> canvases_;
  std::vector<UICanvas*> sorted_;
  std::vector<Pointer> pointers_;
  Vector2 mousePos_{-1, -1};
};

}  // namespace ink::ui
