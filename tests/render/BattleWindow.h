#pragma once
// An arcade battle (Kestrel, or another hero, against an opponent on an arena) built in a
// fresh engine, plus a real window to draw it into.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scenes/BattleScene.h"
#include "battle/GameManager.h"
#include "battle/SceneIndex.h"
#include "data/ConfigDataManager.h"
#include "data/ContentResources.h"
#include "platform/core/Engine.h"
#include "platform/sdl/SdlWindow.h"

namespace ink::test {

// Loads the tables and the battle scene; false (with a test failure) when content is broken.
inline bool StartArcadeBattle(Engine& e, int opponent, int hero = 0, int map = 0) {
  AssetErrors errors;
  bool ok = ConfigDataManager::LoadAll(ContentResources(e), errors);
  EXPECT_TRUE(ok) << errors.Join();
  if (!ok) return false;
  RegisterBattleScene(e);
  GameManager* gm = GameManager::I();
  gm->gameMode = GameMode::ARCADE;
  gm->SetPlayer(hero);
  gm->npc = opponent;
  gm->map = map;
  e.LoadSceneNow(SceneIndex::Battle);
  return true;
}

inline std::unique_ptr<sdl::SdlWindow> OpenTestWindow(const std::string& title) {
  std::string error;
  sdl::WindowOptions wo;
  wo.title = title;
  auto window = sdl::SdlWindow::Open(wo, &error);
  EXPECT_NE(window, nullptr) << error;
  return window;
}

}  // namespace ink::test
