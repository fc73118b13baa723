// The stored profile: its checksum, its exact XML form, and what happens to a
// stored profile that was edited or damaged.
#include <gtest/gtest.h>

#include "../../platform/TempDir.h"
#include "../../services/ClockTestSupport.h"
#include "data/profile/CurrentUser.h"
#include "data/profile/ProfileAssistant.h"
#include "data/profile/UserUtils.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/sqlite/SqliteSettingsStore.h"
#include "platform/xml/XmlElement.h"

using namespace ink;

namespace {

// The expected sums fit one rule: for each UTF-16 unit add (unit + 1) * position counted from 1 *
// (previous unit + 1), the last factor being 1 at the start. So "ab" gives 98 + 99 * 2 * 98 =
// 19502. A changed rule would make profiles that are already stored count as edited.
TEST(ProfileChecksum, KnownTexts) {
  struct Case {
    std::string text;
    const char* sum;
  };
  // The 600 letters give 123 + 123 * 123 * (2 + ... + 600) = 2727743694, above the signed 32-bit
  // limit, so the running sum is wider than the products, which wrap at 32 bits. In the last case
  // the third product, 46341 * 3 * 46341, wraps to -2147469749 and pulls the total below zero.
  const Case cases[] = {
      {"ab", "19502"},
      {"", "0"},
      {std::string(600, 'z'), "2727743694"},
      {"\xC3\xA9", "234"},                           // one code unit beyond ASCII
      {"\xF0\x9F\x98\x80", "1997410490"},            // a surrogate pair: two units
      {"\xEF\xBF\xBF\xEF\xBF\xBF", "65536"},         // 65536 * 2 * 65536 wraps to 0
      {"\xEB\x94\x84\xEB\x94\x84\xEB\x94\x84", "-2147414142"},  // products wrap to negative
  };
  for (const auto& c : cases) EXPECT_EQ(UserUtils::Checksum(c.text), c.sum) << c.text.size() << " bytes";
}

// GoogleTest builds a new fixture for each test, so no test sees another's engine, and the clock
// is already running when the test body starts.
struct ProfileStore : ::testing::Test {
  test::ClockedEngine e;
  SettingsStore& store() { return Settings(e.engine); }
  void SetUp() override { e.StartClock(); }
};

// The whole text is compared, so a moved element, a renamed tag or a different escape fails here.
// A timer without an expiry still writes its element, just without a time attribute.
TEST_F(ProfileStore, StoredFormHasTheAttributeAndElementOrder) {
  auto user = std::make_shared<CurrentUser>(e.engine);
  user->lastSave = DateTime(638460000000000000);
  user->userID = "u-7";
  // The ampersand and the quotes need escaping; written raw they would make the name attribute
  // malformed.
  user->name = "Ink & \"Co\"";
  user->_freeGemSchedule->ExpiredTime = DateTime(638461000000000000);
  user->_OnedaySchedule->ExpiredTime = DateTime(638462000000000000);
  const std::string text = xml::ToText(user->Serialize());
  // The device id is spliced in from the object because the test does not set it.
  const std::string expected = "<user lastSave=\"638460000000000000\" id=\"u-7\" device=\"" + user->hardwareID +
                               "\" name=\"Ink &amp; &quot;Co&quot;\">"
                               "<onlineReward_Element/>"
                               "<freeCoinScheduleElement/>"
                               "<freeCoinVideoScheduleElement/>"
                               "<freeGemScheduleElement time=\"638461000000000000\"/>"
                               "<freeGemVideoScheduleElement/>"
                               "<commonChestScheduleElement/>"
                               "<epicChestScheduleElement/>"
                               "<FreeSpinVideoScheduleElement/>"
                               "<OnedayScheduleElement time=\"638462000000000000\"/>"
                               "</user>";
  EXPECT_EQ(text, expected);

  // Without lastSave the attribute is left out, and "id" comes first.
  user->lastSave.reset();
  // Searching backwards from position 0 can match at the very start alone, so this is a prefix
  // test.
  EXPECT_EQ(xml::ToText(user->Serialize()).rfind("<user id=\"u-7\" device=", 0), 0u);
}

TEST_F(ProfileStore, WrittenTextCarriesItsChecksumAndReadsBack) {
  auto user = std::make_shared<CurrentUser>(e.engine);
  user->lastSave = DateTime(638460000000000000);
  user->name = "Rin";
  user->_EpicChestSchedule->ExpiredTime = test::kTestStart + std::chrono::hours(20);
  UserUtils::WriteProfileOnDevice(e.engine, *user);
  const std::string text = store().GetString(UserUtils::kProfileKey);
  // The checksum covers the text exactly as stored, so code that changes one of the two keys must
  // write the other as well.
  EXPECT_EQ(store().GetString(UserUtils::kChecksumKey), UserUtils::Checksum(text));

  auto back = UserUtils::ReadProfileFromDevice(e.engine);
  EXPECT_EQ(back->name, "Rin");
  EXPECT_EQ(back->hardwareID, user->hardwareID);
  ASSERT_TRUE(back->lastSave);
  EXPECT_EQ(back->lastSave->ticks, 638460000000000000);
  ASSERT_TRUE(back->_EpicChestSchedule->ExpiredTime);
  EXPECT_EQ(*back->_EpicChestSchedule->ExpiredTime, test::kTestStart + std::chrono::hours(20));
  // A timer that was not set has to stay empty, not come back with a zero time.
  EXPECT_FALSE(back->_CommonChestSchedule->ExpiredTime);
  EXPECT_TRUE(back->CompareTo(*user));
  // lastSave survives the next save too.
  UserUtils::WriteProfileOnDevice(e.engine, *back);
  // Equal text shows that saving neither stamps a new lastSave nor loses anything that reading
  // restored.
  EXPECT_EQ(store().GetString(UserUtils::kProfileKey), text);
}

TEST_F(ProfileStore, TimerWithoutExpiryWritesNoTimeAndReadsBackWithout) {
  CommonChestSchedule t;
  xml::XmlElement el("commonChestScheduleElement");
  t.Serialize(el);
  EXPECT_TRUE(el.attributes().empty());
  // Set first so that reading has something to clear; a Deserialize that skipped a missing
  // attribute would leave this time behind.
  t.ExpiredTime = test::kTestStart;
  t.Deserialize(el);
  EXPECT_FALSE(t.ExpiredTime);

  // The map form says the same with an empty value, and reads a real number truncated.
  EXPECT_TRUE(t.Serialize()["time"].is_null());
  // Doubles of this size are 128 apart and this number is a multiple of 128, so it is held exactly
  // and can be compared with the integer tick count.
  t.Deserialize(nlohmann::json{{"time", 638460000000000000.0}});
  ASSERT_TRUE(t.ExpiredTime);
  EXPECT_EQ(t.ExpiredTime->ticks, 638460000000000000);
  t.Deserialize(nlohmann::json{{"time", nullptr}});
  EXPECT_FALSE(t.ExpiredTime);
}

// One bad timer must not spoil the rest: "12ab" is refused and logged, not read as 12, the missing
// one-day element leaves its timer empty, and the epic chest time is still read.
TEST_F(ProfileStore, MissingTimerElementsAndBadTimesLeaveTimersWithoutExpiry) {
  auto root = xml::Parse(
      "<user id=\"\" device=\"d\" name=\"\"><freeCoinScheduleElement time=\"12ab\"/>"
      "<epicChestScheduleElement time=\"638461000000000000\"/></user>");
  ASSERT_TRUE(root);
  std::string logged;
  // The capture points at a local string, so it has to be cleared with nullptr before that string
  // goes out of scope.
  log::SetCapture(&logged);
  auto user = CurrentUser::Deserialize(e.engine, *root);
  log::SetCapture(nullptr);
  EXPECT_FALSE(user->_freeCoinSchedule->ExpiredTime);
  EXPECT_FALSE(user->_OnedaySchedule->ExpiredTime);
  ASSERT_TRUE(user->_EpicChestSchedule->ExpiredTime);
  EXPECT_NE(logged.find("FreeCoinSchedule"), std::string::npos) << logged;
}

TEST_F(ProfileStore, OneCharacterEditGivesAFreshProfileAndKeepsTheOldTextAside) {
  auto user = std::make_shared<CurrentUser>(e.engine);
  user->name = "Rin";
  user->_freeGemVideoSchedule->ExpiredTime = test::kTestStart + std::chrono::hours(2);
  UserUtils::WriteProfileOnDevice(e.engine, *user);
  std::string text = store().GetString(UserUtils::kProfileKey);
  text[text.find("Rin")] = 'P';  // "Pin"
  // Only the text is stored again. The checksum still belongs to "Rin", and that mismatch is what
  // Load has to notice.
  store().SetString(UserUtils::kProfileKey, text);

  std::string logged;
  log::SetCapture(&logged);
  ProfileAssistant::Of(e.engine).Load();
  log::SetCapture(nullptr);
  // Fetched after Load, so that the checks look at the profile Load put in place.
  CurrentUser& fresh = e.user();
  EXPECT_EQ(fresh.name, "");
  EXPECT_FALSE(fresh._freeGemVideoSchedule->ExpiredTime);
  // The backup key ends in the test clock's time, 2026-03-14 10:00:00, which makes it predictable
  // here.
  const std::string stamp = "20260314-100000";
  EXPECT_EQ(store().GetString(std::string(UserUtils::kBackupKeyPrefix) + stamp), text);
  EXPECT_NE(logged.find("does not match its checksum"), std::string::npos) << logged;
  EXPECT_NE(logged.find(UserUtils::kBackupKeyPrefix + stamp), std::string::npos) << logged;
  // The fresh profile has been written over the edited one, with a matching checksum.
  const std::string now = store().GetString(UserUtils::kProfileKey);
  EXPECT_NE(now, text);
  EXPECT_EQ(store().GetString(UserUtils::kChecksumKey), UserUtils::Checksum(now));
}

TEST_F(ProfileStore, UnparseableOrForeignTextWithAValidChecksumIsKeptAside) {
  for (const std::string& text : {std::string("<user id=\"\" device=\"d\""), std::string("<profile/>"),
                                 std::string("not xml at all")}) {
    store().SetString(UserUtils::kProfileKey, text);
    // A matching checksum takes these texts past the edit check, so the later steps must refuse
    // them: two are not well-formed XML, and the third parses but has the wrong root element.
    store().SetString(UserUtils::kChecksumKey, UserUtils::Checksum(text));
    std::string logged;
    log::SetCapture(&logged);
    auto user = UserUtils::ReadProfileFromDevice(e.engine);
    log::SetCapture(nullptr);
    EXPECT_EQ(user->name, "") << text;
    // The clock stands still between passes, so they share one backup key and the newest text
    // replaces the one before.
    EXPECT_EQ(store().GetString(std::string(UserUtils::kBackupKeyPrefix) + "20260314-100000"), text);
    EXPECT_NE(logged.find("error: profile"), std::string::npos) << logged;
  }
}

TEST_F(ProfileStore, MissingChecksumGivesAFreshProfile) {
  auto user = std::make_shared<CurrentUser>(e.engine);
  user->name = "Rin";
  UserUtils::WriteProfileOnDevice(e.engine, *user);
  // The profile text itself stays intact; a missing checksum alone is enough to reject it.
  store().DeleteKey(UserUtils::kChecksumKey);
  std::string logged;
  log::SetCapture(&logged);
  EXPECT_EQ(UserUtils::ReadProfileFromDevice(e.engine)->name, "");
  log::SetCapture(nullptr);
  EXPECT_NE(logged.find("has no checksum"), std::string::npos) << logged;
}

TEST_F(ProfileStore, ClearDataRemovesTheStoredProfile) {
  // Resetting a timer stores the profile without a separate save call, which the next check
  // confirms.
  e.user()._CommonChestSchedule->OnResetTimer();
  ASSERT_TRUE(store().HasKey(UserUtils::kProfileKey));
  ProfileAssistant::Of(e.engine).ClearData();
  EXPECT_FALSE(e.user()._CommonChestSchedule->IsCounDown());
  // The fresh profile is written again as its timers register; the old expiry is gone from it.
  auto back = UserUtils::ReadProfileFromDevice(e.engine);
  EXPECT_FALSE(back->_CommonChestSchedule->ExpiredTime);
}

TEST(ProfileDisk, TimersSurviveAReopenedStore) {
  test::TempDir dir;
  // Declared outside the block because the first engine and its user are gone when the value is
  // compared.
  DateTime expiry;
  {
    test::ClockedEngine e;
    // Installed before the clock starts, so that what the start reads or writes already goes
    // through the store on disk.
    ASSERT_TRUE(InstallSqliteSettings(e.engine, dir.path()));
    e.StartClock();
    e.user()._CommonChestSchedule->OnResetTimer();
    expiry = *e.user()._CommonChestSchedule->ExpiredTime;
  }
  // Ten minutes later the timer must still be running towards the old expiry, not have started
  // over from the new time.
  test::ClockedEngine e(test::kTestStart + std::chrono::minutes(10));
  ASSERT_TRUE(InstallSqliteSettings(e.engine, dir.path()));
  e.StartClock();
  ASSERT_TRUE(e.user()._CommonChestSchedule->ExpiredTime);
  EXPECT_EQ(*e.user()._CommonChestSchedule->ExpiredTime, expiry);
  EXPECT_TRUE(e.user()._CommonChestSchedule->IsCounDown());
}

}  // namespace
