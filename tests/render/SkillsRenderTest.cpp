// Skills in a real fight in a window: a beam from the hands with its small
// hits, two beams locked in a clash with the push button up and taps pushing
// the player's beam forward, KI blasts cancelling each other and vanishing
// into a beam, and the three ultra skills. Screenshots go to render-out/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "scenes/BattleScene.h"
#include "battle/GameManager.h"
#include "battle/InGameManager.h"
#include "battle/SceneIndex.h"
#include "battle/npc/AIControl.h"
#include "battle/npc/NpcControl.h"
#include "battle/player/PlayerControl.h"
#include "battle/skills/BeamWave.h"
#include "battle/skills/KiBlast.h"
#include "battle/skills/UltraSkills.h"
#include "battle_ui/InGameGUI.h"
#include "data/ConfigDataManager.h"
#include "data/ContentResources.h"
#include "data/GameConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/RenderSystem.h"
#include "platform/input/Controls.h"
#include "platform/pool/PoolManager.h"
#include "platform/pool/SpawnPool.h"
#include "platform/sdl/SdlWindow.h"
#include "services/GameControls.h"
#include "../platform/TestEngine.h"
#include "BattleWindow.h"

using namespace ink;
namespace fs = std::filesystem;

namespace {

std::string OutDir() {
  fs::path dir = fs::path(INKSTRIKE_BINARY).parent_path() / "render-out";
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir.string();
}

template <class P> bool StepUntil(Engine& e, P pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    e.Step();
  }
  return pred();
}

}  // namespace

