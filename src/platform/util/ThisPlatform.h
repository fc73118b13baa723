#pragma once
// Screen-shape tests used by the menus. The screen size belongs to the current
// engine (the window backend sets it); it is 1280x720 until set.
namespace ink {

struct ScreenSize {
  int width = 1280;
  int height = 720;
};

class ThisPlatform {
 public:
  static void SetScreenSize(int width, int height);
  static ScreenSize screenSize();
  // width / height >= 2.1 (tall phones).
  static bool IsIphoneX();
  // height / width, rounded to 3 decimals (halves to even), equals 0.75 (4:3 tablets).
  static bool IsTablet();
  static bool IsIphoneX(int width, int height);
  static bool IsTablet(int width, int height);
};

}  // namespace ink
