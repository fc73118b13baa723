#pragma once
// A fresh engine with the real tables, templates and content, and helpers to
// build the real battle scene and step through it.
#include <gtest/gtest.h>

#include "scenes/BattleScene.h"
#include "battle/BattleEvents.h"
#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle/SceneIndex.h"
#include "platform/settings/SettingsStore.h"
#include "battle/npc/NpcControl.h"
#include "battle/player/PlayerControl.h"
#include "data/ConfigDataManager.h"
#include "data/ContentResources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/TestEngine.h"

namespace ink::test {

// A state with an id and no behaviour, to put a fighter in a given StateID.
class ProbeState final : public BasicState {
 public:
  explicit ProbeState(StateID id) : BasicState(id) {}
  const char* ClassName() const override { return "Probe"; }
};

// Takes every revive offer, as the revive popup does, and counts them; the
// test answers with battle->Reborn() or DeclineRevive().
struct ReviveTaker : BattleListener {
  int offers = 0;
  bool OnReviveOffered(const ReviveOffer&) override { return ++offers, true; }
};

class BattleTest : public ::testing::Test {
 public:
  explicit BattleTest(uint64_t seed = 4242) : engine(TestConfig(seed)) {
    log::SetCapture(&logText);
    AssetErrors errors;
    EXPECT_TRUE(ConfigDataManager::LoadAll(ContentResources(engine), errors)) << errors.Join();
    RegisterBattleScene(engine);
    gm = GameManager::I();
    gm->gameMode = GameMode::ARCADE;
  }
  ~BattleTest() override { log::SetCapture(nullptr); }

  // Loads the battle scene and runs its first frame, in which the driver builds everything.
  InGameManager* StartBattle(int hero = 0, int npc = 0, int map = 0) {
    gm->SetPlayer(hero);
    gm->npc = npc;
    gm->map = map;
    engine.LoadSceneNow(SceneIndex::Battle);
    engine.Step();
    battle = InGameManager::Find();
    EXPECT_NE(battle, nullptr);
    EXPECT_FALSE(battle->buildFailed()) << logText;
    return battle;
  }
  PlayerControl* player() const { return battle->Player(); }
  NpcControl* npc() const { return battle->NPC(); }

  // Steps until pred holds; false after maxFrames.
  template <class P> bool StepUntil(P pred, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      engine.Step();
    }
    return pred();
  }
  int64_t frame() const { return engine.time().frameCount; }

  std::string logText;
  Engine engine;
  GameManager* gm = nullptr;
  InGameManager* battle = nullptr;
};

}  // namespace ink::test
