#pragma once
// A vector sprite by name, or a solid (optionally rounded, optionally
// bordered) rectangle when no sprite is set. Tint multiplies, grayscale
// desaturates (locked or unowned things). A filled image shows only
// fillAmount of itself: horizontally, vertically or as a radial sweep.
#include <string>

#include "platform/sprites/VectorSprite.h"
#include "platform/ui/Graphic.h"

namespace ink::ui {

enum class ImageType : uint8_t { Simple, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial };

class Image : public Graphic {
 public:
  std::string sprite;
  bool grayscale = false;
  bool preserveAspect = false;
  float cornerRadius = 0;       // solid colour only
  Color borderColor = Color::Clear();
  float borderWidth = 0;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;           // 0: from left / bottom / top of the sweep; 1: from right / top
  bool fillClockwise = true;
  float fillAmount = 1;

  void Reflect(FieldVisitor& v) override;
  void OnDraw(UIDrawContext& ctx) override;
  void SetSprite(const std::string& name) { sprite = name; }
  void SetFill(float f) { fillAmount = math::Clamp01(f); }
  // The sprite, or null (no name, missing or broken).
  const sprites::VectorSprite* resolvedSprite();

  // Draws a named sprite the way an Image would (also used by touch widgets).
  static void DrawSprite(gfx::Canvas& c, const sprites::VectorSprite* s, Rect r, Color tint, bool gray,
                         bool aspect = true);

 private:
  std::string resolvedName_;
  const sprites::VectorSprite* resolved_ = nullptr;
  bool looked_ = false;
};

}  // namespace ink::ui
