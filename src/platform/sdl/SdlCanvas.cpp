/*
 * Turns triangles, tapered strokes and text into SDL renderer calls. Shapes pass through the
 * current transform and a guard-band cut into one vertex batch, which goes to SDL when it fills or
 * when clip, blend state, text or a clear needs the earlier triangles drawn first. Text is
 * rendered once in white into textures kept in a hash table with least-recently-used eviction,
 * then tinted and scaled at each draw. BeginFrame must run before a frame's drawing, since it
 * resets the transform, clip, alpha and blend state that the other calls share.
 */
#include "platform/sdl/SdlCanvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlFont.h"

namespace ink::sdl {
namespace {
// Counted in vertices: 60000 of them make 20000 triangles. The batch is not indexed, so each
// triangle brings its own three.
constexpr size_t kMaxBatch = 3 * 20000;
constexpr size_t kTextBudgetBytes = 48u << 20;
constexpr size_t kMaxTextEntries = 2048;
constexpr size_t kMaxMeasured = 4096;  // a power of two: hashes pick a bucket
static_assert((kMaxMeasured & (kMaxMeasured - 1)) == 0);
// Bound on pixel coordinates before they become int: a float far outside the int range has no
// defined conversion.
constexpr float kMaxCoord = 1e6f;

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5,
// cut to 255.
uint8_t To8(float v) { return static_cast<uint8_t>(math::Clamp01(v) * 255.0f + 0.5f); }

// Mixes the bytes one at a time, then folds in size, outline, weight and alignment. Colour is left
// out on purpose of lookup: textures are white and tinted when drawn, so one entry serves every
// colour.
uint64_t HashText(std::string_view s, int ptsize, bool bold, int outline, int align) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char ch : s) h = (h ^ ch) * 1099511628211ull;
  uint64_t p = (static_cast<uint64_t>(ptsize) << 24) ^ (static_cast<uint64_t>(outline) << 8) ^
               (static_cast<uint64_t>(bold) << 4) ^ static_cast<uint64_t>(align);
  return (h ^ (p * 0x9E3779B97F4A7C15ull)) * 1099511628211ull;
}

// Font size and the scale its texture is drawn at, for a text height in pixels.
// Small sizes draw 1:1 for crisp glyphs; larger sizes share quantised textures.
struct SizePick { int ptsize; float drawScale; };
// With ptPerPx 1, a height of 20.4 picks size 20 and scale 1.02, which snaps to 1. A height of 100
// is about 15.7 steps of 6% above 40, so it rounds to 16 steps, size 102, drawn at about 0.98.
SizePick PickSize(float pixelHeight, float ptPerPx) {
  float pt = pixelHeight * ptPerPx;
  int q;
  if (pt <= 40) q = std::max(4, static_cast<int>(std::lround(pt)));
  else {
    // Steps are even on a log scale, so a smoothly growing text reuses each texture over a range
    // of about 6% instead of rendering a new one for every point size.
    const float step = std::log(1.06f);
    q = static_cast<int>(std::lround(40.0f * std::exp(std::round(std::log(pt / 40.0f) / step) * step)));
    // Past the cap the texture is stretched instead: 600 points use size 480 at scale 1.25.
    q = std::min(q, 480);
  }
  float scale = pixelHeight / (static_cast<float>(q) / ptPerPx);
  if (pt <= 40 && std::fabs(scale - 1.0f) < 0.08f) scale = 1.0f;
  return {q, scale};
}

int AlignOf(gfx::HAlign a) {
  return a == gfx::HAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
         : a == gfx::HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT;
}

// Width and height in pixels of (possibly multi-line) text, matching what rendering produces.
bool SizeText(TTF_Font* f, const std::string& s, int& w, int& h) {
  w = 0;
  int lines = 0;
  size_t start = 0;
  std::string line;
  while (true) {
    size_t nl = s.find('\n', start);
    line.assign(s, start, nl == std::string::npos ? std::string::npos : nl - start);
    int lw = 0, lh = 0;
    if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &lw, &lh) != 0) return false;
    w = std::max(w, lw);
    ++lines;
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  h = TTF_FontHeight(f) + (lines - 1) * TTF_FontLineSkip(f);
  return w > 0;
}
}  // namespace

