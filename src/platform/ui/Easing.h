#pragma once
// Easing curves by name for UI tweens ("Linear", "InQuad", "OutQuad",
// "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "OutBack", "InBack",
// "OutElastic", "OutBounce", "InOutSine").
#include <string_view>

namespace ink::ui {

using EaseFn = float (*)(float);
// nullptr when the name is unknown.
EaseFn FindEase(std::string_view name);
float Ease(std::string_view name, float t);

}  // namespace ink::ui
