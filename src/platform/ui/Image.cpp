/*
 * Draws an image element either as a named vector sprite or as a plain rectangle with optional
 * corners and border. OnDraw settles the colour and the fill geometry first, then takes one of the
 * two paths. Solid fills draw a smaller shape, while sprites are drawn at full size and cut by
 * clip polygons, so a partial fill does not squash them. The sprite lookup is cached by name
 * between draws.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/sprites/SpriteLibrary.h"

INK_ENUM_NAMES(ink::ui::ImageType, {ink::ui::ImageType::Simple, "Simple"}, {ink::ui::ImageType::Filled, "Filled"})
INK_ENUM_NAMES(ink::ui::FillMethod, {ink::ui::FillMethod::Horizontal, "Horizontal"},
               {ink::ui::FillMethod::Vertical, "Vertical"}, {ink::ui::FillMethod::Radial, "Radial"})

namespace ink::ui {

REGISTER_COMPONENT(Image);

void Graphic::Reflect(FieldVisitor& v) {
  v("color", color);
  v("raycastTarget", raycastTarget);
}

void Image::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v("sprite", sprite);
  v("grayscale", grayscale);
  v("preserveAspect", preserveAspect);
  v("cornerRadius", cornerRadius);
  v("borderColor", borderColor);
  v("borderWidth", borderWidth);
  v("imageType", type);  // "type" names the component
  v("fillMethod", fillMethod);
  v("fillOrigin", fillOrigin);
  v("fillClockwise", fillClockwise);
  v("fillAmount", fillAmount);
}

const sprites::VectorSprite* Image::resolvedSprite() {
  if (sprite.empty()) return nullptr;
  // The sprite name is a public field, so a change is found by comparing names. A null result is
  // cached too, which spares a lookup on each draw for a missing sprite.
  if (!looked_ || resolvedName_ != sprite) {
    resolvedName_ = sprite;
    resolved_ = sprites::SpriteLibrary::Of(engine()).Get(sprite);
    looked_ = true;
  }
  return resolved_;
}

void Image::DrawSprite(gfx::Canvas& c, const sprites::VectorSprite* s, Rect r, Color tint, bool gray, bool aspect) {
  if (!s) return;
  sprites::SpriteDrawOptions o;
  o.tint = tint;
  o.grayscale = gray;
  o.preserveAspect = aspect;
  s->Draw(c, r, o);
}

namespace {
// Convex pieces (each at most 90 degrees) covering a sweep around the rect's centre.
int RadialClips(Rect r, float startDeg, float sweepDeg, sprites::ClipPolygon* out) {
  Vector2 c = r.Center();
  // The full diagonal is twice the distance from centre to corner, so the straight edges between
  // rim points, at most 22.5 degrees apart, still pass outside the rect.
  float R = std::sqrt(r.w * r.w + r.h * r.h);  // beyond every corner
  // The small bias keeps rounding from adding a piece: 270 degrees gives 3. A full turn gives 4,
  // the size of the caller's array.
  int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweepDeg) / 90.0f - 1e-4f)));
  for (int i = 0; i < pieces; ++i) {
    const float fi = static_cast<float>(i), fn = static_cast<float>(pieces);
    float a0 = startDeg + sweepDeg * fi / fn, a1 = startDeg + sweepDeg * (fi + 1) / fn;
    sprites::ClipPolygon& p = out[i];
    p.count = 0;
    p.Add(c);
    for (int k = 0; k <= 4; ++k) {
      float a = (a0 + (a1 - a0) * static_cast<float>(k) / 4) * kDeg2Rad;
      p.Add(c + Vector2{std::cos(a), std::sin(a)} * R);
    }
  }
  return pieces;
}
}  // namespace

void Image::OnDraw(UIDrawContext& ctx) {
  Rect r = ctx.rect;
  Color col = effectiveColor();
  if (grayscale) col = sprites::Grayscale(col);
  const float fill = math::Clamp01(fillAmount);
  const bool filled = type == ImageType::Filled;
  if (filled && fill <= 0) return;
  const sprites::VectorSprite* s = resolvedSprite();

  Rect part = r;  // the shown part for linear fills
  if (filled && fillMethod == FillMethod::Horizontal) {
    part.w = r.w * fill;
    // Origin 1 keeps the right edge fixed: width 200 at fill 0.25 shows 50, moved right by 150.
    if (fillOrigin == 1) part.x = r.x + r.w - part.w;
  } else if (filled && fillMethod == FillMethod::Vertical) {
    part.h = r.h * fill;
    if (fillOrigin == 1) part.y = r.y + r.h - part.h;
  }
  const bool radial = filled && fillMethod == FillMethod::Radial && fill < 1;
  // Radial sweeps start at the top (origin 0) or the bottom (origin 1).
  float start = fillOrigin == 1 ? -90.f : 90.f;
  // Negative angles run clockwise: a quarter fill from the top goes from 90 to 0 degrees, covering
  // the upper right.
  float sweep = 360.f * fill * (fillClockwise ? -1.f : 1.f);

  if (!s) {
    if (!sprite.empty()) return;  // missing sprite: logged by the library, draws nothing
    if (radial) {
      // The pie reaches the corners of the rect, so the clip trims its round edge to the rect's
      // sides.
      ctx.canvas.PushClip(r);
      ctx.canvas.FillPie(r.Center(), std::sqrt(r.w * r.w + r.h * r.h) * 0.5f, start, sweep, col);
      ctx.canvas.PopClip();
      return;
    }
    if (col.a > 0) {
      if (cornerRadius > 0) ctx.canvas.FillRoundedRect(part, cornerRadius, col);
      else ctx.canvas.FillRect(part, col);
    }
    // Strokes the whole rect, not the filled part, so a progress bar keeps its full frame.
    if (borderWidth > 0 && borderColor.a > 0)
      ctx.canvas.StrokeRoundedRect(r, cornerRadius, borderWidth, grayscale ? sprites::Grayscale(borderColor) : borderColor);
    return;
  }

  sprites::SpriteDrawOptions o;
  o.tint = col;
  o.grayscale = grayscale;
  o.preserveAspect = preserveAspect;
  sprites::ClipPolygon clips[4];
  if (radial) {
    // Fit gives the rect the sprite really covers, so the sweep turns about the drawn picture's
    // centre.
    o.clipCount = RadialClips(s->Fit(r, preserveAspect), start, sweep, clips);
    o.clips = clips;
  } else if (filled && fill < 1) {
    clips[0].Add({part.x, part.y});
    clips[0].Add({part.x + part.w, part.y});
    clips[0].Add({part.x + part.w, part.y + part.h});
    clips[0].Add({part.x, part.y + part.h});
    // The options point into the local array, which must live until Draw below returns.
    o.clips = clips;
    o.clipCount = 1;
  }
  s->Draw(ctx.canvas, r, o);
}

}  // namespace ink::ui