// BeginFrame comes last, so the canvas has a valid size, viewport and blend state even before the
// first frame. The renderer may be null here; the queries that need it are skipped.
SdlCanvas::SdlCanvas(SDL_Renderer* renderer)
    : renderer_(renderer), textMaxEntries_(kMaxTextEntries),
      textMaxBytes_(kTextBudgetBytes) {
  batch_.reserve(kMaxBatch + 8);
  shape_.reserve(1024);  // a stroke with round caps, without growing mid-game
  measured_.resize(kMaxMeasured);
  ResizeTextTable();
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name)
    seamless_ = std::string_view(info.name) != "software";
  BeginFrame();
}

// The textures belong to the renderer, so it must still exist when the canvas is destroyed.
SdlCanvas::~SdlCanvas() {
  for (auto& e : text_) {
    if (e.fill) SDL_DestroyTexture(e.fill);
    if (e.stroke) SDL_DestroyTexture(e.stroke);
  }
}

// Built on first use, so a canvas that never touches text does not create a font library.
FontLibrary& SdlCanvas::Fonts() {
  if (!fonts_) fonts_ = std::make_unique<FontLibrary>();
  return *fonts_;
}

bool SdlCanvas::hasFont() { return Fonts().ok(); }

// Takes the size from the render target when one is set, else from the window output. A size of
// zero keeps the previous one. Triangles still in the batch are dropped, not drawn, so a frame has
// to be flushed before the next begins.
void SdlCanvas::BeginFrame() {
  int w = 0, h = 0;
  if (SDL_Texture* target = renderer_ ? SDL_GetRenderTarget(renderer_) : nullptr)
    SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
  else if (renderer_)
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w > 0 && h > 0) pixelSize_ = {static_cast<float>(w), static_cast<float>(h)};
  viewport_ = LetterboxViewport(pixelSize_.x, pixelSize_.y);
  batch_.clear();
  current_ = Affine2D{};
  stack_.clear();
  clips_.clear();
  alpha_ = 1;
  // appliedBlend_ mirrors what SDL currently has, so it may only be reset together with the SDL
  // call below; otherwise ApplyBlend would skip a change that is needed.
  blend_ = appliedBlend_ = gfx::Blend::Alpha;
  if (renderer_) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
}

// Draws the batch with the clip and blend mode SDL has at this moment, so callers flush before
// changing either. A failure is logged once per run, and the batch is emptied either way so it
// cannot grow without end.
void SdlCanvas::Flush() {
  if (batch_.empty()) return;
  if (SDL_RenderGeometry(renderer_, nullptr, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0) != 0) {
    static bool reported = false;
    if (!reported) log::Error("drawing triangles failed: {}", SDL_GetError());
    reported = true;
  }
  batch_.clear();
}

// The stack holds complete matrices, so popping restores the outer transform exactly, with no
// inverse and no rounding drift. A pop without a push is ignored.
void SdlCanvas::PushTransform(const Affine2D& m) {
  stack_.push_back(current_);
  current_ = current_ * m;
}

void SdlCanvas::PopTransform() {
  if (stack_.empty()) return;
  current_ = stack_.back();
  stack_.pop_back();
}

