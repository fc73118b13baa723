/*
 * Lays a label out into positioned pieces and draws them, measuring again only when the cache key
 * differs. Relayout splits the text into runs of one look, breaks those into lines, retries at
 * smaller sizes if asked to fit, then aligns the lines in the rect. The resulting pieces_ and
 * drawSize_ persist between frames; OnDraw passes them to the canvas, and lastLayout exposes the
 * pieces. Coordinates are node-local with y pointing up, so later lines have lower y.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

INK_ENUM_NAMES(ink::gfx::HAlign, {ink::gfx::HAlign::Left, "left"}, {ink::gfx::HAlign::Center, "center"},
               {ink::gfx::HAlign::Right, "right"})
INK_ENUM_NAMES(ink::gfx::VAlign, {ink::gfx::VAlign::Top, "top"}, {ink::gfx::VAlign::Middle, "middle"},
               {ink::gfx::VAlign::Bottom, "bottom"})

namespace ink::ui {

REGISTER_COMPONENT(Text);

void Text::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v("text", text);
  v("fontSize", fontSize);
  v("align", align);
  v("valign", valign);
  v("bold", bold);
  v("richText", richText);
  v("wrap", wrap);
  v("shrinkToFit", shrinkToFit);
  v("lineSpacing", lineSpacing);
  v("outlineColor", outlineColor);
  v("outlineWidth", outlineWidth);
}

void Text::Relayout(gfx::Canvas& c, Rect r) {
  Color base = effectiveColor();
  if (richText) ParseRichText(text, base, bold, runs_);
  else runs_.assign(1, TextRun{text, base, bold});
  // Coloured spans still fade and dim with the label.
  for (auto& run : runs_)
    if (!(run.color == base))
      run.color = Color{run.color.r * stateTint.r, run.color.g * stateTint.g, run.color.b * stateTint.b, run.color.a * base.a};

  struct Line {
    std::vector<Piece> pieces;
    float width = 0;
  };
  std::vector<Line> lines;
  // A font size below 1 is laid out as 1, which keeps line heights positive.
  float size = std::max(1.0f, fontSize);
  // At most ten sizes are tried, each 0.9 of the one before: 28, 25.2, 22.68 and so on. Lines are
  // rebuilt from scratch every time because wrapping depends on the size.
  for (int attempt = 0; attempt < 10; ++attempt) {
    lines.assign(1, Line{});
    gfx::TextStyle st;
    st.size = size;
    // Backends may leave trailing spaces out of a measured width; runs meet at
    // spaces, so count them explicitly.
    float spaceW[2] = {-1, -1};
    auto measure = [&](const std::string& s) {
      // A string of nothing but spaces has no end, so its whole length counts as trailing and its
      // width comes from the space width alone.
      size_t end = s.find_last_not_of(' ');
      size_t trailing = end == std::string::npos ? s.size() : s.size() - end - 1;
      float& sp = spaceW[st.bold ? 1 : 0];
      // The width of a space is the difference a space makes between two letters. It is measured
      // on first need and kept per weight for this size; -1 marks it as not yet known.
      if (trailing && sp < 0) sp = c.MeasureText("x x", st).x - c.MeasureText("xx", st).x;
      float w = end == std::string::npos ? 0 : c.MeasureText(std::string_view(s).substr(0, end + 1), st).x;
      return w + static_cast<float>(trailing) * std::max(0.0f, sp);
    };
    auto add = [&](const std::string& s, const TextRun& run) {
      if (s.empty()) return;
      // measure reads the weight from st, so it must be set first.
      st.bold = run.bold;
      float w = measure(s);
      Line& ln = lines.back();
      if (!ln.pieces.empty() && ln.pieces.back().color == run.color && ln.pieces.back().bold == run.bold) {
        ln.pieces.back().text += s;
        // The joined text is measured as a whole, since kerning can make it differ from the sum of
        // its parts. The line width is then rebuilt from the piece's left edge.
        ln.pieces.back().box.w = measure(ln.pieces.back().text);
        ln.width = ln.pieces.back().box.x + ln.pieces.back().box.w;
      } else {
        // At this stage x is relative to the start of the line; alignment has to wait until the
        // line's full width is known.
        ln.pieces.push_back({s, run.color, run.bold, {ln.width, 0, w, size}});
        ln.width += w;
      }
    };
    for (const TextRun& run : runs_) {
      size_t start = 0;
      // The test includes the end position, so text that ends in a newline gets one last empty
      // segment on its new line. A run without a newline leaves its line open for the next run to
      // continue.
      while (start <= run.text.size()) {
        size_t nl = run.text.find('\n', start);
        std::string seg = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!wrap) {
          add(seg, run);
        } else {
          size_t p = 0;
          while (p < seg.size()) {
            size_t sp = seg.find(' ', p);
            // Each word keeps the space after it, so no characters are lost when words are joined
            // again.
            size_t end = sp == std::string::npos ? seg.size() : sp + 1;
            std::string word = seg.substr(p, end - p);
            st.bold = run.bold;
            float w = measure(word);
            // A word wider than the rect stays on its own line instead of leaving an empty one
            // before it. The half unit absorbs rounding in the measured widths.
            if (lines.back().width > 0 && lines.back().width + w > r.w + 0.5f) lines.push_back({});
            add(word, run);
            p = end;
          }
        }
        if (nl == std::string::npos) break;
        lines.push_back({});
        start = nl + 1;
      }
    }
    float widest = 0;
    for (auto& l : lines) widest = std::max(widest, l.width);
    // The first line takes the bare size and each further one a full line step: three lines at 28
    // with spacing 1.15 take 28 + 2 * 32.2 = 92.4.
    float height = size + static_cast<float>(lines.size() - 1) * size * lineSpacing;
    // With wrap on only the height decides, so one overlong word does not shrink the text.
    if (!shrinkToFit || ((wrap || widest <= r.w + 0.5f) && height <= r.h + 0.5f)) break;
    size *= 0.9f;
  }
  drawSize_ = size;

  const float lh = size * lineSpacing;
  const float total = size + static_cast<float>(lines.size() - 1) * lh;
  // The upper edge of the first line. In the middle case a rect from -50 to 50 with a total of
  // 92.4 puts it at 46.2.
  float top = valign == gfx::VAlign::Top      ? r.y + r.h
              : valign == gfx::VAlign::Bottom ? r.y + total
                                              : r.y + r.h * 0.5f + total * 0.5f;
  pieces_.clear();
  for (size_t i = 0; i < lines.size(); ++i) {
    Line& l = lines[i];
    float x0 = align == gfx::HAlign::Left    ? r.x
               : align == gfx::HAlign::Right ? r.x + r.w - l.width
                                             : r.x + (r.w - l.width) * 0.5f;
    float lineTop = top - static_cast<float>(i) * lh;
    for (auto& p : l.pieces) {
      // Trailing spaces of wrapped lines take no room at the edge.
      p.box.x += x0;
      // The box's y is its lower edge, one font size below the top of the line.
      p.box.y = lineTop - size;
      p.box.h = size;
      pieces_.push_back(std::move(p));
    }
  }
}

void Text::OnDraw(UIDrawContext& ctx) {
  if (text.empty()) {
    pieces_.clear();
    return;
  }
  Rect r = ctx.rect;
  Color base = effectiveColor();
  // Measuring text is the costly part, so an unchanged label reuses its pieces. The outline is
  // read afresh on every draw and needs no new layout.
  if (text != cachedText_ || !(r == cachedRect_) || fontSize != cachedSize_ || bold != cachedBold_ ||
      wrap != cachedWrap_ || !(base == cachedColor_)) {
    Relayout(ctx.canvas, r);
    cachedText_ = text;
    cachedRect_ = r;
    cachedSize_ = fontSize;
    cachedBold_ = bold;
    cachedWrap_ = wrap;
    cachedColor_ = base;
  }
  gfx::TextStyle st;
  st.size = drawSize_;
  // Alignment is already in the piece positions, so each piece is drawn from its top left corner;
  // aligning again would shift it twice.
  st.halign = gfx::HAlign::Left;
  st.valign = gfx::VAlign::Top;
  st.outline = outlineColor;
  st.outlineWidth = outlineWidth;
  for (auto& p : pieces_) {
    st.color = p.color;
    st.bold = p.bold;
    ctx.canvas.Text(p.text, {p.box.x, p.box.y + p.box.h}, st);
  }
}

}  // namespace ink::ui
