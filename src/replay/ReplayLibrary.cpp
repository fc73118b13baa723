/*
 * Builds the paths of kept replays and writes them, either at the head of a numbered rotation or
 * under a name made from the local time, creating the folder on the first use.
 */
#include "replay/ReplayLibrary.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace ink::replay {

namespace {
fs::path LastPath(const fs::path& dir, int n) {
  return dir / (n == 0 ? std::string("last.inkreplay") : "last." + std::to_string(n) + ".inkreplay");
}
}  // namespace

std::string ReplaysDir(const std::string& dataDir) {
  return (fs::path(dataDir.empty() ? "." : dataDir) / "replays").string();
}

bool KeepAsLast(const std::string& dataDir, const Replay& r, std::string& error) {
  const fs::path dir = ReplaysDir(dataDir);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    error = "cannot make the replays folder " + dir.string() + ": " + ec.message();
    return false;
  }
  // The highest slot is emptied first and the moves then run downwards, so each target name is
  // already free: last.19 goes, last.18 becomes last.19, and at the end last becomes last.1.
  // Running upwards would carry the newest file over all the others.
  fs::remove(LastPath(dir, kKeptLast - 1), ec);
  for (int n = kKeptLast - 2; n >= 0; --n)
    if (fs::exists(LastPath(dir, n), ec)) fs::rename(LastPath(dir, n), LastPath(dir, n + 1), ec);
  return Save(LastPath(dir, 0).string(), r, error);
}

std::string SaveTimestamped(const std::string& dataDir, const Replay& r, std::string& error) {
  const fs::path dir = ReplaysDir(dataDir);
  std::error_code ec;
  fs::create_directories(dir, ec);
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  fs::path path = dir / ("fight-" + std::string(stamp) + ".inkreplay");
  // Two saves within one second share a stamp; the second gets -2 appended, the next -3.
  for (int i = 2; fs::exists(path, ec) && i < 1000; ++i)
    path = dir / ("fight-" + std::string(stamp) + "-" + std::to_string(i) + ".inkreplay");
  if (!Save(path.string(), r, error)) return {};
  return path.string();
}

}  // namespace ink::replay
