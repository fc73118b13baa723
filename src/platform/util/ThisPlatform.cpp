/*
 * Keeps the screen size as a service of the current engine and sorts screens by shape; without an
 * engine the default size is used.
 */
#include "platform/util/ThisPlatform.h"

#include <cstdint>

#include "platform/core/Engine.h"

namespace ink {

void ThisPlatform::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  Engine::Get().Service<ScreenSize>() = {width, height};
}

ScreenSize ThisPlatform::screenSize() {
  Engine* e = Engine::Current();
  return e ? e->Service<ScreenSize>() : ScreenSize{};
}

bool ThisPlatform::IsIphoneX() {
  ScreenSize s = screenSize();
  return IsIphoneX(s.width, s.height);
}

bool ThisPlatform::IsTablet() {
  ScreenSize s = screenSize();
  return IsTablet(s.width, s.height);
}

// Exact integer arithmetic: no ratio near a boundary flips on float rounding.
bool ThisPlatform::IsIphoneX(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  // Cross-multiplied in 64 bits: 2340x1080 gives 23400 >= 22680, true; 1280x720 gives 12800 >=
  // 15120, false.
  return int64_t{width} * 10 >= int64_t{height} * 21;
}

bool ThisPlatform::IsTablet(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  int64_t num = int64_t{height} * 1000, den = width;
  // For 1366x1024, q is 749 and rem 866; twice 866 exceeds 1366, so q becomes 750.
  int64_t q = num / den, rem = num % den;
  if (2 * rem > den || (2 * rem == den && (q & 1))) ++q;
  return q == 750;
}

}  // namespace ink
