#pragma once
// SDL events to backend-neutral input events. Private to platform/sdl.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputEvents.h"

namespace ink::sdl {

class SdlInput {
 public:
  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Where pointer positions land: window size in points, drawable size in
  // pixels (they differ on high-DPI screens) and the letterbox in pixels.
  void SetMapping(Vector2 windowPoints, Vector2 pixels, Rect viewport);
  void Handle(const SDL_Event& e, input::InputQueue& q);
  // Releases every held key, button and pointer (focus loss), so nothing sticks.
  void ReleaseAll(input::InputQueue& q);
  void SetReleaseOnFocusLoss(bool on) { releaseOnFocusLoss_ = on; }
  int controllerCount() const { return static_cast<int>(pads_.size()); }
  // Rumbles every connected controller that can; false when none could.
  bool Rumble(float lowFreq, float highFreq, int milliseconds);
  Vector2 ToUi(Vector2 windowPoint) const;

 private:
  struct Pad { SDL_JoystickID id; SDL_GameController* ctl; };
  struct Finger { SDL_TouchID touch; SDL_FingerID finger; int pointer; };
  struct AxisState { std::string name; float value; };
  int PointerFor(SDL_TouchID t, SDL_FingerID f, bool create);
  void OpenPad(int deviceIndex);
  void ClosePad(SDL_JoystickID id);
  void PushKey(input::InputQueue& q, input::EventType t, std::string key, bool repeat = false);

  Vector2 pointsToPixels_{1, 1};
  Vector2 pixels_{1280, 720};
  Rect viewport_{0, 0, 1280, 720};
  std::vector<Pad> pads_;
  std::vector<Finger> fingers_;
  std::vector<std::string> heldKeys_, heldPad_;
  std::vector<AxisState> axes_;
  bool mouseDown_ = false;
  Vector2 mouseUi_;
  bool releaseOnFocusLoss_ = true;
};

}  // namespace ink::sdl