// Clips to the bounding box of the transformed corners, because SDL clips only to upright
// rectangles: a rotated rect clips to the box around it. All four corners are needed, as a flip
// swaps the edges: with y mapped to 720 - y, a rect from 100 to 150 becomes 570 to 620.
void SdlCanvas::PushClip(Rect r) {
  Vector2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
  float x0 = kMaxCoord, y0 = kMaxCoord, x1 = -kMaxCoord, y1 = -kMaxCoord;
  for (Vector2 p : corners) {
    Vector3 q = current_.Apply(Vector3{p.x, p.y, 0});
    x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
  }
  ClipState c{static_cast<int>(std::lround(std::max(x0, -kMaxCoord))), static_cast<int>(std::lround(std::max(y0, -kMaxCoord))),
              static_cast<int>(std::lround(std::min(x1, kMaxCoord))), static_cast<int>(std::lround(std::min(y1, kMaxCoord)))};
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) c = {0, 0, 0, 0};
  ClipState outer = clips_.empty() ? ClipState{0, 0, static_cast<int>(pixelSize_.x), static_cast<int>(pixelSize_.y)}
                                   : clips_.back();
  // Intersecting with the enclosing clip means a nested clip can only shrink the area. Each stack
  // entry is thus already the final rectangle, and PopClip just reapplies the one below.
  c.x0 = std::max(c.x0, outer.x0), c.y0 = std::max(c.y0, outer.y0);
  c.x1 = std::min(c.x1, outer.x1), c.y1 = std::min(c.y1, outer.y1);
  // Waiting triangles were added under the old clip and must be drawn before it changes.
  Flush();
  clips_.push_back(c);
  ApplyClip();
}

void SdlCanvas::PopClip() {
  if (clips_.empty()) return;
  Flush();
  clips_.pop_back();
  ApplyClip();
}

void SdlCanvas::ApplyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const ClipState& c = clips_.back();
  if (c.empty()) return;  // nothing is drawn while the clip is empty
  SDL_Rect r{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
  SDL_RenderSetClipRect(renderer_, &r);
}

// Only records the wish. The switch happens in ApplyBlend when triangles arrive, so setting a mode
// and setting it back without drawing costs no flush.
void SdlCanvas::SetBlend(gfx::Blend b) { blend_ = b; }

void SdlCanvas::ApplyBlend(gfx::Blend b) {
  if (appliedBlend_ == b) return;
  Flush();
  appliedBlend_ = b;
  SDL_SetRenderDrawBlendMode(renderer_, b == gfx::Blend::Additive ? SDL_BLENDMODE_ADD
                                        : b == gfx::Blend::Opaque  ? SDL_BLENDMODE_NONE
                                                                   : SDL_BLENDMODE_BLEND);
}

namespace {
// Sutherland-Hodgman against one axis-aligned edge; colours interpolate along the cut edges.
int ClipPoly(const SDL_Vertex* in, int n, SDL_Vertex* out, int axis, float limit, bool keepBelow) {
  int m = 0;
  auto inside = [&](const SDL_Vertex& v) {
    float c = axis == 0 ? v.position.x : v.position.y;
    return keepBelow ? c <= limit : c >= limit;
  };
  for (int i = 0; i < n; ++i) {
    const SDL_Vertex& a = in[i];
    const SDL_Vertex& b = in[(i + 1) % n];
    bool ia = inside(a), ib = inside(b);
    if (ia) out[m++] = a;
    if (ia != ib) {
      float ca = axis == 0 ? a.position.x : a.position.y, cb = axis == 0 ? b.position.x : b.position.y;
      // The divisor cannot be zero here: one end is inside and the other is not, so ca and cb
      // differ. For ca = -100, cb = 100 and limit = -64, t is 36 / 200 = 0.18, and a channel going
      // from 0 to 255 becomes 46 there.
      float t = (limit - ca) / (cb - ca);
      SDL_Vertex v;
      v.position = {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t};
      auto lerp8 = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(x + (static_cast<float>(y) - x) * t)); };
      v.color = {lerp8(a.color.r, b.color.r), lerp8(a.color.g, b.color.g), lerp8(a.color.b, b.color.b), lerp8(a.color.a, b.color.a)};
      v.tex_coord = {0, 0};
      out[m++] = v;
    }
  }
  return m;
}
}  // namespace

