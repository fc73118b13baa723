#pragma once
// Loads authored content from content/<path>.json by path ("Map/arena_1").
// Resolves "extends" (the named asset's fields are the defaults), reads data
// records and instantiates object templates through the component registry.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/resources/AssetErrors.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

class Engine;
class GameObject;
class Transform;

class ResourceStore {
 public:
  explicit ResourceStore(std::string root = {});
  // The engine's store (Resources()): its configured content folder, or the built-in one.
  explicit ResourceStore(Engine& engine);
  const std::string& root() const { return root_; }
  void SetRoot(std::string root);

  std::string FilePath(const std::string& path) const;  // content/<path>.json
  bool Exists(const std::string& path) const;
  // Parsed JSON with "extends" merged in; nullptr (and errors) when missing or malformed.
  const Json* LoadJson(const std::string& path, AssetErrors& errors);
  void ClearCache() {
    cache_.clear();
    onDisk_.clear();
  }
  // Every asset path below a folder ("DataTable"), sorted.
  std::vector<std::string> List(const std::string& folder) const;

  template <class T> bool LoadAsset(const std::string& path, T& out, AssetErrors& errors, bool strict = true) {
    const Json* j = LoadJson(path, errors);
    if (!j) return false;
    return ReadRecord(*j, out, errors, FilePath(path), strict);
  }

  // Builds the template's object hierarchy in the active scene (or under parent).
  // Awake/OnEnable run after all fields and node references are set.
  // Returns nullptr, with errors, when the template is broken.
  GameObject* Instantiate(Engine& engine, const std::string& path, Transform* parent, AssetErrors& errors);
  // The same, but the new root starts inactive: Awake waits for its first activation (pools preload this way).
  GameObject* InstantiateInactive(Engine& engine, const std::string& path, Transform* parent, AssetErrors& errors);
  // Checks a template without keeping what it builds.
  bool Validate(Engine& engine, const std::string& path, AssetErrors& errors);

 private:
  GameObject* InstantiateImpl(Engine& engine, const std::string& path, Transform* parent, AssetErrors& errors,
                              bool active);
  bool ResolveExtends(Json& j, const std::string& file, AssetErrors& errors, std::vector<std::string>& chain);
  GameObject* Build(Engine& engine, const Json& node, Transform* parent, const std::string& file,
                    const std::string& at, AssetErrors& errors, std::vector<PendingRef>& refs,
                    std::vector<std::string>& chain);

  std::string root_;
  std::map<std::string, std::unique_ptr<Json>> cache_;
  mutable std::map<std::string, bool, std::less<>> onDisk_;  // what Exists found on disk, by path
};

// The current engine's resource store.
ResourceStore& Resources();

// Deep merge: keys of over replace those of base; objects merge recursively.
Json MergeJson(const Json& base, const Json& over);

}  // namespace ink
