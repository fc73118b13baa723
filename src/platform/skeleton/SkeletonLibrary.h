#pragma once
// Engine service that loads skeletons ("Animations/<name>/skeleton" plus every
// other asset in that folder as one animation each) and skins ("Skins/<name>")
// from the content folder once, and shares them between instances.
// Broken content is reported (file and field) and the asset is not kept.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/AssetErrors.h"
#include "platform/resources/ResourceStore.h"
#include "platform/skeleton/SkeletonData.h"

namespace ink {
class Engine;
}

namespace ink::skel {

class SkeletonLibrary {
 public:
  SkeletonLibrary() = default;
  explicit SkeletonLibrary(std::string contentDir) : store_(std::move(contentDir)) {}

  // The engine's library, rooted at the engine's content folder.
  static SkeletonLibrary& Of(Engine& engine);
  void SetRoot(std::string contentDir);
  const std::string& root() const { return store_.root(); }

  // nullptr (errors logged once, and appended to `errors` when given) when missing or broken.
  std::shared_ptr<const SkeletonData> Skeleton(const std::string& name, AssetErrors* errors = nullptr);
  std::shared_ptr<const SkinData> Skin(const std::string& name, AssetErrors* errors = nullptr);

  // Every skin asset name under Skins/, sorted.
  std::vector<std::string> SkinNames() const;

 private:
  ResourceStore store_;
  std::map<std::string, std::shared_ptr<const SkeletonData>> skeletons_;
  std::map<std::string, std::shared_ptr<const SkinData>> skins_;
  std::map<std::string, std::string> failed_;  // key -> joined errors, so failures are reported once
};

}  // namespace ink::skel
