/*
 * Sends log lines to one shared spdlog logger, or to a string while a capture is set. Init rotates
 * the old files, then builds the logger with a stderr sink and, if the file opens, a file sink.
 * Write counts errors, filters by level and picks the target. Logging before Init works too,
 * because Logger creates a stderr logger on first use.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <filesystem>
#include <memory>

namespace ink::log {
namespace {
std::shared_ptr<spdlog::logger> g_logger;
std::atomic<int> g_errors{0};
Level g_min = Level::Info;
std::string* g_capture = nullptr;

spdlog::level::level_enum ToSpd(Level l) {
  switch (l) {
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warn: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

spdlog::logger& Logger() {
  if (!g_logger) {
    g_logger = std::make_shared<spdlog::logger>("inkstrike", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    g_logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    g_logger->set_level(ToSpd(g_min));
  }
  return *g_logger;
}
// file.(n-1) -> file.n, ..., file -> file.1; the oldest goes.
void Rotate(const std::string& file, int keep) {
  namespace fs = std::filesystem;
  // With an error code the file operations do not throw, so a failed rename cannot stop start-up.
  std::error_code ec;
  if (keep <= 0 || !fs::exists(file, ec)) return;
  // Highest number first, so no file is overwritten before it has moved: with keep 5, .4 becomes
  // .5, then .3 becomes .4, down to .1 becoming .2.
  for (int i = keep - 1; i >= 1; --i) {
    std::string from = file + "." + std::to_string(i);
    if (fs::exists(from, ec)) fs::rename(from, file + "." + std::to_string(i + 1), ec);
  }
  fs::rename(file, file + ".1", ec);
}
}  // namespace

void Init(const std::string& logFile, Level minLevel, int keepOld) {
  g_min = minLevel;
  std::vector<spdlog::sink_ptr> sinks{std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
  if (!logFile.empty()) {
    Rotate(logFile, keepOld);
    try {
      // The true truncates the file; Rotate has to move the previous log away before this.
      sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(logFile, true));
    } catch (const std::exception& e) {
      Logger().warn("log file {} could not be opened: {}", logFile, e.what());
    }
  }
  g_logger = std::make_shared<spdlog::logger>("inkstrike", sinks.begin(), sinks.end());
  g_logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
  g_logger->set_level(ToSpd(minLevel));
  g_logger->flush_on(spdlog::level::warn);
}

void Flush() {
  if (g_logger) g_logger->flush();
}

void SetLevel(Level minLevel) {
  g_min = minLevel;
  Logger().set_level(ToSpd(minLevel));
}

bool Enabled(Level level) { return level >= g_min; }

void Write(Level level, std::string_view message) {
  // Counted ahead of the level filter and the capture, so neither hides an error from ErrorCount.
  if (level == Level::Error) ++g_errors;
  if (level < g_min) return;
  if (g_capture) {
    static const char* names[] = {"debug", "info", "warn", "error"};
    g_capture->append(names[static_cast<int>(level)]).append(": ").append(message).append("\n");
    return;
  }
  // The message goes in as an argument, so braces inside it are not read as format fields.
  Logger().log(ToSpd(level), "{}", message);
}

int ErrorCount() { return g_errors.load(); }
void ResetErrorCount() { g_errors = 0; }
void SetCapture(std::string* sink) { g_capture = sink; }

}  // namespace ink::log