void SdlCanvas::Triangles(std::span<const gfx::Vertex> v) {
  if (v.size() < 3 || alpha_ <= 0) return;
  if (!clips_.empty() && clips_.back().empty()) return;
  // SDL's mode for Opaque ignores alpha, so a faded canvas has to blend or the fade would not
  // show.
  ApplyBlend(blend_ == gfx::Blend::Opaque && alpha_ < 1 ? gfx::Blend::Alpha : blend_);
  // Guard band: the visible area plus a margin. Triangles inside go straight to
  // the batch; ones reaching far beyond are cut down, so huge coordinates (a sky
  // rect, a zoomed-in camera) never reach the rasteriser's fixed-point maths.
  float gx0 = -64, gy0 = -64, gx1 = pixelSize_.x + 64, gy1 = pixelSize_.y + 64;
  // With a clip the band follows it, 8 pixels wider on each side. Cuts then fall outside the clip,
  // where SDL hides them.
  if (!clips_.empty()) {
    const ClipState& c = clips_.back();
    gx0 = static_cast<float>(c.x0) - 8, gy0 = static_cast<float>(c.y0) - 8;
    gx1 = static_cast<float>(c.x1) + 8, gy1 = static_cast<float>(c.y1) + 8;
  }
  const Affine2D& m = current_;
  // One or two vertices left over at the end form no triangle and are ignored.
  const size_t n = v.size() - v.size() % 3;
  // Shapes are mostly one colour: convert a colour once, not per vertex.
  Color lastColor{-1, -1, -1, -1};
  SDL_Color lastRgba{0, 0, 0, 0};
  auto rgba = [&](const Color& c) {
    if (!(c == lastColor)) {
      lastColor = c;
      lastRgba = {To8(c.r), To8(c.g), To8(c.b), To8(c.a * alpha_)};
    }
    return lastRgba;
  };
  for (size_t i = 0; i < n; i += 3) {
    SDL_Vertex tri[3];
    bool finite = true, inside = true;
    int outL = 0, outR = 0, outT = 0, outB = 0;
    for (int k = 0; k < 3; ++k) {
      const gfx::Vertex& s = v[i + static_cast<size_t>(k)];
      float x = m.a * s.pos.x + m.c * s.pos.y + m.tx, y = m.b * s.pos.x + m.d * s.pos.y + m.ty;
      if (!std::isfinite(x) || !std::isfinite(y)) finite = false;
      tri[k].position = {x, y};
      tri[k].color = rgba(s.color);
      tri[k].tex_coord = {0, 0};
      // Counts the vertices beyond each side. Three beyond the same side prove the triangle is out
      // of view; one spread over different sides may still cross the view, so it goes on to be
      // cut. NaN fails all these comparisons, which is why finite is tracked separately.
      outL += x < gx0, outR += x > gx1, outT += y < gy0, outB += y > gy1;
    }
    inside = outL + outR + outT + outB == 0;
    if (!finite || outL == 3 || outR == 3 || outT == 3 || outB == 3) continue;  // broken maths, or off-screen
    if (tri[0].color.a == 0 && tri[1].color.a == 0 && tri[2].color.a == 0) continue;
    if (inside) {
      batch_.insert(batch_.end(), tri, tri + 3);
    } else {
      SDL_Vertex a[9], b[9];
      int cnt = ClipPoly(tri, 3, a, 0, gx0, false);
      cnt = ClipPoly(a, cnt, b, 0, gx1, true);
      cnt = ClipPoly(b, cnt, a, 1, gy0, false);
      cnt = ClipPoly(a, cnt, b, 1, gy1, true);
      // Fans the convex remainder out from its first vertex: 5 vertices give 3 triangles, and
      // fewer than 3 give none.
      for (int k = 1; k + 1 < cnt; ++k) {
        batch_.push_back(b[0]);
        batch_.push_back(b[k]);
        batch_.push_back(b[k + 1]);
      }
    }
    // Checked between whole triangles, so a flush never splits one.
    if (batch_.size() >= kMaxBatch) Flush();
  }
}

