// The simple dialogs from their real templates: button order (click sound,
// hide, then the callback), option listeners on reuse, and the rating stars.
#include <gtest/gtest.h>

#include "../platform/TestEngine.h"
#include "data/save/DataManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "ui/DialogManager.h"
#include "ui/dialogs/SimpleDialogs.h"

using namespace ink;

namespace {

struct DialogTest : ::testing::Test {
  Engine engine{test::TestConfig()};
  void SetUp() override {
    DialogManager::I();
    engine.RunFrames(3);
  }
  // Buttons are looked up by their path under Content. Null means that the node is missing or
  // carries no Button.
  ui::Button* Button(BaseDialog* d, const char* name) {
    Transform* t = d->transform()->Find(std::string("Content/") + name);
    return t ? t->gameObject()->GetComponent<ui::Button>() : nullptr;
  }
  // "?" stands for a button without a Label child, so it cannot pass for an empty caption.
  std::string Label(BaseDialog* d, const char* button) {
    Transform* t = d->transform()->Find(std::string("Content/") + button + "/Label");
    return t ? t->gameObject()->GetComponent<ui::Text>()->text : "?";
  }
  AudioManager* audio() { return AudioManager::I(); }
};

// What a callback saw when it ran.
struct Seen {
  int runs = 0;
  // This and the stack size below start at values the checks reject, so a callback that never ran
  // cannot look like a correct one.
  bool dialogShown = true;
  size_t stack = 99;
  MenuSoundIndex sound = MenuSoundIndex::None;
  int soundsBefore = 0;
};

// The params, callbacks included, are built before Show returns the dialog. The pointer is
// therefore taken by reference and read only when the callback runs; both s and d must outlive it.
std::function<void()> Record(Seen& s, BaseDialog*& d) {
  return [&s, &d] {
    ++s.runs;
    s.dialogShown = d->isShow;
    s.stack = DialogManager::I()->dialogStack.size();
    s.sound = AudioManager::I()->lastSound;
    s.soundsBefore = AudioManager::I()->soundsPlayed;
  };
}

}  // namespace

TEST_F(DialogTest, YesNoButtonsClickHideThenRun) {
  // A new showing for each button, with separate records for yes and no, so a click that ran both
  // callbacks or the wrong one is caught.
  for (const char* which : {"BtnYes", "BtnNo"}) {
    Seen yes, no;
    BaseDialog* d = nullptr;
    auto p = std::make_shared<YesNoDialogParams>();
    p->msg = "Spend 50 gems?";
    p->OnYesOption = Record(yes, d);
    p->OnNoOption = Record(no, d);
    d = DialogManager::Show(DialogIndex::YesNoDialog, p);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->transform()->Find("Content/TXT_MSG")->gameObject()->GetComponent<ui::Text>()->text, p->msg);
    // Counted just before the click. Inside the callback the count must already be one higher,
    // which proves that the sound comes first.
    const int sounds = audio()->soundsPlayed;
    Button(d, which)->Click();
    const Seen& ran = std::string(which) == "BtnYes" ? yes : no;
    const Seen& other = std::string(which) == "BtnYes" ? no : yes;
    EXPECT_EQ(ran.runs, 1) << which;
    EXPECT_EQ(other.runs, 0) << which;
    EXPECT_FALSE(ran.dialogShown) << which << ": hidden before the callback";
    // The dialog has also left the stack by then, so a callback can open another dialog without
    // the old one beneath it.
    EXPECT_EQ(ran.stack, 0u) << which;
    EXPECT_EQ(ran.sound, MenuSoundIndex::CLICK) << which;
    EXPECT_EQ(ran.soundsBefore, sounds + 1) << which << ": the click sounds before the callback";
  }
}

// Listeners added on one showing would still be there on the next, since the dialog is reused.
// Three showings with different callers check that each click runs only what the current params
// carry.
TEST_F(DialogTest, OptionDialogNeverRunsAnEarlierCallersAction) {
  int first = 0, second = 0, back = 0;
  auto a = std::make_shared<MessageWithOptionDialogParams>();
  a->msg = "Not enough coins";
  a->option = "SHOP";
  a->OnOptionButton = [&] { ++first; };
  a->OnBackButton = [&] { ++back; };
  BaseDialog* d1 = DialogManager::Show(DialogIndex::MessageWithOptionDialog, a);
  ASSERT_NE(d1, nullptr);
  EXPECT_EQ(Label(d1, "BtnOption"), "SHOP");
  EXPECT_EQ(Label(d1, "BtnBack"), "OK") << "an empty defaultOption keeps the template's caption";
  Button(d1, "BtnBack")->Click();
  EXPECT_EQ(back, 1);

  // Sets no back action and a caption of its own, so both the leftover action and the leftover
  // text of the first showing would be noticed.
  auto b = std::make_shared<MessageWithOptionDialogParams>();
  b->msg = "Hero locked";
  b->option = "UNLOCK";
  b->defaultOption = "LATER";
  b->OnOptionButton = [&] { ++second; };
  BaseDialog* d2 = DialogManager::Show(DialogIndex::MessageWithOptionDialog, b);
  // The rest depends on this: with a new instance there could be no old listeners, and the checks
  // below would prove nothing.
  ASSERT_EQ(d2, d1) << "the pool hands out the same instance again";
  EXPECT_EQ(Label(d2, "BtnBack"), "LATER");
  Button(d2, "BtnOption")->Click();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(d2->isShow);

  // And a third showing without a back action: the earlier back must not run either.
  auto c = std::make_shared<MessageWithOptionDialogParams>();
  BaseDialog* d3 = DialogManager::Show(DialogIndex::MessageWithOptionDialog, c);
  // With no action given the button must still work; the count stays at the 1 from the first
  // showing.
  Button(d3, "BtnBack")->Click();
  EXPECT_EQ(back, 1);
}

