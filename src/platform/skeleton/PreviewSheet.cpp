/*
 * Lays out and draws two kinds of contact sheet: one skin's animations as blocks of timed frames,
 * and a grid of skins in one pose. The size functions use the same layout numbers as the drawing
 * functions, so a caller can allocate the image first; a spacing change has to be made in both.
 * Each sheet reuses a single Skeleton for its cells, so the pose is reset before a cell is
 * simulated. Trailing ends depend on earlier motion, which is why cells are stepped up to their
 * moment and not just sampled there.
 */
#include "platform/skeleton/PreviewSheet.h"

#include <cmath>
#include <algorithm>
#include <fmt/format.h>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/NodeRenderer.h"
#include "platform/skeleton/SkeletonRenderer.h"

namespace ink::skel {

namespace {
// Animations named in l.only keep that list's order, and names the skeleton lacks are dropped, so
// the result can be shorter than the list. The pointers refer into d and are valid only while it
// lives.
std::vector<const AnimationData*> Listed(const SkeletonData& d, const SheetLayout& l) {
  std::vector<const AnimationData*> out;
  if (l.only.empty()) {
    for (auto& [n, a] : d.animations) out.push_back(&a);
  } else {
    for (auto& n : l.only)
      if (auto* a = d.FindAnimation(n)) out.push_back(a);
  }
  return out;
}

// Frame times: evenly spread, with the one nearest a "Hit" moved onto it.
std::vector<float> FrameTimes(const AnimationData& a, int n, int& hitFrame) {
  // Needs n of at least 2, since the spacing divides by n - 1. The first frame is at 0 and the
  // last at the full length: a length of 1 with five frames gives 0, 0.25, 0.5, 0.75 and 1.
  std::vector<float> t(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) t[static_cast<size_t>(i)] = a.length * static_cast<float>(i) / static_cast<float>(n - 1);
  hitFrame = -1;
  if (const EventData* hit = a.FindEvent("Hit")) {
    int best = 1;
    // Only inner frames compete, so with three or more frames the start and end poses stay on the
    // sheet. With the times above and a hit at 0.4, frame 2 is nearest and moves from 0.5 to 0.4.
    for (int i = 1; i < n - 1; ++i)
      if (std::fabs(t[static_cast<size_t>(i)] - hit->time) < std::fabs(t[static_cast<size_t>(best)] - hit->time)) best = i;
    t[static_cast<size_t>(best)] = hit->time;
    hitFrame = best;
  }
  return t;
}
}  // namespace

Vector2 SheetSize(const SkeletonData& data, const SheetLayout& l) {
  size_t n = Listed(data, l).size();
  // Rounds up so that a part-filled last row still gets its height: 7 animations at 3 per row give
  // (7 + 2) / 3 = 3 rows.
  int rows = static_cast<int>((n + static_cast<size_t>(l.animationsPerRow) - 1) / static_cast<size_t>(l.animationsPerRow));
  float blockW = l.cellWidth * static_cast<float>(l.framesPerAnimation);
  float w = l.margin + static_cast<float>(l.animationsPerRow) * (blockW + l.margin);
  float h = l.titleHeight + l.margin + static_cast<float>(rows) * (l.cellHeight + l.labelHeight + l.margin);
  return {w, h};
}

void DrawSheet(gfx::Canvas& canvas, const SkeletonData& data, std::shared_ptr<const SkinData> skin, const SheetLayout& l) {
  Vector2 size = SheetSize(data, l);
  canvas.FillRectGradient({0, 0, size.x, size.y}, Color::FromHex(0x2B3140), Color::FromHex(0x454E63), true);
  gfx::TextStyle title;
  title.size = 22;
  title.bold = true;
  title.color = skin ? skin->rim : Color::White();
  canvas.Text(fmt::format("{}  {}  ({} animations)", skin ? skin->name : data.name, skin ? skin->displayName : "",
                          Listed(data, l).size()),
              {l.margin, 6}, title);
  gfx::TextStyle label;
  label.size = 13;
  label.bold = true;
  label.color = Color::FromHex(0xE8ECF4);
  gfx::TextStyle small;
  small.size = 10;
  small.color = Color::FromHex(0xA8B0C0);

  // The empty deleter makes this a borrowed pointer: the caller keeps ownership of data, which
  // must outlive sk.
  Skeleton sk(std::shared_ptr<const SkeletonData>(&data, [](const SkeletonData*) {}));
  sk.SetSkin(skin);
  auto anims = Listed(data, l);
  float blockW = l.cellWidth * static_cast<float>(l.framesPerAnimation);
  for (size_t k = 0; k < anims.size(); ++k) {
    // The skin's own stand-in where it has one (its stance), under the original's name.
    const AnimationData* resolved = ResolveAnimation(data, skin.get(), anims[k]->name);
    const AnimationData& a = resolved ? *resolved : *anims[k];
    // With the default layout, k = 4 lands in row 1, column 1, so its block starts at x = 12 + 492
    // = 504 and y = 46 + 150 = 196.
    int row = static_cast<int>(k) / l.animationsPerRow, col = static_cast<int>(k) % l.animationsPerRow;
    float bx = l.margin + static_cast<float>(col) * (blockW + l.margin);
    float by = l.titleHeight + l.margin + static_cast<float>(row) * (l.cellHeight + l.labelHeight + l.margin);
    const EventData* hit = a.FindEvent("Hit");
    const std::string shown = &a == anims[k] ? a.name : fmt::format("{} ({})", anims[k]->name, a.name);
    std::string text = hit ? fmt::format("{}  {:.2f}s  Hit {:.2f}", shown, a.length, hit->time)
                           : fmt::format("{}  {:.2f}s", shown, a.length);
    canvas.Text(text, {bx + 2, by + 2}, label);
    int hitFrame = -1;
    auto times = FrameTimes(a, l.framesPerAnimation, hitFrame);
    for (int f = 0; f < l.framesPerAnimation; ++f) {
      float cx = bx + l.cellWidth * static_cast<float>(f), cy = by + l.labelHeight;
      Rect cell{cx + 1, cy, l.cellWidth - 2, l.cellHeight};
      canvas.FillRoundedRect(cell, 6, Color::FromHex(f == hitFrame ? 0x5A3A44 : 0x39404F, false).WithAlpha(0.9f));
      canvas.FillRect({cx + 1, cy + l.cellHeight - 14, l.cellWidth - 2, 2}, Color::FromHex(0x262B36));
      // Pose at this time, with the trailing ends simulated from the start.
      sk.SetToSetupPose();
      float t = times[static_cast<size_t>(f)];
      constexpr float kStep = 1.0f / 60.0f;
      // Replays the animation from 0 for this cell alone, in the order sample, frames, dynamics,
      // because the ends hang from the bone frames just computed. The cell at time 0 runs no steps
      // and shows the ends at rest.
      for (float s = 0; s < t; s += kStep) {
        SampleAnimation(a, s, sk.deltas());
        sk.UpdateFrames();
        sk.UpdateDynamics(kStep, {});
      }
      // The last simulated step falls short of t, so the bones are sampled once more at exactly
      // the time printed in the cell.
      SampleAnimation(a, t, sk.deltas());
      sk.UpdateFrames();
      if (data.nodes.is_object()) {  // UI node animation: reference units, centred in the cell
        // The cell's width stands for 900 node units, so a 96 pixel cell draws them at about 0.107
        // pixels each.
        float unit = l.cellWidth / 900.0f;
        canvas.PushClip(cell);
        canvas.PushTransform(Affine2D{unit, 0, 0, -unit, cx + l.cellWidth * 0.5f, cy + l.cellHeight * 0.5f, 0});
        DrawNodes(canvas, sk);
        canvas.PopTransform();
        canvas.PopClip();
      } else {
        canvas.PushClip(cell);
        // The negative y scale turns the skeleton's y-up space into the canvas' y-down one. The
        // origin sits 14 pixels above the cell's bottom, level with the ground line drawn earlier,
        // so the feet stand on it.
        canvas.PushTransform(Affine2D{l.pixelsPerUnit, 0, 0, -l.pixelsPerUnit, cx + l.cellWidth * 0.5f,
                                      cy + l.cellHeight - 14, 0});
        DrawSkeleton(canvas, sk);
        canvas.PopTransform();
        canvas.PopClip();
      }
      small.color = f == hitFrame ? Color::FromHex(0xFF8080) : Color::FromHex(0xA8B0C0);
      canvas.Text(f == hitFrame ? fmt::format("{:.2f} Hit", t) : fmt::format("{:.2f}", t), {cx + 5, cy + 3}, small);
    }
  }
}

namespace {
constexpr int kLineupPerRow = 11;
constexpr float kLineupCellW = 112, kLineupCellH = 150, kLineupTop = 34;
}  // namespace

Vector2 LineupSize(size_t skins) {
  // Rounds up like SheetSize: 23 skins need 3 rows, which makes the picture 1248 by 492 pixels.
  int rows = static_cast<int>((skins + kLineupPerRow - 1) / kLineupPerRow);
  return {static_cast<float>(static_cast<int>(kLineupCellW * kLineupPerRow + 16)),
          static_cast<float>(static_cast<int>(kLineupTop + kLineupCellH * static_cast<float>(rows) + 8))};
}

void DrawLineup(gfx::Canvas& c, SkeletonLibrary& lib, const SkeletonData& data) {
  const auto names = lib.SkinNames();
  const int perRow = kLineupPerRow;
  const float cw = kLineupCellW, ch = kLineupCellH, top = kLineupTop;
  Vector2 size = LineupSize(names.size());
  c.FillRectGradient({0, 0, size.x, size.y}, Color::FromHex(0x2B3140), Color::FromHex(0x454E63), true);
  gfx::TextStyle title;
  title.size = 22;
  title.bold = true;
  c.Text(fmt::format("{} skins", names.size()), {10, 6}, title);
  gfx::TextStyle label;
  label.size = 11;
  label.halign = gfx::HAlign::Center;
  const AnimationData* idle = data.FindAnimation("idle_3_1");
  Skeleton sk(std::shared_ptr<const SkeletonData>(&data, [](const SkeletonData*) {}));
  for (size_t i = 0; i < names.size(); ++i) {
    auto skin = lib.Skin(names[i]);
    // A skin that does not load leaves its slot empty; the others keep their places because
    // positions come from the index i.
    if (!skin) continue;
    float x = 8 + cw * static_cast<float>(i % perRow), y = top + ch * static_cast<float>(i / perRow);
    c.FillRoundedRect({x + 2, y, cw - 4, ch - 6}, 6, Color::FromHex(0x39404F));
    sk.SetSkin(skin);
    const AnimationData* own = ResolveAnimation(data, skin.get(), "idle_3_1");
    if (!own) own = idle;
    // Half a second of steps lets the trailing ends swing into the pose. No explicit reset is
    // needed, because SetSkin already put the skeleton in its setup pose. With no idle animation
    // at all, the setup pose itself is drawn.
    for (int f = 0; f < 30; ++f) {
      if (own) SampleAnimation(*own, static_cast<float>(f) / 60.0f, sk.deltas());
      sk.UpdateFrames();
      sk.UpdateDynamics(1.0f / 60, {});
    }
    c.PushTransform(Affine2D{44, 0, 0, -44, x + cw * 0.5f, y + ch - 26, 0});
    DrawSkeleton(c, sk);
    c.PopTransform();
    label.color = skin->rim;
    c.Text(names[i], {x + cw * 0.5f, y + ch - 22}, label);
  }
}

}  // namespace ink::skel
