// A number too large for a double made the JSON reader throw an exception
// the loader did not catch (found by template_fuzzer): the game aborted.
#include <gtest/gtest.h>

#include "../platform/TempDir.h"
#include "../platform/TestEngine.h"
#include "platform/resources/ResourceStore.h"

using namespace ink;

TEST(ContentNumberTooLarge, ReportedAsInvalidJsonForAssetsAndTheirBases) {
  test::TempDir dir;
  dir.Write("UI/Huge.json", R"({"name": "H", "position": [1e400, 0]})");
  dir.Write("UI/Child.json", R"({"extends": "UI/Huge", "name": "C"})");
  EngineConfig cfg = test::TestConfig();
  cfg.contentDir = dir.path();
  Engine e(cfg);
  struct Case { const char* path; const char* expect; };
  for (const Case& c : {Case{"UI/Huge", "not valid JSON"}, Case{"UI/Child", "is not valid JSON"}}) {
    AssetErrors errors;
    Resources().ClearCache();
    EXPECT_EQ(Resources().LoadJson(c.path, errors), nullptr) << c.path;
    EXPECT_NE(errors.Join().find(c.expect), std::string::npos) << c.path << ": " << errors.Join();
    AssetErrors errors2;
    EXPECT_EQ(Resources().Instantiate(e, c.path, nullptr, errors2), nullptr) << c.path;
    EXPECT_FALSE(errors2.empty());
  }
}
