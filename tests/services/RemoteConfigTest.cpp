// Remote values from a file: code defaults until a fetch is activated and for
// every key the file lacks, numbers read the way the callers need them, and a
// broken file leaves the values in use alone.
#include <gtest/gtest.h>

#include "../platform/TempDir.h"
#include "../platform/TestEngine.h"
#include "platform/services/FileRemoteConfig.h"
#include "services/RemoteConfig.h"

using namespace ink;
using RK = RemoteConfig::RemoteKey;
using RV = RemoteConfig::RemoteValue;

namespace {

struct RemoteRig {
  Engine engine{test::TestConfig()};
  test::TempDir dir;
  RemoteConfig& rc = RemoteConfig::I();
  explicit RemoteRig(const std::string& text, bool required = false) {
    if (!text.empty()) dir.Write("remote_config.json", text);
    rc.SetService(std::make_shared<remote::FileRemoteConfig>(engine, dir / "remote_config.json", required));
  }
  void Fetch() {
    const int before = rc.fetchesCompleted();
    rc.FetchDataAsync();
    engine.Step();  // the answer comes at the end of the frame
    ASSERT_EQ(rc.fetchesCompleted(), before + 1);
  }
  int64_t Version() { return rc.GetLongValue(RK::VersionCurrent, RV::VersionCurrent); }
};

}  // namespace

TEST(RemoteConfig, CodeDefaultsUntilAFetchIsActivated) {
  RemoteRig rig(R"({"time_show_inter": 60, "version_current": 9, "rate_popup_free": 5})");
  EXPECT_FALSE(rig.rc.IsInit);
  EXPECT_EQ(rig.rc.TimeShowInter(), 45);
  EXPECT_EQ(rig.Version(), 0);
  rig.rc.FetchDataAsync();
  EXPECT_EQ(rig.rc.TimeShowInter(), 45);  // asked for, not yet answered
  rig.engine.Step();
  EXPECT_TRUE(rig.rc.IsInit);
  EXPECT_EQ(rig.rc.TimeShowInter(), 60);
  EXPECT_EQ(rig.Version(), 9);
  EXPECT_EQ(rig.rc.Rate_Show_Popup(), 5);
}

TEST(RemoteConfig, AKeyTheFileLacksReadsAsTheCodeDefault) {
  for (const char* text : {R"({"version_current": 3})", "", "{}"}) {
    RemoteRig rig(text);
    rig.Fetch();
    EXPECT_TRUE(rig.rc.IsInit) << text;
    EXPECT_EQ(rig.rc.TimeShowInter(), 45) << text;  // not 0: interstitials stay paced
    EXPECT_EQ(rig.rc.Rate_Show_Popup(), 3) << text;
    EXPECT_EQ(rig.rc.GetLongValue(RK::LockUpdate, RV::LockUpdate), 0) << text;
    EXPECT_EQ(rig.rc.GetStringValue("store_url", "fallback"), "fallback") << text;
  }
}

TEST(RemoteConfig, ValuesConvertAsTheCallersNeedThem) {
  RemoteRig rig(R"({"version_current": "7.9", "as_number": 7.9, "negative": -2.7, "lock_update": true,
                   "flag_text": "false", "time_show_inter": "soon", "rate_popup_free": 0, "name": "Ink",
                   "huge": 1e300, "nested": {"a": 1}})");
  rig.Fetch();
  EXPECT_EQ(rig.Version(), 7);  // truncated toward zero, as the version check compares whole builds
  EXPECT_EQ(rig.rc.GetLongValue("as_number", 0), 7);
  EXPECT_EQ(rig.rc.GetLongValue("negative", 0), -2);
  EXPECT_DOUBLE_EQ(rig.rc.GetDoubleValue("version_current", 0), 7.9);
  EXPECT_TRUE(rig.rc.GetBooleanValue(RK::LockUpdate, false));
  EXPECT_FALSE(rig.rc.GetBooleanValue("flag_text", true));
  EXPECT_EQ(rig.rc.TimeShowInter(), 45);  // not a number: the default
  EXPECT_EQ(rig.rc.Rate_Show_Popup(), 3);  // 0 would divide a level number by zero
  EXPECT_EQ(rig.rc.GetStringValue("name", ""), "Ink");
  EXPECT_EQ(rig.rc.GetLongValue("huge", 5), 5);
  EXPECT_EQ(rig.rc.GetLongValue("nested", 5), 5);
}

TEST(RemoteConfig, ABrokenFileKeepsTheValuesInUse) {
  RemoteRig rig(R"({"time_show_inter": 20})");
  rig.Fetch();
  ASSERT_EQ(rig.rc.TimeShowInter(), 20);
  for (const char* broken : {R"({"time_show_inter": 90,)", "[1, 2, 3]", "\xff\xfe"}) {
    rig.dir.Write("remote_config.json", broken);
    rig.Fetch();
    EXPECT_EQ(rig.rc.TimeShowInter(), 20) << broken;
  }
  rig.dir.Write("remote_config.json", R"({"time_show_inter": 30})");
  rig.Fetch();
  EXPECT_EQ(rig.rc.TimeShowInter(), 30);
}

TEST(RemoteConfig, ANamedFileThatIsMissingFailsTheFetchWithoutAService) {
  RemoteRig named("", /*required=*/true);
  named.Fetch();
  EXPECT_TRUE(named.rc.IsInit);
  EXPECT_EQ(named.rc.TimeShowInter(), 45);

  Engine bare{test::TestConfig()};
  RemoteConfig& rc = RemoteConfig::I();
  EXPECT_FALSE(rc.HasService());
  rc.FetchDataAsync();
  EXPECT_TRUE(rc.IsInit);
  EXPECT_EQ(rc.GetLongValue(RK::VersionCurrent, 4), 4);
}
