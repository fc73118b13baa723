// Runs the real game binary the way a user or a script does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunBinary.h"
#include "TempDir.h"

namespace fs = std::filesystem;

using ink::test::Inkstrike;
using ink::test::RunResult;

TEST(Binary, HeadlessRunWritesItsDataFolder) {
  ink::test::TempDir dir;
  const std::string data = dir / "data dir";  // a space must not matter
  // The single quotes keep the path one argument in spite of its space.
  RunResult r = Inkstrike("--headless --frames 600 --seed 5 --data-dir '" + data + "'");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(fs::exists(data + "/settings.db")) << r.output;
  EXPECT_TRUE(fs::exists(data + "/inkstrike.log")) << r.output;
}

// The run must end with code 0, keep the bad file under a new name and tell the user about it.
TEST(Binary, DamagedSettingsFileIsMovedAsideAndTheRunGoesOn) {
  ink::test::TempDir dir;
  dir.Write("settings.db", "this is not a database");
  RunResult r = Inkstrike("--headless --frames 10 --data-dir '" + dir.path() + "'");
  EXPECT_EQ(r.code, 0) << r.output;
  bool movedAside = false;
  // The rest of the new name is not fixed, so the folder is searched by prefix.
  for (auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename().string().starts_with("settings.db.corrupt-")) movedAside = true;
  EXPECT_TRUE(movedAside) << r.output;
  EXPECT_NE(r.output.find("moved it aside"), std::string::npos) << r.output;
}

// One command line that must be refused, and the text its error output has to contain.
struct BadFlag {
  const char* args;
  const char* named;
};
class BinaryBadFlags : public ::testing::TestWithParam<BadFlag> {};

TEST_P(BinaryBadFlags, ExitWithTwoNamingTheProblem) {
  // Besides exit code 2 and the name of the flag, the output must point the user to --help.
  RunResult r = Inkstrike(GetParam().args);
  EXPECT_EQ(r.code, 2) << r.output;
  EXPECT_NE(r.output.find(GetParam().named), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("--help"), std::string::npos) << r.output;
}

// The first row is a flag that does not exist. The others are listed in the help but carry an
// unacceptable value, and the message must name the flag.
INSTANTIATE_TEST_SUITE_P(Flags, BinaryBadFlags,
                         ::testing::Values(BadFlag{"--headless --no-such-flag", "--no-such-flag"},
                                           BadFlag{"--headless --frames many", "--frames"},
                                           BadFlag{"--headless --log-level loud", "--log-level"},
                                           BadFlag{"--headless --fight HERO_1", "--fight"},
                                           BadFlag{"--headless --ads sometimes", "--ads"}));

TEST(Binary, HelpListsTheFlagsAndVersionPrintsIt) {
  RunResult help = Inkstrike("--help");
  EXPECT_EQ(help.code, 0);
  // This list is kept by hand: a new flag is checked only once it is added here.
  for (const char* flag : {"--headless", "--frames", "--seed", "--data-dir", "--content-dir", "--screenshot",
                           "--fight", "--autoplay", "--check-content", "--input-script", "--trace", "--log-level",
                           "--ads", "--no-analytics", "--remote-config",
                           "--version", "--help"})
    EXPECT_NE(help.output.find(flag), std::string::npos) << flag << " missing from:\n" << help.output;
  RunResult version = Inkstrike("--version");
  EXPECT_EQ(version.code, 0);
  // The macro must hold the same version text that the binary was built with, or this fails
  // although the binary works.
  EXPECT_NE(version.output.find(std::string("inkstrike ") + INKSTRIKE_VERSION), std::string::npos) << version.output;
}
