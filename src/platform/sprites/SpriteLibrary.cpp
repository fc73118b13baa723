#include "platform/sprites/SpriteLibrary.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"

namespace ink::sprites {

ResourceStore& ContentStore(Engine& e) {
  ResourceStore& rs = e.Service<ResourceStore>();
  if (rs.root().empty()) rs.SetRoot(e.config().contentDir.empty() ? INKSTRIKE_CONTENT_DIR : e.config().contentDir);
  return rs;
}

SpriteLibrary& SpriteLibrary::Of(Engine& e) {
  SpriteLibrary& lib = e.Service<SpriteLibrary>();
  if (!lib.store_) lib.store_ = &ContentStore(e);
  return lib;
}

const VectorSprite* SpriteLibrary::Get(const std::string& name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second.sprite.get();
  AssetErrors errors;
  const VectorSprite* s = Load(name, errors);
  if (!s) log::Error("sprite \"{}\" cannot be drawn: {}", name, errors.Join("; "));
  return s;
}

const VectorSprite* SpriteLibrary::Load(const std::string& name, AssetErrors& errors) {
  if (auto it = cache_.find(name); it != cache_.end()) {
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
  bool ok = j && ParseSprite(*j, store_->FilePath("Sprites/" + name),
                             [&](const std::string& sub) { return Load(sub, errors); }, *sprite, errors);
  Entry& e = cache_[name];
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

const char* RankLetters(int rank) {
  static const char* kNames[] = {"D", "C", "B", "A", "S", "SS", "L", "SL", "Z"};
  return (rank >= 0 && rank < 9) ? kNames[rank] : "D";
}

std::string RankBadgeSprite(int rank) { return std::string("rank_") + RankLetters(rank); }

}  // namespace ink::sprites
