/*
 * Loads vector sprites by name from the content store and caches each result, failures included. A
 * request goes through Get or Load to ParseSprite, which calls back into Load for included sprites
 * and into a figure baker for skeleton figures. The cache entry is marked as loading before
 * parsing starts, which is how include cycles are caught.
 */
#include "platform/sprites/SpriteLibrary.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"
#include "platform/skeleton/FigureSprite.h"

namespace ink::sprites {

namespace {
// Fills a FigurePose from the layer's JSON, then hands it to BakeFigure. An absent key passes and
// keeps the pose's default; only a present key of the wrong type fails. All checks run before
// baking, so a bad field records nothing.
bool BakeFigureLayer(Engine& engine, const Json& l, Rect r, gfx::RecordingCanvas& rec, std::string& error) {
  skel::FigurePose figure;
  auto text = [&](const char* k, std::string& out) {
    if (auto it = l.find(k); it != l.end()) {
      if (!it->is_string()) return false;
      out = it->get<std::string>();
    }
    return true;
  };
  auto number = [&](const char* k, float& out) {
    if (auto it = l.find(k); it != l.end()) {
      if (!it->is_number()) return false;
      out = it->get<float>();
    }
    return true;
  };
  auto flag = [&](const char* k, bool& out) {
    if (auto it = l.find(k); it != l.end()) {
      if (!it->is_boolean()) return false;
      out = it->get<bool>();
    }
    return true;
  };
  std::string silhouette;
  if (!text("skin", figure.skin) || !text("skeleton", figure.skeleton) || !text("animation", figure.animation) ||
      !text("frame", figure.frame) || !number("time", figure.time) || !number("zoom", figure.zoom) ||
      !flag("faceLeft", figure.faceLeft) || !flag("aura", figure.aura) || !text("silhouette", silhouette)) {
    error = "a figure field has the wrong type";
    return false;
  }
  if (figure.skin.empty()) {
    error = "a figure needs a \"skin\"";
    return false;
  }
  if (figure.frame != "full" && figure.frame != "bust") {
    error = "frame must be \"full\" or \"bust\", got \"" + figure.frame + "\"";
    return false;
  }
  if (!silhouette.empty() && !FieldVisitor::ParseColor(silhouette, figure.silhouette)) {
    error = "silhouette: expected \"#RRGGBB\" or \"#RRGGBBAA\"";
    return false;
  }
  return skel::BakeFigure(engine, figure, r, rec, error);
}
}  // namespace

// Sets the root only while it is empty, so a root chosen earlier wins over the config, and
// INKSTRIKE_CONTENT_DIR is the last fallback.
ResourceStore& ContentStore(Engine& e) {
  ResourceStore& rs = e.Service<ResourceStore>();
  if (rs.root().empty()) rs.SetRoot(e.config().contentDir.empty() ? INKSTRIKE_CONTENT_DIR : e.config().contentDir);
  return rs;
}

SpriteLibrary& SpriteLibrary::Of(Engine& e) {
  SpriteLibrary& lib = e.Service<SpriteLibrary>();
  // An already assigned store is kept, while the engine pointer is refreshed on every call.
  if (!lib.store_) lib.store_ = &ContentStore(e);
  lib.engine_ = &e;
  return lib;
}

const VectorSprite* SpriteLibrary::Get(const std::string& name) {
  // Checking the cache before Load means a failed sprite is logged once; later calls return null
  // quietly.
  if (auto it = cache_.find(name); it != cache_.end()) return it->second.sprite.get();
  AssetErrors errors;
  const VectorSprite* s = Load(name, errors);
  if (!s) log::Error("sprite \"{}\" cannot be drawn: {}", name, errors.Join("; "));
  return s;
}

const VectorSprite* SpriteLibrary::Load(const std::string& name, AssetErrors& errors) {
  if (auto it = cache_.find(name); it != cache_.end()) {
    // If a includes b and b includes a, the second Load of a finds its entry still loading and
    // stops here instead of recursing forever.
    if (it->second.loading) {
      errors.Add("Sprites/" + name, "", "sprite includes itself");
      return nullptr;
    }
    return it->second.sprite.get();
  }
  if (!store_ || name.empty()) {
    errors.Add("Sprites/" + name, "", name.empty() ? "empty sprite name" : "no resource store");
    return nullptr;
  }
  cache_[name].loading = true;
  const Json* j = store_->LoadJson("Sprites/" + name, errors);
  auto sprite = std::make_unique<VectorSprite>();
  FigureBaker figures;
  // Without an engine, acceptFigures_ lets figure layers pass unchecked and undrawn.
  if (engine_) figures = [this](const Json& l, Rect r, gfx::RecordingCanvas& rec, std::string& error) {
    return BakeFigureLayer(*engine_, l, r, rec, error);
  };
  else if (acceptFigures_) figures = [](const Json&, Rect, gfx::RecordingCanvas&, std::string&) { return true; };
  bool ok = j && ParseSprite(*j, store_->FilePath("Sprites/" + name),
                             [&](const std::string& sub) { return Load(sub, errors); }, *sprite, errors, figures);
  Entry& e = cache_[name];
  // Cleared on failure too, so later calls get the cached null, not a false cycle error.
  e.loading = false;
  if (ok) e.sprite = std::move(sprite);
  return e.sprite.get();
}

std::vector<std::string> SpriteLibrary::Names() const {
  std::vector<std::string> out;
  if (!store_) return out;
  for (auto& p : store_->List("Sprites")) out.push_back(p.substr(8));  // strip "Sprites/"
  return out;
}

// Ranks outside 0 to 8 fall back to "D"; rank 5 gives "SS", hence the sprite "rank_SS".
const char* RankLetters(int rank) {
  static const char* kNames[] = {"D", "C", "B", "A", "S", "SS", "L", "SL", "Z"};
  return (rank >= 0 && rank < 9) ? kNames[rank] : "D";
}

std::string RankBadgeSprite(int rank) { return std::string("rank_") + RankLetters(rank); }

}  // namespace ink::sprites