// There is no callback here, so OK has just two effects: one click sound and the dialog hidden.
TEST_F(DialogTest, MessageDialogOkHides) {
  auto p = std::make_shared<MessageDialogParams>();
  p->msg = "Saved";
  BaseDialog* d = DialogManager::Show(DialogIndex::MessageDialog, p);
  ASSERT_NE(d, nullptr);
  const int sounds = audio()->soundsPlayed;
  Button(d, "BtnOk")->Click();
  EXPECT_FALSE(d->isShow);
  EXPECT_EQ(audio()->soundsPlayed, sounds + 1);
}

TEST_F(DialogTest, ExitDialogOkQuitsWithoutTheClickCancelOnlyHides) {
  BaseDialog* d = DialogManager::Show(DialogIndex::ExitGameDialog);
  ASSERT_NE(d, nullptr);
  int sounds = audio()->soundsPlayed;
  Button(d, "BtnNo")->Click();
  EXPECT_FALSE(d->isShow);
  EXPECT_FALSE(engine.quitRequested());
  EXPECT_EQ(audio()->soundsPlayed, sounds + 1);
  d = DialogManager::Show(DialogIndex::ExitGameDialog);
  // Counted anew, because cancelling has just added a click.
  sounds = audio()->soundsPlayed;
  Button(d, "BtnOk")->Click();
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(audio()->soundsPlayed, sounds) << "the exit OK plays no click";
}

TEST_F(DialogTest, RatingThreeStarsThanksFourAndFiveOpenTheStore) {
  std::vector<std::string> opened;
  // The hook is static and holds a reference to a local list, so it is reset at the end of the
  // test, before that list goes away.
  RatingDialog::openStorePage = [&](const std::string& url) { opened.push_back(url); };
  struct Case { int id; bool store; };
  // Ids count from 0: id 2 is the third star and still gets the thanks, id 3 is the fourth and
  // opens the store.
  const Case cases[] = {{0, false}, {1, false}, {2, false}, {3, true}, {4, true}};
  for (const Case& c : cases) {
    opened.clear();
    // Reset on each pass, so a counter of 12 can come only from the store path of this pass, and 0
    // shows that the thanks path leaves it alone.
    DataManager::I()->saveData.ratingCounter = 0;
    auto* d = dynamic_cast<RatingDialog*>(DialogManager::Show(DialogIndex::RatingDialog));
    ASSERT_NE(d, nullptr);
    d->transform()->Find("Content/Star" + std::to_string(c.id))->gameObject()->GetComponent<ui::Button>()->Click();
    EXPECT_EQ(d->starRated, c.id);
    int lit = 0;
    // Adds 1 for each star showing the lit sprite. A tap on id 3 lights stars 0 to 3, so the sum
    // is 4.
    for (ui::Image* s : d->imgStars) lit += s->sprite == d->spriteStar;
    EXPECT_EQ(lit, c.id + 1) << "stars up to the tapped one light";
    Button(d, "BtnYes")->Click();
    EXPECT_FALSE(d->isShow);
    EXPECT_EQ(opened.size(), c.store ? 1u : 0u) << c.id;
    EXPECT_EQ(DataManager::I()->saveData.ratingCounter, c.store ? 12 : 0) << c.id;
    BaseDialog* top = DialogManager::CurrentDialog();
    if (c.store) {
      EXPECT_FALSE(top && top->isShow) << "nothing else is shown";
    } else {
      ASSERT_TRUE(top && top->isShow && top->dialogID == DialogIndex::MessageDialog) << c.id;
      EXPECT_EQ(top->transform()->Find("Content/TXT_MSG")->gameObject()->GetComponent<ui::Text>()->text, "Thanks you!");
      // The thanks message comes up after the rating dialog closes; it is hidden here so that the
      // next pass starts with nothing shown.
      DialogManager::Hide(top);
    }
  }
  RatingDialog::openStorePage = nullptr;
}

// Both http and https pass. Refused are other schemes, an empty text, and web links that hold a
// space, a quote or a backtick, even though their start is right.
TEST(RatingStoreLink, OnlyPlainHttpLinksAreOpened) {
  struct Case { const char* url; bool ok; };
  const Case cases[] = {{"https://example.org/app/inkstrike", true}, {"http://example.org", true},
                        {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
                        {"https://a.org/x y", false}, {"https://a.org/\"$(reboot)\"", false},
                        {"https://a.org/`id`", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(RatingDialog::SafeUrl(c.url), c.ok) << c.url;
}
