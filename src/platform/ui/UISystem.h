#pragma once
// The UI event system (an engine service): keeps the live canvases and turns
// the frame's pointer events into enter/exit, down/up/click, drag and scroll
// calls on the top-most widget under each pointer. Several pointers are
// tracked at once (mouse and touches). Runs in the EarlyUpdate phase, driven
// by the controls' frame hook, so game updates see this frame's clicks.
#include <vector>

#include "platform/input/InputEvents.h"
#include "platform/ui/UIElement.h"

namespace ink {
class Engine;
}

namespace ink::ui {

class UICanvas;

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

  std::vector<UICanvas*> canvases_;
  std::vector<UICanvas*> sorted_;
  std::vector<Pointer> pointers_;
  Vector2 mousePos_{-1, -1};
};

}  // namespace ink::ui
