// The guided tour of a screen: armed by its setting, one element lifted above
// the dim per step and put back in its place, closed after the last, never again.
#include <gtest/gtest.h>

#include "../platform/TestEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/settings/SettingsStore.h"
#include "ui/TutorialView1.h"

using namespace ink;

namespace {

// Holds plain pointers to objects made by the engine, so a Screen is usable only as long as that
// engine lives.
struct Screen {
  GameObject* row = nullptr;
  GameObject* overlay = nullptr;
  TutorialView1* tour = nullptr;
  std::vector<GameObject*> items;
};

Screen Build(Engine& e) {
  Screen s;
  s.row = e.CreateObject("Row");
  for (const char* n : {"Play", "Shop", "Chests"}) s.items.push_back(e.CreateObject(n, s.row->transform()));
  s.overlay = e.CreateObject("Tour");
  GameObject* lifted = e.CreateObject("Lifted", s.overlay->transform());
  s.tour = s.overlay->AddComponent<TutorialView1>();
  // Also the key of the setting that arms the tour, which is why the tests write to "MenuView".
  s.tour->viewname = "MenuView";
  s.tour->tfParent = lifted->transform();
  for (GameObject* g : s.items) {
    // The two lists run in step: entry i of each belongs to step i.
    s.tour->tfShowTuts.push_back(g->transform());
    s.tour->objMessages.push_back(e.CreateObject(g->name() + "Msg", s.overlay->transform()));
  }
  return s;
}

TEST(TutorialView1, ShowsStepsZeroOneTwoThenClosesAndPutsEverythingBack) {
  Engine e(test::TestConfig());
  Screen s = Build(e);
  // 1 arms the tour; finishing it moves the setting on to 2.
  Settings(e).SetInt("MenuView", 1);
  ASSERT_TRUE(s.tour->OnShow());
  for (int step = 0; step < 3; ++step) {
    // OnShow has already put up step 0, so only the later steps need a press.
    if (step > 0) s.tour->OnNextTutorial();
    EXPECT_EQ(s.tour->shownStep(), step);
    EXPECT_TRUE(s.tour->isTutorialRunning);
    for (int i = 0; i < 3; ++i) {
      // Exactly one element is lifted at a time. At step 1, Shop sits under tfParent while Play is
      // already back and Chests has not moved.
      EXPECT_EQ(s.items[i]->transform()->parent() == s.tour->tfParent, i == step) << step << " " << i;
      EXPECT_EQ(s.tour->objMessages[i]->activeSelf(), i == step) << step << " " << i;
    }
  }
  s.tour->OnNextTutorial();
  EXPECT_FALSE(s.tour->isTutorialRunning);
  EXPECT_FALSE(s.overlay->activeSelf());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.items[i]->transform()->parent(), s.row->transform());
    // The right parent is not enough: an element appended at the end of the row would change the
    // order on screen.
    EXPECT_EQ(s.items[i]->transform()->GetSiblingIndex(), i) << "back in its own place";
  }
  EXPECT_EQ(Settings(e).GetInt("MenuView", 0), 2);
  EXPECT_FALSE(s.tour->OnShow()) << "done once, never again";
}

TEST(TutorialView1, RunsOnlyWhenItsSettingIsDue) {
  // 0 stands for a setting that was never written, 2 for a finished tour, and 5 for a value past
  // both; none of them may start it.
  for (int stored : {0, 2, 5}) {
    Engine e(test::TestConfig());
    Screen s = Build(e);
    if (stored) Settings(e).SetInt("MenuView", stored);
    EXPECT_FALSE(s.tour->OnShow()) << stored;
    EXPECT_FALSE(s.tour->isTutorialRunning);
    for (GameObject* g : s.items) EXPECT_EQ(g->transform()->parent(), s.row->transform());
  }
}

}  // namespace
