#pragma once
// The player's controls sampled once per frame.
// Stub: every control reads as released; sampling the touch-control kit comes
// with movement and input.
namespace ink {

class InputManager {
 public:
  void UpdateInput() {}
  float moveX = 0, moveY = 0;
  bool attack = false, ki = false, beam = false, ultra = false, teleport = false;
  bool blockPress = false, blockHold = false, charge = false;
};

}  // namespace ink