// Builds the stroke in shape_, a buffer kept between calls to save allocations, then sends it
// through Triangles. Widths are full widths, so each side lies half a width from the centre line.
// Without round caps a zero-length line draws nothing.
void SdlCanvas::TaperedLine(Vector2 a, Vector2 b, float wa, float wb, Color ca, Color cb, bool roundCaps) {
  Vector2 d = b - a;
  float len = d.Magnitude();
  auto& v = shape_;
  v.clear();
  auto tri = [&](Vector2 p, Vector2 q, Vector2 r, Color cp, Color cq, Color cr) {
    v.push_back({p, cp});
    v.push_back({q, cq});
    v.push_back({r, cr});
  };
  Vector2 dir = len > 1e-6f ? d / len : Vector2{1, 0};
  Vector2 n{-dir.y, dir.x};
  if (len > 1e-6f) {
    Vector2 a0 = a + n * (wa * 0.5f), a1 = a - n * (wa * 0.5f);
    Vector2 b0 = b + n * (wb * 0.5f), b1 = b - n * (wb * 0.5f);
    // Through the end points, so the caps' centre edges meet the body without T-junctions.
    tri(a0, b0, b, ca, cb, cb);
    tri(a0, b, a, ca, cb, ca);
    tri(a, b, b1, ca, cb, cb);
    tri(a, b1, a1, ca, cb, ca);
  }
  if (roundCaps) {
    // Half a disc at each end, facing away from the stroke; a zero-length line gets a whole dot.
    auto cap = [&](Vector2 c, float r, Color col, Vector2 out, float sweep) {
      if (r <= 0) return;
      int segs = std::max(4, SegmentsFor(r) / 2);
      if (sweep > 180) segs *= 2;
      // Starts half the sweep before the outward direction. With out pointing along +x, a sweep of
      // 180 and 4 segments, the rim points lie at -90, -45, 0, 45 and 90 degrees.
      float base = std::atan2(out.y, out.x) - sweep * 0.5f * kDeg2Rad;
      Vector2 prev = c + Vector2{std::cos(base), std::sin(base)} * r;
      for (int i = 1; i <= segs; ++i) {
        float ang = base + sweep * kDeg2Rad * static_cast<float>(i) / static_cast<float>(segs);
        Vector2 cur = c + Vector2{std::cos(ang), std::sin(ang)} * r;
        tri(c, prev, cur, col, col, col);
        prev = cur;
      }
    };
    if (len > 1e-6f) {
      cap(a, wa * 0.5f, ca, -dir, 180);
      cap(b, wb * 0.5f, cb, dir, 180);
    } else {
      cap(a, std::max(wa, wb) * 0.5f, ca, dir, 360);
    }
  }
  Triangles(v);
}

// Flushes first, or triangles added before the clear would be drawn on top of it. The canvas alpha
// does not apply here.
void SdlCanvas::Clear(Color c) {
  Flush();
  SDL_SetRenderDrawColor(renderer_, To8(c.r), To8(c.g), To8(c.b), To8(c.a));
  SDL_RenderClear(renderer_);
}

// Length of the transformed y axis, so rotation and flips do not change it: c = 0, d = -2 gives 2.
float SdlCanvas::VerticalScale() const { return std::sqrt(current_.c * current_.c + current_.d * current_.d); }

void SdlCanvas::SetTextCacheLimits(size_t maxEntries, size_t maxBytes) {
  textMaxEntries_ = std::max<size_t>(1, maxEntries);
  textMaxBytes_ = maxBytes;
  // Evicts before the table is rebuilt, so the survivors fit the new size. Evict makes room for
  // one more entry, so a full cache ends one below the limit.
  Evict(0);
  ResizeTextTable();
}

// Rebuilds the open-addressing table of indices into text_. Its size is a power of two, so a mask
// replaces the modulo, and at least twice the entry limit up to the cap: 2048 entries give 4096
// places. Staying at most half full keeps probes short and ensures they meet an empty place, which
// is what ends them.
void SdlCanvas::ResizeTextTable() {
  size_t n = 16;
  while (n < 2 * std::min<size_t>(textMaxEntries_, 1u << 20)) n <<= 1;
  textTable_.assign(n, -1);
  for (size_t i = 0; i < text_.size(); ++i) {
    if (!text_[i].live) continue;
    size_t at = text_[i].hash & (n - 1);
    while (textTable_[at] >= 0) at = (at + 1) & (n - 1);
    textTable_[at] = static_cast<int32_t>(i);
  }
  text_.reserve(std::min<size_t>(textMaxEntries_, 4096));
}

