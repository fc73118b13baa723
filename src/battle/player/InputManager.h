#pragma once
// The player's controls sampled once per frame into plain fields the states read.
namespace ink {

class Engine;

class InputManager {
 public:
  explicit InputManager(Engine* engine = nullptr) : engine_(engine) {}
  void UpdateInput();

  float moveX = 0, moveY = 0;
  bool attack = false, charge = false, blockPress = false, blockHold = false;
  bool ki = false, beam = false, ultra = false, teleport = false, screenTab = false;

 private:
  Engine* engine_;
};

}  // namespace ink
