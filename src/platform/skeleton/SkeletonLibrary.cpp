/*
 * Loads skeletons and skins by name on first request and hands out shared read-only copies
 * afterwards. Each request looks in the loaded map, then among the remembered failures, and only
 * then reads from the store. Any error in a skeleton's bones or in one of its animations rejects
 * the whole skeleton. Changing the root forgets both results and failures, so names are read again
 * from the new folder.
 */
#include "platform/skeleton/SkeletonLibrary.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ink::skel {

namespace {
void Report(const std::string& what, const AssetErrors& errs, AssetErrors* out) {
  log::Error("{} could not be loaded:\n{}", what, errs.Join());
  if (out) out->messages.insert(out->messages.end(), errs.messages.begin(), errs.messages.end());
}
}  // namespace

SkeletonLibrary& SkeletonLibrary::Of(Engine& engine) {
  auto& lib = engine.Service<SkeletonLibrary>();
  const std::string& dir = engine.config().contentDir.empty() ? std::string(INKSTRIKE_CONTENT_DIR) : engine.config().contentDir;
  // SetRoot empties the caches, so it is called only when the folder really differs.
  if (lib.root() != dir) lib.SetRoot(dir);
  return lib;
}

// Clearing the maps drops only the library's own share; a holder of a returned pointer keeps its
// data alive.
void SkeletonLibrary::SetRoot(std::string contentDir) {
  store_.SetRoot(std::move(contentDir));
  store_.ClearCache();
  skeletons_.clear();
  skins_.clear();
  failed_.clear();
}

std::shared_ptr<const SkeletonData> SkeletonLibrary::Skeleton(const std::string& name, AssetErrors* errors) {
  if (auto it = skeletons_.find(name); it != skeletons_.end()) return it->second;
  std::string key = "skeleton:" + name;
  // A repeated request gets the joined text as a single message and logs nothing more.
  if (auto f = failed_.find(key); f != failed_.end()) {
    if (errors) errors->messages.push_back(f->second);
    return nullptr;
  }
  AssetErrors errs;
  auto data = std::make_shared<SkeletonData>();
  data->name = name;
  const std::string folder = "Animations/" + name;
  const std::string skelPath = folder + "/skeleton";
  if (name.empty() || name.find("..") != std::string::npos) {
    errs.Add(store_.FilePath(skelPath), "", "bad skeleton name");
  } else if (const Json* j = store_.LoadJson(skelPath, errs)) {
    data->ReadBones(*j, store_.FilePath(skelPath), errs);
  }
  // Timelines refer to bones by name, so animations are read only once the bones are complete.
  if (errs.empty()) {
    for (const std::string& path : store_.List(folder)) {
      if (path == skelPath) continue;
      // Cuts the folder and its slash: "Animations/fighter/idle" becomes "idle".
      std::string animName = path.substr(folder.size() + 1);
      if (animName.find('/') != std::string::npos) continue;  // sub-folders hold other content
      if (const Json* j = store_.LoadJson(path, errs)) data->ReadAnimation(animName, *j, store_.FilePath(path), errs);
    }
    if (data->animations.empty() && errs.empty()) errs.Add(store_.FilePath(folder), "", "skeleton has no animations");
  }
  if (!errs.empty()) {
    failed_[key] = errs.Join();
    Report("skeleton \"" + name + "\"", errs, errors);
    return nullptr;
  }
  skeletons_[name] = data;
  return data;
}

std::shared_ptr<const SkinData> SkeletonLibrary::Skin(const std::string& name, AssetErrors* errors) {
  if (auto it = skins_.find(name); it != skins_.end()) return it->second;
  std::string key = "skin:" + name;
  if (auto f = failed_.find(key); f != failed_.end()) {
    if (errors) errors->messages.push_back(f->second);
    return nullptr;
  }
  AssetErrors errs;
  auto skin = std::make_shared<SkinData>();
  const std::string path = "Skins/" + name;
  if (name.empty() || name.find("..") != std::string::npos) errs.Add(store_.FilePath(path), "", "bad skin name");
  else if (store_.LoadAsset(path, *skin, errs, false)) {
    const auto& known = KnownPartTypes();
    for (size_t i = 0; i < skin->parts.size(); ++i) {
      const std::string& t = skin->parts[i].type;
      if (std::find(known.begin(), known.end(), t) == known.end())
        errs.Add(store_.FilePath(path), "parts[" + std::to_string(i) + "].type", "unknown part type \"" + t + "\"");
    }
    // The negated form also rejects NaN, which fails both comparisons.
    if (!(skin->scale >= 0.5f && skin->scale <= 2.0f))
      errs.Add(store_.FilePath(path), "scale", "must be between 0.5 and 2");
  }
  if (!errs.empty()) {
    failed_[key] = errs.Join();
    Report("skin \"" + name + "\"", errs, errors);
    return nullptr;
  }
  // The asset name replaces whatever "name" the file gave.
  skin->name = name;
  skins_[name] = skin;
  return skin;
}

std::vector<std::string> SkeletonLibrary::SkinNames() const {
  std::vector<std::string> out;
  // Drops the six characters of "Skins/".
  for (auto& p : store_.List("Skins")) out.push_back(p.substr(6));
  return out;
}

}  // namespace ink::skel