// Walks from the hash's home place until an empty one. Alignment is not compared on its own; it
// counts through the hash. The pointer is good only until NewText, which may grow text_.
SdlCanvas::TextEntry* SdlCanvas::FindText(uint64_t hash, std::string_view text, int ptsize, bool bold, int outline) {
  const size_t mask = textTable_.size() - 1;
  for (size_t at = hash & mask; textTable_[at] >= 0; at = (at + 1) & mask) {
    TextEntry& e = text_[static_cast<size_t>(textTable_[at])];
    if (e.hash == hash && e.ptsize == ptsize && e.bold == bold && e.outline == outline && e.text == text) return &e;
  }
  return nullptr;
}

// Reuses a dropped slot when there is one. The caller must have called Evict first, to keep the
// table from filling, and must set the remaining fields itself.
SdlCanvas::TextEntry& SdlCanvas::NewText(uint64_t hash) {
  uint32_t slot;
  if (!freeText_.empty()) {
    slot = freeText_.back();
    freeText_.pop_back();
  } else {
    slot = static_cast<uint32_t>(text_.size());
    text_.emplace_back();
  }
  TextEntry& e = text_[slot];
  e.hash = hash;
  e.live = true;
  ++liveText_;
  const size_t mask = textTable_.size() - 1;
  size_t at = hash & mask;
  while (textTable_[at] >= 0) at = (at + 1) & mask;
  textTable_[at] = static_cast<int32_t>(slot);
  return e;
}

// The slot must be live: the search for its table place below ends only when it finds it. The slot
// itself stays in text_, so the indices of other entries remain valid.
void SdlCanvas::DropText(uint32_t slot) {
  TextEntry& e = text_[slot];
  if (e.fill) SDL_DestroyTexture(e.fill);
  if (e.stroke) SDL_DestroyTexture(e.stroke);
  e.fill = e.stroke = nullptr;
  textBytes_ -= e.bytes;
  e.bytes = 0;
  e.live = false;
  --liveText_;
  freeText_.push_back(slot);
  // Out of the table, moving later entries of the probe run back (no tombstones).
  const size_t mask = textTable_.size() - 1;
  size_t i = e.hash & mask;
  while (textTable_[i] != static_cast<int32_t>(slot)) i = (i + 1) & mask;
  for (size_t j = (i + 1) & mask; textTable_[j] >= 0; j = (j + 1) & mask) {
    const size_t home = text_[static_cast<size_t>(textTable_[j])].hash & mask;
    // Entry j may move to i when its home is not in the cyclic range (i, j].
    const bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
    // Leaving a plain gap would hide later entries from FindText, which stops at the first empty
    // place. With i = 5 and j = 6, an entry whose home is 5 moves back, while one whose home is 6
    // stays. The wrapped case works alike: with i = 15 and j = 0 in 16 places, home 15 moves and
    // home 0 stays.
    if (!between) {
      textTable_[i] = textTable_[j];
      i = j;
    }
  }
  textTable_[i] = -1;
}

// Drops the least recently used entries until wantBytes more and one more entry fit. It also stops
// when nothing is live, so a single text larger than the whole budget is still accepted.
void SdlCanvas::Evict(size_t wantBytes) {
  while (liveText_ > 0 && (textBytes_ + wantBytes > textMaxBytes_ || liveText_ >= textMaxEntries_)) {
    uint32_t oldest = 0;
    uint64_t when = UINT64_MAX;
    for (uint32_t i = 0; i < text_.size(); ++i)
      if (text_[i].live && text_[i].lastUse < when) when = text_[i].lastUse, oldest = i;
    DropText(oldest);
  }
}

