#pragma once
// Vector sprites by name ("coin" -> content/Sprites/coin.json), loaded through
// the engine's ResourceStore on first use and kept. A missing or broken sprite
// is reported once in the log, naming the file, and then draws nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sprites/VectorSprite.h"

namespace ink {
class Engine;
class ResourceStore;
}  // namespace ink

namespace ink::sprites {

class SpriteLibrary {
 public:
  // The engine's library (a service), reading the engine's ResourceStore.
  static SpriteLibrary& Of(Engine& e);

  void SetStore(ResourceStore* store) { store_ = store; cache_.clear(); }
  // nullptr when the sprite is missing or broken (logged once).
  const VectorSprite* Get(const std::string& name);
  // Loads with the problems returned instead of logged (content checks, tests).
  const VectorSprite* Load(const std::string& name, AssetErrors& errors);
  // Every sprite name found under content/Sprites.
  std::vector<std::string> Names() const;
  void Clear() { cache_.clear(); }

 private:
  struct Entry {
    std::unique_ptr<VectorSprite> sprite;  // null: broken
    bool loading = false;
  };
  ResourceStore* store_ = nullptr;
  Engine* engine_ = nullptr;  // for figure layers (the skeleton library)
  std::map<std::string, Entry, std::less<>> cache_;
};

// The engine's resource store, rooted at the configured content folder.
ResourceStore& ContentStore(Engine& e);

// Rank badge sprite for a rank value (D 0, C 1, B 2, A 3, S 4, SS 5, L 6, SL 7, Z 8).
const char* RankLetters(int rank);
std::string RankBadgeSprite(int rank);

}  // namespace ink::sprites
