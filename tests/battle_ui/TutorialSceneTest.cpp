// The tutorial fight's script on the real battle scene: a control works only
// once its step has unlocked it, and the stick stops the fighter as it locks.
#include <gtest/gtest.h>

#include "../battle/BattleTestSupport.h"
#include "battle/player/InputManager.h"
#include "battle_ui/TutorialScene.h"
#include "platform/core/GameObject.h"
#include "platform/input/Controls.h"
#include "services/GameControls.h"

namespace ink::test {
namespace {

// Feeds the controls from two plain fields that a test changes between frames. While tapAtk stays
// true each contribution taps ATK afresh, so the flag stands for repeated presses rather than one
// long hold.
struct Pad : input::ControlSource {
  float x = 0;
  bool tapAtk = false;
  void Contribute(input::ControlFrame& f) override {
    f.Axis(input::AxisId::Horizontal, x);
    if (tapAtk) f.Tap(controls::ATK);
  }
};

class TutorialSceneTest : public BattleTest {
 protected:
  // The controls take the pad by address, so it must live as long as it is registered. The
  // tutorial flag is set before StartBattle, so the battle already has it when it begins.
  void SetUp() override {
    input::Controls::Of(engine).AddSource(&pad);
    gm->isTutorialBattle = true;
    StartBattle(0, 4);
    tut = engine.CreateObject("TutorialScene")->AddComponent<TutorialScene>();
  }
  // Takes the pad out while it still exists, since it is destroyed with the fixture.
  void TearDown() override {
    input::Controls::Of(engine).RemoveSource(&pad);
    gm->isTutorialBattle = false;
  }
  Pad pad;
  TutorialScene* tut = nullptr;
};

TEST_F(TutorialSceneTest, AnAttackBeforeItsStepDoesNothingAndTheStickReadsZeroOnceLocked) {
  ASSERT_TRUE(StepUntil([&] { return tut->step() == 1; })) << logText;
  EXPECT_TRUE(TutorialScene::isTutorial);
  EXPECT_FALSE(tut->Shows("ATK"));
  pad.tapAtk = true;
  // Both the input flag and the fighter's state are checked after each frame, because an attack
  // that slipped through for one frame could be over by the end of the loop.
  for (int i = 0; i < 30; ++i) {
    engine.Step();
    EXPECT_FALSE(player()->inputCtr->attack);
    EXPECT_NE(player()->stateID(), StateID::AtkComboStateID);
  }
  pad.tapAtk = false;
  EXPECT_EQ(tut->step(), 1) << "the presses did not count towards the strikes";
  pad.x = 1;  // towards the opponent, held past the step
  ASSERT_TRUE(StepUntil([&] { return tut->step() == 2; })) << logText;
  for (int i = 0; i < 5; ++i) engine.Step();
  EXPECT_FALSE(tut->Shows("Horizontal"));
  // The pad still pushes 1 here, so the zero comes from the lock and not from a released stick.
  EXPECT_EQ(player()->inputCtr->moveX, 0);
  EXPECT_TRUE(tut->Shows("ATK"));
}

TEST_F(TutorialSceneTest, PromptsNameTheKeyAndThePadButton) {
  const struct {
    int step;
    const char* text;
  } cases[] = {
      {1, "Walk up to your rival: A/D or the left stick"},
      {2, "Strike three times: J or pad A"},
      {3, "Your rival attacks! Guard with LEFT SHIFT or pad LB"},
      {8, "Unleash your ultra skill: I or pad RT"},
      {9, "Now finish the fight!"},
      {TutorialScene::kFreeFight, ""},
  };
  for (auto& c : cases) EXPECT_EQ(TutorialScene::PromptFor(c.step), c.text) << c.step;
}

}  // namespace
}  // namespace ink::test