void SdlCanvas::Text(std::string_view utf8, Vector2 pos, const gfx::TextStyle& style) {
  if (utf8.empty() || !Fonts().ok() || alpha_ <= 0) return;
  if (!clips_.empty() && clips_.back().empty()) return;
  const float scale = VerticalScale();
  const float pxH = style.size * scale;
  // Written as a negated comparison so that NaN is rejected too.
  if (!(pxH >= 2.0f) || pxH > 2000.0f) return;
  const SizePick pick = PickSize(pxH, Fonts().PointsPerPixel());
  const bool wantOutline = style.outline.a > 0 && style.outlineWidth > 0;
  // The outline is rendered at texture size and stretched later, so drawScale is divided out. A
  // width of 6 pixels at drawScale 1.25 becomes 5 in the texture and 6.25 on screen.
  const int outline = wantOutline ? std::clamp(static_cast<int>(std::lround(style.outlineWidth * scale / pick.drawScale)), 1, 32) : 0;
  const int align = AlignOf(style.halign);
  const uint64_t hash = HashText(utf8, pick.ptsize, style.bold, outline, align);

  TextEntry* entry = FindText(hash, utf8, pick.ptsize, style.bold, outline);
  if (!entry) {
    TTF_Font* font = Fonts().Get(pick.ptsize, style.bold, 0);
    if (!font) return;
    scratch_.assign(utf8);
    if (scratch_.find('\0') != std::string::npos) scratch_.resize(scratch_.find('\0'));
    if (scratch_.empty()) return;
    const SDL_Color white{255, 255, 255, 255};
    auto render = [&](TTF_Font* f) -> SDL_Surface* {
      if (scratch_.find('\n') == std::string::npos) return TTF_RenderUTF8_Blended(f, scratch_.c_str(), white);
      TTF_SetFontWrappedAlign(f, align);
      return TTF_RenderUTF8_Blended_Wrapped(f, scratch_.c_str(), white, 0);
    };
    SDL_Surface* fillSurf = render(font);
    if (!fillSurf) return;  // whitespace-only or unrenderable text draws nothing
    SDL_Surface* strokeSurf = nullptr;
    if (outline > 0)
      if (TTF_Font* of = Fonts().Get(pick.ptsize, style.bold, outline)) strokeSurf = render(of);
    size_t bytes = static_cast<size_t>(fillSurf->w) * fillSurf->h * 4 +
                   (strokeSurf ? static_cast<size_t>(strokeSurf->w) * strokeSurf->h * 4 : 0);
    // Room is made before the new textures exist, so old and new do not add up beyond the budget
    // while others can still go.
    Evict(bytes);
    SDL_Texture* fill = SDL_CreateTextureFromSurface(renderer_, fillSurf);
    SDL_Texture* stroke = strokeSurf ? SDL_CreateTextureFromSurface(renderer_, strokeSurf) : nullptr;
    const int fw = fillSurf->w, fh = fillSurf->h, sw = strokeSurf ? strokeSurf->w : 0, sh = strokeSurf ? strokeSurf->h : 0;
    if (strokeSurf) SDL_FreeSurface(strokeSurf);
    SDL_FreeSurface(fillSurf);
    if (!fill) {
      static bool reported = false;
      if (!reported) log::Warn("text too large to draw ({} characters): {}", scratch_.size(), SDL_GetError());
      reported = true;
      if (stroke) SDL_DestroyTexture(stroke);
      return;
    }
    for (SDL_Texture* t : {fill, stroke})
      if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // Taken only once the fill texture exists, so a failed render leaves no half-filled entry
    // behind. A missing stroke is accepted, and the text is then drawn without its outline.
    TextEntry& e = NewText(hash);
    e.text.assign(scratch_);
    e.ptsize = pick.ptsize;
    e.outline = outline;
    e.bold = style.bold;
    e.fill = fill;
    e.stroke = stroke;
    e.w = fw, e.h = fh, e.sw = sw, e.sh = sh;
    e.bytes = bytes;
    ++textRenders_;
    textBytes_ += bytes;
    entry = &e;
  }
  entry->lastUse = ++textClock_;

  // Text bypasses the batch, so earlier triangles must go out first to stay underneath.
  Flush();
  const float ds = pick.drawScale;
  const float w = static_cast<float>(entry->w) * ds, h = static_cast<float>(entry->h) * ds;
  // Only the anchor goes through the transform; the glyphs themselves stay upright and take just
  // its vertical scale.
  Vector3 anchor = current_.Apply(Vector3{pos.x, pos.y, 0});
  float x = anchor.x - (style.halign == gfx::HAlign::Center ? w * 0.5f : style.halign == gfx::HAlign::Right ? w : 0.0f);
  float y = anchor.y - (style.valign == gfx::VAlign::Middle ? h * 0.5f : style.valign == gfx::VAlign::Bottom ? h : 0.0f);
  // At 1:1, whole-pixel positions keep linear filtering from blurring the glyphs. Scaled text
  // keeps its fraction and so moves smoothly.
  if (ds == 1.0f) x = std::round(x), y = std::round(y);
  if (!(std::fabs(x) < kMaxCoord) || !(std::fabs(y) < kMaxCoord)) return;
  // Opaque also blends here, since otherwise the transparent parts of the texture would overwrite
  // what lies behind.
  const SDL_BlendMode mode = blend_ == gfx::Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  if (entry->stroke) {
    // The outlined rendering is larger by the outline on each side, so it is shifted up and left
    // by that much to line up. It is drawn first, with the fill on top.
    const float o = static_cast<float>(outline) * ds;
    SDL_FRect dst{x - o, y - o, static_cast<float>(entry->sw) * ds, static_cast<float>(entry->sh) * ds};
    SDL_SetTextureBlendMode(entry->stroke, mode);
    SDL_SetTextureColorMod(entry->stroke, To8(style.outline.r), To8(style.outline.g), To8(style.outline.b));
    SDL_SetTextureAlphaMod(entry->stroke, To8(style.outline.a * alpha_));
    SDL_RenderCopyF(renderer_, entry->stroke, nullptr, &dst);
  }
  SDL_FRect dst{x, y, w, h};
  // Set at every draw because the same texture may serve texts of other colours, alphas and blend
  // modes.
  SDL_SetTextureBlendMode(entry->fill, mode);
  SDL_SetTextureColorMod(entry->fill, To8(style.color.r), To8(style.color.g), To8(style.color.b));
  SDL_SetTextureAlphaMod(entry->fill, To8(style.color.a * alpha_));
  SDL_RenderCopyF(renderer_, entry->fill, nullptr, &dst);
}

