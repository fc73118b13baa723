// `make install` and `make uninstall` into a scratch prefix: the installed game
// finds its content from any folder, and uninstalling takes everything away.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/TempDir.h"

namespace fs = std::filesystem;

namespace {
int Shell(const std::string& cmd, std::string& out) {
  out.clear();
  // The redirection is added at the end, so in a chain such as "cd / && env ..." it applies to the
  // last command.
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  // Output is read to its end before pclose waits, since a command facing a full pipe could not
  // finish. A command ended by a signal gives -1, like one that could not be started.
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(Install, TheInstalledGameRunsFromAnyFolderAndUninstallRemovesIt) {
  ink::test::TempDir dir;
  const std::string prefix = dir / "prefix";
  std::string out;
  ASSERT_EQ(
      Shell(std::string("'") + INKSTRIKE_CMAKE + "' --install '" + INKSTRIKE_BUILD_DIR + "' --prefix '" + prefix + "'",
            out),
      0)
      << out;
  for (const char* f :
       {"bin/inkstrike", "share/inkstrike/content/roster.json", "share/inkstrike/content/UI/MenuView.json",
        "share/applications/inkstrike.desktop", "share/icons/hicolor/scalable/apps/inkstrike.svg"})
    EXPECT_TRUE(fs::exists(fs::path(prefix) / f)) << f;
  // From another folder, started through PATH as a desktop would: no source tree to fall back on.
  dir.Write("script.txt", "1 wait-view MenuView 20\n");
  // The content folder variable is removed and the scratch bin folder comes first in PATH, so the
  // name inkstrike resolves to the installed copy there.
  const std::string run = "cd / && env -u INKSTRIKE_CONTENT_DIR PATH='" + prefix +
                          "/bin:/usr/bin:/bin' SDL_AUDIODRIVER=dummy inkstrike --headless --skip-tutorial --data-dir '" +
                          (dir / "data") + "' --input-script '" + (dir / "script.txt") + "'";
  ASSERT_EQ(Shell(run, out), 0) << out;
  // The reported content path must lie under the scratch prefix, which shows that the installed
  // files were used.
  EXPECT_NE(out.find("content " + prefix + "/share/inkstrike/content"), std::string::npos) << out;
  EXPECT_NE(out.find("script: MenuView is shown"), std::string::npos) << out;

  // The script learns through PREFIX which installation to remove.
  ASSERT_EQ(Shell("PREFIX='" + prefix + "' bash '" + INKSTRIKE_SOURCE_DIR + "/scripts/uninstall.sh'", out), 0) << out;
  EXPECT_FALSE(fs::exists(fs::path(prefix) / "bin/inkstrike"));
  // The whole content folder must be gone, not just the files checked after installing.
  EXPECT_FALSE(fs::exists(fs::path(prefix) / "share/inkstrike"));
  EXPECT_FALSE(fs::exists(fs::path(prefix) / "share/applications/inkstrike.desktop"));
  EXPECT_FALSE(fs::exists(fs::path(prefix) / "share/icons/hicolor/scalable/apps/inkstrike.svg"));
  EXPECT_NE(Shell("PREFIX=/ bash '" + std::string(INKSTRIKE_SOURCE_DIR) + "/scripts/uninstall.sh'", out), 0)
      << "a prefix of / is refused";
}
