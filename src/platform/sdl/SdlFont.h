#pragma once
// The game's fonts: regular and bold faces read once into memory, opened per
// (size, bold, outline) on demand and kept in a small LRU of open faces.
#include <list>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace ink::sdl {

class FontLibrary {
 public:
  // Directories are searched in order; empty: $INKSTRIKE_FONT_DIR alone if set, else
  // content/Fonts, then the system's DejaVu folder. A damaged file is passed over.
  explicit FontLibrary(std::vector<std::string> searchDirs = {});
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool ok() const { return !regular_.empty(); }
  const std::string& regularPath() const { return regularPath_; }
  // Point size whose line height is about `pixels`.
  float PointsPerPixel() const { return ptPerPx_; }
  // nullptr when no font is available or the face cannot be opened.
  TTF_Font* Get(int ptsize, bool bold, int outline);

  static std::vector<std::string> DefaultSearchDirs();

 private:
  struct Face { int ptsize; bool bold; int outline; TTF_Font* font; };
  std::vector<unsigned char> regular_, bold_;
  std::string regularPath_;
  std::list<Face> open_;  // front: most recently used
  float ptPerPx_ = 0.86f;
  bool ttfInit_ = false;
  bool openFailed_ = false;  // a face failed to open (reported once)
};

}  // namespace ink::sdl
