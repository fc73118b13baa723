#pragma once
// Shared set-up for the libFuzzer targets: one quiet headless engine per process.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ink::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Logging is silenced: malformed input is expected to be reported, and
// writing every report to stderr would dominate the run.
inline Engine& SharedEngine(const std::string& contentDir = INKSTRIKE_CONTENT_DIR) {
  static std::string sink;
  static std::unique_ptr<Engine> engine = [&] {
    log::SetCapture(&sink);
    EngineConfig c;
    c.headless = true;
    c.seed = 1;
    c.contentDir = contentDir;
    return std::make_unique<Engine>(c);
  }();
  sink.clear();
  return *engine;
}

}  // namespace ink::fuzz
