#pragma once
// --preview-arena KEY FILE.png: draws an arena's scenery with two stand-in
// fighters and a few battle effects into a PNG, without a window (software
// renderer). For judging scenery and effects by eye.
#include <string>

namespace ink {
class Engine;
}

namespace ink::app {

// Returns the process exit code (0: written).
int RunArenaPreview(Engine& engine, const std::string& arenaKey, const std::string& pngPath, int frames);

}  // namespace ink::app
