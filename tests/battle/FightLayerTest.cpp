// The fight sits below its presentation: nothing under src/battle/ includes
// the HUD (battle_ui/), the menus (ui/) or the scene wiring (scenes/). It
// announces through BattleEvents instead; this keeps it so, and keeps the
// engine (src/platform) from reaching the game by a climbing path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {
const fs::path kSrc = fs::path(INKSTRIKE_CONTENT_DIR).parent_path() / "src";

// "file:line: text" of every include line under dir that matches.
std::string IncludesMatching(const fs::path& dir, const std::regex& include) {
  std::string found;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    const auto ext = e.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(e.path());
    int n = 0;
    for (std::string line; std::getline(in, line);) {
      ++n;
      if (std::regex_search(line, include))
        found += fs::relative(e.path(), dir).string() + ":" + std::to_string(n) + ": " + line + "\n";
    }
  }
  return found;
}
}  // namespace

TEST(FightLayer, TheFightIncludesNothingOfItsPresentation) {
  ASSERT_TRUE(fs::is_directory(kSrc / "battle")) << kSrc;
  const std::string found =
      IncludesMatching(kSrc / "battle", std::regex(R"(^\s*#\s*include\s*"(battle_ui|ui|scenes)/[^"]*")"));
  EXPECT_TRUE(found.empty()) << "announce through BattleEvents instead:\n" << found;
}

// The include roots stop "battle/..." from the engine; a path climbing out of
// src/platform ("../../battle/...") would get round them, so none may climb.
TEST(FightLayer, TheEngineNeitherNamesNorClimbsToAGameFolder) {
  std::string games;
  for (const auto& e : fs::directory_iterator(kSrc))
    if (e.is_directory() && e.path().filename() != "platform" && e.path().filename() != "app")
      games += (games.empty() ? "" : "|") + e.path().filename().string();
  ASSERT_FALSE(games.empty());
  const std::string found = IncludesMatching(
      kSrc / "platform", std::regex(R"(^\s*#\s*include\s*"(\.\./|()" + games + R"()/))"));
  EXPECT_TRUE(found.empty()) << "the engine knows nothing of the game:\n" << found;
}
