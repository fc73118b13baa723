// The names bindings accept are the names the SDL backend reports.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include <cctype>
#include <string>

#include "platform/input/KeyNames.h"

using namespace ink::input;

namespace {
// A null name from SDL becomes an empty string, which the loops below skip. The cast to unsigned
// char matters because tolower on a negative char is undefined, and names such as "ö" contain
// bytes above 127.
std::string Lower(const char* s) {
  std::string r = s ? s : "";
  for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}
}  // namespace

TEST(KeyNames, EveryKeyAndButtonSdlNamesIsAccepted) {
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    std::string name = Lower(SDL_GetScancodeName(static_cast<SDL_Scancode>(sc)));
    if (!name.empty()) {
      EXPECT_TRUE(IsKeyName(name)) << "scancode " << sc << " \"" << name << "\"";
    }
    // SDL_SCANCODE_TO_KEYCODE only sets a mask bit on the scancode, so the result does not depend
    // on the keyboard layout. Plain character keys are covered by the next loop.
    std::string key = Lower(SDL_GetKeyName(SDL_SCANCODE_TO_KEYCODE(sc)));
    if (!key.empty()) {
      EXPECT_TRUE(IsKeyName(key)) << "key \"" << key << "\"";
    }
  }
  for (SDL_Keycode k = 33; k < 127; ++k) EXPECT_TRUE(IsKeyName(Lower(SDL_GetKeyName(k)))) << "character " << k;
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
    if (n) {
      EXPECT_TRUE(IsPadButtonName(Lower(n))) << n;
    }
  }
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
    const char* n = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a));
    if (n) {
      EXPECT_TRUE(IsPadAxisName(Lower(n))) << n;
    }
  }
}

TEST(KeyNames, FoldingAndWhatIsRejected) {
  EXPECT_EQ(FoldName("Left Shift"), "left shift");
  EXPECT_EQ(FoldName("U"), "u");
  for (const char* ok : {"u", "left shift", "f12", "keypad enter", "mouse right", "ö", ";"})
    EXPECT_TRUE(IsKeyName(ok)) << ok;
  // "\xc3" is a UTF-8 lead byte with nothing after it, so a single non-ASCII byte must not pass as
  // a character the way "ö" does.
  for (const char* bad : {"", "notakey", "leftshift", "f25", "uu", " ", "\xc3", "mouse left"})
    EXPECT_FALSE(IsKeyName(bad)) << bad;
  // SDL reports "lefttrigger" as an axis, yet bindings may use it as a button too; the stick axis
  // "leftx" may not be used that way.
  EXPECT_TRUE(IsPadButtonName("lefttrigger"));
  EXPECT_FALSE(IsPadButtonName("leftx"));
  EXPECT_FALSE(IsPadButtonName("z"));
}
