#include <gtest/gtest.h>

#include "../platform/TestEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/NoticeQueue.h"
#include "ui/NoticeToast.h"

using namespace ink;

namespace {
// Steps until the strip shows text (or gives up after limit frames); returns the frames taken.
int StepUntilShown(Engine& e, NoticeToast& t, const std::string& text, int limit = 600) {
  for (int i = 1; i <= limit; ++i) {
    e.Step();
    if (t.showing() && t.text() == text) return i;
  }
  return -1;
}
constexpr int kFramesPerNotice =
    static_cast<int>((NoticeToast::kHoldSeconds + 2 * NoticeToast::kFadeSeconds) * 60) + 2;
}  // namespace

TEST(NoticeToast, ShowsOverSceneChangesOnRealTimeThenGoes) {
  Engine e(test::TestConfig());
  e.RegisterScene(2, "Menu", [](Engine& en, Scene&) { en.CreateObject("menu-root"); });
  e.RegisterScene(3, "Battle", [](Engine& en, Scene&) { en.CreateObject("battle-root"); });
  e.LoadSceneNow(2);
  NoticeToast::Show("The damaged store was kept aside");
  NoticeToast* toast = NoticeToast::Install(e);
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(NoticeToast::Install(e), toast) << "one strip per engine";
  ASSERT_GT(StepUntilShown(e, *toast, "The damaged store was kept aside"), 0);

  // A scene change and a paused game do not cut it short.
  e.LoadSceneNow(3);
  e.time().timeScale = 0;
  ASSERT_EQ(NoticeToast::Install(e), toast) << "the strip must survive the scene load";
  for (int i = 0; i < 30; ++i) e.Step();
  EXPECT_TRUE(toast->showing());
  EXPECT_FLOAT_EQ(toast->alpha(), 1.0f);
  for (int i = 0; i < kFramesPerNotice; ++i) e.Step();
  EXPECT_FALSE(toast->showing());
  EXPECT_EQ(toast->alpha(), 0.0f);
}

TEST(NoticeToast, NoticesFromBelowTheUiComeOneAfterAnotherOnce) {
  Engine e(test::TestConfig());
  std::string logged;
  log::SetCapture(&logged);
  NoticeToast* toast = NoticeToast::Install(e);
  ASSERT_NE(toast, nullptr);
  PostNotice("first");
  PostNotice("second");
  PostNotice("second");  // the same text waiting twice shows once
  log::SetCapture(nullptr);
  EXPECT_NE(logged.find("notice: first"), std::string::npos) << logged;
  ASSERT_GT(StepUntilShown(e, *toast, "first"), 0);
  // The one waiting shortens the first to about a second.
  int frames = StepUntilShown(e, *toast, "second");
  ASSERT_GT(frames, 0);
  EXPECT_LT(frames, kFramesPerNotice);
  for (int i = 0; i < kFramesPerNotice; ++i) e.Step();
  EXPECT_FALSE(toast->showing()) << "shown again: " << toast->text();
  EXPECT_EQ(Notices(e).pending(), 0u);
}
