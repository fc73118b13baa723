/*
 * Picks a regular and a bold font file from disk, holds their bytes in memory and opens SDL_ttf
 * faces from those bytes as sizes are asked for. The constructor does the search and one probe
 * measurement; after that Get serves faces from a list ordered by last use. The faces read from
 * the byte buffers while open, so the buffers must stay unchanged and outlive them. With no
 * regular font, ok() is false and Get returns null.
 */
#include "platform/sdl/SdlFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/gfx/FontFile.h"

namespace fs = std::filesystem;

namespace ink::sdl {
namespace {
constexpr size_t kMaxOpenFaces = 24;
// Condensed faces suit a phone game's titles and numbers; plain Sans is the fallback.
constexpr const char* kRegularNames[] = {gfx::kRegularFace, "DejaVuSans.ttf"};
constexpr const char* kBoldNames[] = {gfx::kBoldFace, "DejaVuSans-Bold.ttf"};

bool ReadFile(const fs::path& p, std::vector<unsigned char>& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty();
}

// The first sound face; a damaged one is reported (one line) and passed over.
std::string FindFace(const std::vector<std::string>& dirs, const char* const* names, size_t n,
                     std::vector<unsigned char>& out) {
  // The error_code form keeps a missing directory from throwing. Names are the outer loop, so the
  // preferred name in the last directory still beats the fallback name in the first.
  std::error_code ec;
  for (size_t i = 0; i < n; ++i)
    for (const auto& d : dirs) {
      fs::path p = fs::path(d) / names[i];
      if (!fs::is_regular_file(p, ec) || !ReadFile(p, out)) continue;
      std::string problem = gfx::FontProblem(out);
      if (problem.empty()) return p.string();
      log::Error("font {} is damaged ({}); looking for another", p.string(), problem);
      // Emptied because callers read an empty buffer as "nothing found", even when the damaged
      // file was the last candidate.
      out.clear();
    }
  return {};
}
}  // namespace

std::vector<std::string> FontLibrary::DefaultSearchDirs() {
  if (const char* env = std::getenv("INKSTRIKE_FONT_DIR"); env && *env) return {env};
  std::vector<std::string> dirs;
  if (Engine* e = Engine::Current(); e && !e->config().contentDir.empty()) dirs.push_back(e->config().contentDir + "/Fonts");
  dirs.push_back(std::string(INKSTRIKE_CONTENT_DIR) + "/Fonts");
  dirs.push_back("/usr/share/fonts/truetype/dejavu");
  return dirs;
}

FontLibrary::FontLibrary(std::vector<std::string> searchDirs) {
  if (searchDirs.empty()) searchDirs = DefaultSearchDirs();
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    log::Error("text is off: the font library did not start ({})", TTF_GetError());
    return;
  }
  ttfInit_ = true;
  regularPath_ = FindFace(searchDirs, kRegularNames, std::size(kRegularNames), regular_);
  if (regular_.empty()) {
    std::string where;
    for (auto& d : searchDirs) where += (where.empty() ? "" : ", ") + d;
    log::Error("text is off: no font found (looked for {} in {})", kRegularNames[0], where);
    return;
  }
  FindFace(searchDirs, kBoldNames, std::size(kBoldNames), bold_);
  if (bold_.empty()) log::Warn("no bold font found next to {}; bold text uses a synthetic bold", regularPath_);
  // Line height over a large size gives the ratio with little rounding: a height of 116 pixels at
  // 100 points makes it 0.862, so a 40 pixel line needs about 34.5 points.
  if (TTF_Font* probe = Get(100, false, 0)) {
    int h = TTF_FontHeight(probe);
    if (h > 0) ptPerPx_ = 100.0f / static_cast<float>(h);
  }
}

FontLibrary::~FontLibrary() {
  for (auto& f : open_) TTF_CloseFont(f.font);
  open_.clear();
  if (ttfInit_) TTF_Quit();
}

TTF_Font* FontLibrary::Get(int ptsize, bool bold, int outline) {
  if (!ok()) return nullptr;
  for (auto it = open_.begin(); it != open_.end(); ++it)
    if (it->ptsize == ptsize && it->bold == bold && it->outline == outline) {
      // Splicing relinks the node without copying or reopening the face.
      if (it != open_.begin()) open_.splice(open_.begin(), open_, it);
      return open_.front().font;
    }
  const auto& bytes = (bold && !bold_.empty()) ? bold_ : regular_;
  // The memory is read in place, not copied. The 1 below hands the stream to SDL_ttf, which closes
  // it with the font.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, ptsize) : nullptr;
  if (!f) {
    // Once: text is drawn every frame, and the face will not open next time either.
    if (!openFailed_) log::Error("cannot open the font {} at size {}: {}", regularPath_, ptsize, TTF_GetError());
    openFailed_ = true;
    return nullptr;
  }
  // Style and outline are settings of the open font itself, which is why each combination has its
  // own entry.
  if (bold && bold_.empty()) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  if (outline > 0) TTF_SetFontOutline(f, outline);
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  open_.push_front({ptsize, bold, outline, f});
  // The new face is at the front and survives, but older pointers from Get die here, so don't keep
  // one across later calls.
  while (open_.size() > kMaxOpenFaces) {
    TTF_CloseFont(open_.back().font);
    open_.pop_back();
  }
  return f;
}

}  // namespace ink::sdl
