#pragma once
// Engine log: stderr plus a log file in the data directory, with levels.
#include <spdlog/fmt/fmt.h>

#include <string>
#include <string_view>

namespace ink::log {

enum class Level { Debug, Info, Warn, Error };

// Starts a fresh logFile; the logs of the previous runs are kept as
// logFile.1 (the last run) .. logFile.<keepOld> (the oldest).
void Init(const std::string& logFile, Level minLevel = Level::Info, int keepOld = 5);
void SetLevel(Level minLevel);
void Write(Level level, std::string_view message);
// Writes out what the sinks still buffer (before a process ends without unwinding).
void Flush();
// Number of error lines written since start: soak runs fail on any.
int ErrorCount();
void ResetErrorCount();
// Tests capture lines instead of (not in addition to) writing them to stderr.
void SetCapture(std::string* sink);

// Whether lines of this level are written (the others are not even formatted).
bool Enabled(Level level);

template <class... A> void Debug(fmt::format_string<A...> f, A&&... a) {
  if (Enabled(Level::Debug)) Write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void Info(fmt::format_string<A...> f, A&&... a) {
  if (Enabled(Level::Info)) Write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void Warn(fmt::format_string<A...> f, A&&... a) {
  if (Enabled(Level::Warn)) Write(Level::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void Error(fmt::format_string<A...> f, A&&... a) { Write(Level::Error, fmt::format(f, std::forward<A>(a)...)); }

}  // namespace ink::log
