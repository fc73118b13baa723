#pragma once
// --preview-arena KEY FILE.png: draws an arena's scenery with two stand-in
// fighters and a few battle effects into FILE.png (and zoomed out into
// FILE_far.png), without a window (software renderer). KEY "effects" draws
// every effect template in a grid. For judging scenery and effects by eye.
#include <string>

namespace ink {
class Engine;
}

namespace ink::app {

// Returns the process exit code (0: written).
int RunArenaPreview(Engine& engine, const std::string& arenaKey, const std::string& pngPath, int frames);

}  // namespace ink::app
