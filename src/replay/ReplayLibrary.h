#pragma once
// Where a window keeps its replays: <data dir>/replays/. The last fight is
// last.inkreplay; each new one moves the older ones along (last.1 ... last.19)
// and the oldest beyond that goes. F9 keeps the fight so far under a name of
// its own, fight-YYYYMMDD-HHMMSS.inkreplay, which nothing removes.
#include <string>

#include "replay/ReplayFile.h"

namespace ink::replay {

inline constexpr int kKeptLast = 20;  // last.inkreplay and 19 older ones

std::string ReplaysDir(const std::string& dataDir);
// Writes r as last.inkreplay after moving the older ones along. False, with error, when it cannot.
bool KeepAsLast(const std::string& dataDir, const Replay& r, std::string& error);
// Writes r under a new timestamped name; returns the path, or "" with error.
std::string SaveTimestamped(const std::string& dataDir, const Replay& r, std::string& error);

}  // namespace ink::replay