TEST(SkillsRender, BeamsClashBlastsAndUltras) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
  Engine e(test::TestConfig(91));
  ASSERT_TRUE(test::StartArcadeBattle(e, 3));
  auto window = test::OpenTestWindow("Inkstrike skills render test");
  ASSERT_NE(window, nullptr);
  std::string error;
  auto& render = e.Service<gfx::RenderSystem>();
  auto shoot = [&](const std::string& name) {
    window->BeginFrame();
    render.Render(window->canvas());
    window->EndFrame();
    ASSERT_TRUE(window->SaveScreenshot(OutDir() + "/" + name, &error)) << error;
    window->Present();
  };

  InGameManager* battle = InGameManager::Find();
  ASSERT_NE(battle, nullptr);
  ASSERT_TRUE(StepUntil(e, [&] { return battle->isFighting; }, 900));
  PlayerControl* p1 = battle->Player();
  NpcControl* p2 = battle->NPC();
  auto* ai = p2->GetComponent<AIControl>();
  if (ai) ai->SetEnabled(false);  // the opponent acts only when told to
  for (BaseCharacter* f : {static_cast<BaseCharacter*>(p1), static_cast<BaseCharacter*>(p2)}) {
    f->SetMaxHP(1000000);
    f->SetHP(1000000);
  }
  auto& script = input::Controls::Of(e).script();
  SpawnPool* pool = Pools().GetPool(GameConfig::EFFECT_POOL_NAME);
  auto place = [&] {
    p1->transform()->SetPosition({-90, 0, 0});
    p2->transform()->SetPosition({90, 0, 0});
    p1->ChangeState(p1->idleState.get());
    p2->ChangeState(p2->idleState.get());
    p2->SetEnabled(false);
    pool->DespawnAll();
    e.RunFrames(20);
  };

  // 1. The player's beam: from the hands, small hits, then the final blow.
  place();
  p1->SetKI(p1->maxKI);
  script.Press(e.time().frameCount + 1, controls::BEAM);
  BeamWave* beam = nullptr;
  ASSERT_TRUE(StepUntil(e, [&] {
    std::vector<BeamWave*> all;
    e.FindObjectsOfType(all);
    beam = all.empty() ? nullptr : all[0];
    return beam && beam->hitTime >= 3;
  }, 600));
  shoot("skills_beam_hits.png");
  ASSERT_TRUE(StepUntil(e, [&] { return beam->isEndSkill || !beam->gameObject()->activeInHierarchy(); }, 600));

  // 2. Both fire: the beams meet and lock; the push button comes up; taps push.
  place();
  p1->transform()->SetPosition({-230, 0, 0});
  p2->transform()->SetPosition({230, 0, 0});
  p1->SetKI(p1->maxKI);
  p2->SetKI(p2->maxKI);
  script.Press(e.time().frameCount + 1, controls::BEAM);
  UltimateMoveState* ult = p1->ultimateMoveState.get();
  ASSERT_NE(ult, nullptr);
  // The opponent answers once the player's beam is out, so the two meet half way.
  ASSERT_TRUE(StepUntil(e, [&] { return ult->superSkill != nullptr; }, 900)) << p1->currentState->ClassName() << " " << p1->KI();
  p2->SetEnabled(true);
  p2->ChangeState(p2->ultimateMoveState.get());
  ASSERT_TRUE(StepUntil(e, [&] { return ult->hitUltimateMove; }, 900)) << "the beams never locked";
  e.RunFrames(20);
  InGameGUI* gui = InGameGUI::Exists() ? InGameGUI::I() : nullptr;
  ASSERT_NE(gui, nullptr);
  EXPECT_TRUE(gui->pushBtn && gui->pushBtn->activeSelf()) << "the push button shows during the clash";
  shoot("skills_clash.png");
  auto* mine = dynamic_cast<BeamWave*>(ult->superSkill);
  ASSERT_NE(mine, nullptr);
  const float before = mine->currentDistance;
  for (int i = 0; i < 20; ++i) script.Press(e.time().frameCount + 1 + i * 4, controls::SCREEN_TAB);
  e.RunFrames(80);
  EXPECT_GT(mine->currentDistance, before + 10) << "taps push the player's beam forward";
  shoot("skills_clash_push.png");
  StepUntil(e, [&] { return p1->stateID() != StateID::UltimateMoveStateID && p2->stateID() != StateID::UltimateMoveStateID; }, 900);
  EXPECT_FALSE(gui->pushBtn && gui->pushBtn->activeSelf()) << "the push button goes with the clash";

  // 3. KI blasts: two cancel each other; one vanishes into a beam.
  place();
  p1->SetEnabled(false);
  p2->SetEnabled(false);
  auto fire = [&](const char* path, BaseCharacter* owner, Vector3 at, float rot) {
    GameObject* go = pool->Spawn(path, at, rot);
    if (auto* s = go ? go->GetComponent<BaseSkill>() : nullptr) s->StartSkill(owner);
    return go;
  };
  fire("Skills/KiBlast", p1, {-76, 30, 0}, 0);
  fire("Skills/KiBlast", p2, {76, 30, 0}, 180);
  fire("Skills/KiBlast", p1, {-76, 44, 0}, 0);
  GameObject* npcBeam = fire("Skills/BeamWave", p2, {76, 44, 0}, 180);
  e.RunFrames(7);
  shoot("skills_blasts_meet.png");
  e.RunFrames(4);
  shoot("skills_blasts_cancelled.png");
  pool->Despawn(npcBeam);

  // 4. The ultras, fired by the player.
  struct { const char* path; const char* png; int frames; } ultras[] = {
      {"Skills/UltraSweepBeam", "skills_ultra_sweep.png", 55},
      {"Skills/UltraSphere", "skills_ultra_sphere.png", 70},
      {"Skills/UltraFlurry", "skills_ultra_flurry.png", 40}};
  for (auto& u : ultras) {
    place();
    GameObject* go = fire(u.path, p1, p1->transform()->position() + Vector3{10, 34, 0}, 0);
    ASSERT_NE(go, nullptr) << u.path;
    e.RunFrames(u.frames);
    shoot(u.png);
    pool->Despawn(go);
    e.time().timeScale = 1;
  }
}
