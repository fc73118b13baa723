// The fight sits below its presentation: nothing under src/battle/ includes
// the HUD (battle_ui/), the menus (ui/) or the scene wiring (scenes/). It
// announces through BattleEvents instead; this keeps it so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(FightLayer, TheFightIncludesNothingOfItsPresentation) {
  const fs::path battle = fs::path(INKSTRIKE_CONTENT_DIR).parent_path() / "src" / "battle";
  ASSERT_TRUE(fs::is_directory(battle)) << battle;
  const std::regex include(R"(^\s*#\s*include\s*"(battle_ui|ui|scenes)/[^"]*")");
  std::vector<std::string> found;
  for (const auto& e : fs::recursive_directory_iterator(battle)) {
    if (!e.is_regular_file()) continue;
    const auto ext = e.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(e.path());
    int n = 0;
    for (std::string line; std::getline(in, line);) {
      ++n;
      if (std::regex_search(line, include))
        found.push_back(fs::relative(e.path(), battle).string() + ":" + std::to_string(n) + ": " + line);
    }
  }
  std::string all;
  for (const auto& f : found) all += f + "\n";
  EXPECT_TRUE(found.empty()) << "announce through BattleEvents instead:\n" << all;
}
