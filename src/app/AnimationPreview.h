#pragma once
// --preview-animations SKIN FILE.png: a skin's contact sheet rendered
// offscreen (software renderer, no display needed) and written as PNG.
#include <string>

namespace ink::app {

// Returns 0, or 1 with a message on stderr. The skin "all" draws every skin
// side by side in the idle pose instead; "ui_..." names a UI node set.
int WritePreviewSheet(const std::string& contentDir, const std::string& skin, const std::string& pngPath,
                      const std::string& skeleton = "fighter");

}  // namespace ink::app