// Returns the size in the caller's units, not pixels: 300 texture pixels at drawScale 0.98 under a
// scale of 3 give 98. The outline is not included.
Vector2 SdlCanvas::MeasureText(std::string_view utf8, const gfx::TextStyle& style) {
  if (utf8.empty() || !Fonts().ok()) return {0, 0};
  const float scale = VerticalScale();
  const float pxH = style.size * scale;
  if (!(pxH > 0.0f) || pxH > 2000.0f || !(scale > 1e-6f)) return {0, 0};
  const SizePick pick = PickSize(std::max(pxH, 2.0f), Fonts().PointsPerPixel());
  const uint64_t hash = HashText(utf8, pick.ptsize, style.bold, 0, 255);
  float w = 0, h = 0;
  // Each bucket holds one result, and a different text with the same low hash bits simply replaces
  // it. The full hash and the text are compared, so sharing a bucket costs a new measurement, not
  // a wrong answer.
  Measured& m = measured_[hash & (kMaxMeasured - 1)];
  if (m.used && m.hash == hash && m.text == utf8) {
    w = m.w, h = m.h;
  } else {
    TTF_Font* font = Fonts().Get(pick.ptsize, style.bold, 0);
    if (!font) return {0, 0};
    scratch_.assign(utf8);
    if (scratch_.find('\0') != std::string::npos) scratch_.resize(scratch_.find('\0'));
    int iw = 0, ih = 0;
    if (!SizeText(font, scratch_, iw, ih)) return {0, 0};
    w = static_cast<float>(iw), h = static_cast<float>(ih);
    m.hash = hash;
    m.text.assign(scratch_);
    m.w = w, m.h = h;
    m.used = true;
  }
  return {w * pick.drawScale / scale, h * pick.drawScale / scale};
}

}  // namespace ink::sdl
