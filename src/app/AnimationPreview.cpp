/*
 * Renders a skeleton's skins or animations offscreen and writes them as one PNG, with messages on
 * stderr and 0 or 1 as the result. WritePreviewSheet loads the skeleton, then takes one of three
 * ways: all skins through WriteLineup, a UI node set, or one skin's animations. The image size is
 * worked out before the canvas is made, from the same data and layout that the drawing call uses,
 * so settings that change the layout have to be read first.
 */
#include "app/AnimationPreview.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/sdl/SdlWindow.h"
#include "platform/skeleton/PreviewSheet.h"

namespace ink::app {

namespace {
int WriteLineup(skel::SkeletonLibrary& lib, const skel::SkeletonData& data, const std::string& pngPath) {
  const size_t skins = lib.SkinNames().size();
  Vector2 size = skel::LineupSize(skins);
  std::string err;
  auto off = sdl::SdlOffscreen::Create(static_cast<int>(size.x), static_cast<int>(size.y), &err);
  if (!off) {
    std::fprintf(stderr, "inkstrike: cannot render the lineup: %s\n", err.c_str());
    return 1;
  }
  off->BeginFrame();
  skel::DrawLineup(off->canvas(), lib, data);
  if (!off->SavePng(pngPath, &err)) {
    std::fprintf(stderr, "inkstrike: cannot write %s: %s\n", pngPath.c_str(), err.c_str());
    return 1;
  }
  std::fprintf(stderr, "inkstrike: wrote %s (%zu skins)\n", pngPath.c_str(), skins);
  return 0;
}
}  // namespace

int WritePreviewSheet(const std::string& contentDir, const std::string& skinName, const std::string& pngPath,
                      const std::string& skeleton) {
  skel::SkeletonLibrary lib(contentDir);
  AssetErrors errs;
  auto data = lib.Skeleton(skeleton, &errs);
  if (!data) {
    std::fprintf(stderr, "inkstrike: cannot load skeleton \"%s\":\n%s\n", skeleton.c_str(), errs.Join().c_str());
    return 1;
  }
  if (skinName == "all") return WriteLineup(lib, *data, pngPath);
  if (skinName.rfind("ui_", 0) == 0) {  // a UI node set: its own skeleton, no skin
    data = lib.Skeleton(skinName, &errs);
    if (!data) {
      std::fprintf(stderr, "inkstrike: cannot load UI animations \"%s\":\n%s\n", skinName.c_str(), errs.Join().c_str());
      return 1;
    }
  }
  // Whether a skin is needed depends on the loaded data, not on the name: an object in nodes means
  // it is drawn without one. A null skin is therefore an error only when nodes is not an object.
  auto skin = data->nodes.is_object() ? nullptr : lib.Skin(skinName, &errs);
  if (!skin && !data->nodes.is_object()) {
    std::fprintf(stderr, "inkstrike: unknown or broken skin \"%s\":\n%s\n", skinName.c_str(), errs.Join().c_str());
    return 1;
  }
  skel::SheetLayout layout;
  // Close-ups while authoring: INKSTRIKE_SHEET_SCALE=2.5 INKSTRIKE_SHEET_ONLY=idle_3_1,Block INKSTRIKE_SHEET_FRAMES=9
  if (const char* sc = std::getenv("INKSTRIKE_SHEET_SCALE")) {
    // Text that is not a number reads as 0 and is raised to 0.5. The cell and the pixels per unit
    // grow by the same factor, so a figure keeps its place and share of the cell.
    float k = std::clamp(static_cast<float>(std::atof(sc)), 0.5f, 6.0f);
    layout.cellWidth *= k;
    layout.cellHeight *= k;
    layout.pixelsPerUnit *= k;
  }
  if (const char* fr = std::getenv("INKSTRIKE_SHEET_FRAMES")) layout.framesPerAnimation = std::clamp(std::atoi(fr), 2, 24);
  if (const char* only = std::getenv("INKSTRIKE_SHEET_ONLY")) {
    std::string list = only;
    // Splits at commas and skips empty parts. "idle_3_1,Block" has 14 characters: the first pass
    // takes 0 to 8, the second 9 to 14, and p = 15 then ends the loop.
    for (size_t p = 0; p <= list.size();) {
      size_t q = list.find(',', p);
      if (q == std::string::npos) q = list.size();
      if (q > p) layout.only.push_back(list.substr(p, q - p));
      p = q + 1;
    }
    // Fewer names than columns would leave blank cells, so the row shrinks to fit. The check for
    // an empty list, as "," gives, keeps the row from becoming 0 wide.
    if (!layout.only.empty()) layout.animationsPerRow = std::min(layout.animationsPerRow, static_cast<int>(layout.only.size()));
  }
  Vector2 size = skel::SheetSize(*data, layout);
  std::string err;
  auto off = sdl::SdlOffscreen::Create(static_cast<int>(size.x), static_cast<int>(size.y), &err);
  if (!off) {
    std::fprintf(stderr, "inkstrike: cannot render the sheet: %s\n", err.c_str());
    return 1;
  }
  off->BeginFrame();
  skel::DrawSheet(off->canvas(), *data, skin, layout);
  if (!off->SavePng(pngPath, &err)) {
    std::fprintf(stderr, "inkstrike: cannot write %s: %s\n", pngPath.c_str(), err.c_str());
    return 1;
  }
  std::fprintf(stderr, "inkstrike: wrote %s (%d x %d, %zu animations of skin %s)\n", pngPath.c_str(),
               static_cast<int>(size.x), static_cast<int>(size.y), data->animations.size(), skinName.c_str());
  return 0;
}

}  // namespace ink::app
