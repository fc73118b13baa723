#pragma once
// A fresh engine per test, reading the real content folder.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace ink::test {

inline EngineConfig TestConfig(uint64_t seed = 12345) {
  EngineConfig c;
  c.headless = true;
  c.seed = seed;
  c.contentDir = INKSTRIKE_CONTENT_DIR;
  return c;
}

}  // namespace ink::test
