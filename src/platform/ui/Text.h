#pragma once
// A text label: rich text runs laid out in the node's rect with alignment,
// optional word wrap and shrink-to-fit, bold and an outline.
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace ink::ui {

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 28;
  gfx::HAlign align = gfx::HAlign::Center;
  gfx::VAlign valign = gfx::VAlign::Middle;
  bool bold = false;
  bool richText = true;
  bool wrap = false;
  bool shrinkToFit = false;      // scale the size down until the text fits the rect
  float lineSpacing = 1.15f;
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;

  Text() { raycastTarget = false; }
  void Reflect(FieldVisitor& v) override;
  void OnDraw(UIDrawContext& ctx) override;
  void SetText(std::string s) { text = std::move(s); }

  // Where each run piece went in the last draw (node-local units): for tests and hit boxes.
  struct Piece {
    std::string text;
    Color color;
    bool bold;
    Rect box;
  };
  const std::vector<Piece>& lastLayout() const { return pieces_; }

 private:
  void Relayout(gfx::Canvas& c, Rect r);
  std::vector<TextRun> runs_;
  std::vector<Piece> pieces_;
  struct Line {
    std::vector<Piece> pieces;
    float width = 0;
  };
  std::vector<Line> lines_;  // layout scratch
  // Layout cache key.
  std::string cachedText_;
  Rect cachedRect_{};
  float cachedSize_ = -1;
  bool cachedBold_ = false, cachedWrap_ = false;
  Color cachedColor_;
  float drawSize_ = 0;
};

}  // namespace ink::ui
