#pragma once
// gfx::Canvas on an SDL_Renderer: batched triangles, clip and transform stacks,
// and cached text textures. The header stays free of SDL includes so app code
// and tools can hold a canvas without seeing SDL.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Canvas.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace ink::sdl {

class FontLibrary;

class SdlCanvas : public gfx::Canvas {
 public:
  // The renderer stays owned by the caller and must outlive the canvas.
  explicit SdlCanvas(SDL_Renderer* renderer);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Call once per frame before drawing: picks up the target's current size.
  void BeginFrame();
  // Sends batched triangles to the renderer; needed before reading pixels or presenting.
  void Flush();

  Vector2 pixelSize() const override { return pixelSize_; }
  Rect viewport() const override { return viewport_; }

  void PushTransform(const Affine2D& m) override;
  void PopTransform() override;
  void SetTransform(const Affine2D& m) override { current_ = m; }
  Affine2D transform() const override { return current_; }
  void PushClip(Rect r) override;  // rotated transforms clip to the rect's bounding box
  void PopClip() override;
  void SetBlend(gfx::Blend b) override;
  gfx::Blend blend() const override { return blend_; }
  void SetAlpha(float a) override { alpha_ = math::Clamp01(a); }
  float alpha() const override { return alpha_; }

  void Triangles(std::span<const gfx::Vertex> vertices) override;
  bool sharedEdgesSeamless() const override { return seamless_; }
  void Clear(Color c) override;

  // Caps as half discs outside the ends, so translucent strokes do not darken their ends.
  void TaperedLine(Vector2 a, Vector2 b, float widthA, float widthB, Color ca, Color cb, bool roundCaps = true) override;

  void Text(std::string_view utf8, Vector2 pos, const gfx::TextStyle& style) override;
  Vector2 MeasureText(std::string_view utf8, const gfx::TextStyle& style) override;

  // Whether a font was found; without one, text draws nothing and measures zero.
  bool hasFont();
  // Text textures kept for reuse (least recently used go first).
  void SetTextCacheLimits(size_t maxEntries, size_t maxBytes);
  // Text cache statistics (tests and the debug overlay).
  size_t cachedTextCount() const { return liveText_; }
  uint64_t textRenders() const { return textRenders_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  struct ClipState {
    int x0, y0, x1, y1;  // pixels, half-open
    bool empty() const { return x1 <= x0 || y1 <= y0; }
  };
  struct TextEntry {
    uint64_t hash = 0;
    std::string text;
    int ptsize = 0, outline = 0;
    bool bold = false;
    SDL_Texture* fill = nullptr;
    SDL_Texture* stroke = nullptr;  // outline layer, drawn under the fill
    int w = 0, h = 0;               // fill size in pixels
    int sw = 0, sh = 0;             // outline layer size
    size_t bytes = 0;
    uint64_t lastUse = 0;
    bool live = false;
  };

  FontLibrary& Fonts();  // opened on first use: canvases that never draw text load no font
  void ApplyClip();
  void ApplyBlend(gfx::Blend b);
  float VerticalScale() const;
  void Evict(size_t wantBytes);
  // The text cache: entries in reused slots, found through an open-addressed
  // table of slot numbers, so texts coming and going allocate nothing of ours.
  TextEntry* FindText(uint64_t hash, std::string_view text, int ptsize, bool bold, int outline);
  TextEntry& NewText(uint64_t hash);
  void DropText(uint32_t slot);
  void ResizeTextTable();

  SDL_Renderer* renderer_;
  std::unique_ptr<FontLibrary> fonts_;
  Vector2 pixelSize_{1280, 720};
  Rect viewport_{0, 0, 1280, 720};
  Affine2D current_;
  std::vector<Affine2D> stack_;
  std::vector<ClipState> clips_;
  gfx::Blend blend_ = gfx::Blend::Alpha;
  gfx::Blend appliedBlend_ = gfx::Blend::Alpha;
  bool seamless_ = true;  // false on SDL's software renderer
  float alpha_ = 1;
  std::vector<SDL_Vertex> batch_;
  std::vector<gfx::Vertex> shape_;  // scratch for shapes built here

  std::vector<TextEntry> text_;       // slots, live or free
  std::vector<uint32_t> freeText_;    // free slots
  std::vector<int32_t> textTable_;    // slot numbers by hash, -1 empty; a power of two long
  size_t liveText_ = 0;
  uint64_t textClock_ = 0;            // for least recently used
  size_t textBytes_ = 0;
  size_t textMaxEntries_, textMaxBytes_;
  uint64_t textRenders_ = 0;
  // Measured sizes, one per hash bucket (a clash just measures again).
  struct Measured { uint64_t hash = 0; std::string text; float w = 0, h = 0; bool used = false; };
  std::vector<Measured> measured_;
  std::string scratch_;
};

}  // namespace ink::sdl
