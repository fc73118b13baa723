/*
 * Loads JSON assets from a content folder and builds object trees from those that are templates.
 * LoadJson reads a file, flattens its extends chain through ResolveExtends and MergeJson, and
 * caches the result; Build walks that JSON, creating nodes, nested templates, components and
 * children. Instantiate and InstantiateInactive both go through InstantiateImpl, which holds
 * activation back until node references are resolved, and destroys the tree if the build reported
 * anything. Errors gather in the caller's AssetErrors. The component registry's methods and some
 * of the field visitor's are defined here as well.
 */
#include "platform/resources/ResourceStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"

namespace fs = std::filesystem;

namespace ink {

// A function-local static, so it exists before the first registration whatever order the static
// initialisers run in.
ComponentRegistry& ComponentRegistry::Global() {
  static ComponentRegistry r;
  return r;
}

bool ComponentRegistry::Register(const std::string& name, Factory f) {
  factories_[name] = std::move(f);
  return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [k, v] : factories_) out.push_back(k);
  return out;
}

bool FieldVisitor::AssignRef(GameObject* target, Transform*& slot) {
  slot = target ? target->transform() : nullptr;
  return true;
}

bool FieldVisitor::ParseColor(const std::string& s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  uint32_t v = 0;
  // Six or eight hex digits are folded into 32 bits, so v can't overflow: "#FF8000" gives
  // 0xFF8000. out is written only after each digit has been accepted.
  for (size_t i = 1; i < s.size(); ++i) {
    char c = s[i];
    int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    v = v * 16 + static_cast<uint32_t>(d);
  }
  out = Color::FromHex(v, s.size() == 9);
  return true;
}

// Lays over on top of base. Objects merge key by key; anything else, arrays included, is replaced
// whole: {"a":{"x":1,"y":2}} with {"a":{"y":3}} gives {"a":{"x":1,"y":3}}. If either side is not
// an object, over wins outright.
Json MergeJson(const Json& base, const Json& over) {
  if (!base.is_object() || !over.is_object()) return over;
  Json out = base;
  for (auto& [k, v] : over.items()) {
    if (k == "extends") continue;
    auto it = out.find(k);
    if (it != out.end() && it->is_object() && v.is_object()) *it = MergeJson(*it, v);
    else out[k] = v;
  }
  return out;
}

ResourceStore::ResourceStore(std::string root) : root_(std::move(root)) {}

ResourceStore::ResourceStore(Engine& engine)
    : root_(engine.config().contentDir.empty() ? std::string(INKSTRIKE_CONTENT_DIR) : engine.config().contentDir) {}

ResourceStore& Resources() { return Engine::Get().Service<ResourceStore>(); }

void ResourceStore::SetRoot(std::string root) {
  root_ = std::move(root);
  // Cache keys don't include the root, so entries from the old folder would otherwise answer for
  // the new one.
  ClearCache();
}

std::string ResourceStore::FilePath(const std::string& path) const { return root_ + "/" + path + ".json"; }

bool ResourceStore::Exists(const std::string& path) const {
  // A loaded asset is served from the cache, so it exists for every reader:
  // fights ask before each spawn, and that must not touch the disk.
  // Content does not change while the game runs; ClearCache forgets both answers.
  if (cache_.find(path) != cache_.end()) return true;
  // Misses are remembered as well, so a file created later stays missing until the cache is
  // cleared.
  if (auto it = onDisk_.find(path); it != onDisk_.end()) return it->second;
  std::error_code ec;
  const bool found = fs::is_regular_file(FilePath(path), ec);
  onDisk_.emplace(path, found);
  return found;
}

std::vector<std::string> ResourceStore::List(const std::string& folder) const {
  std::vector<std::string> out;
  std::error_code ec;
  fs::path base = fs::path(root_) / folder;
  if (!fs::is_directory(base, ec)) return out;
  for (auto& e : fs::recursive_directory_iterator(base, ec)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    std::string rel = fs::relative(e.path(), root_, ec).generic_string();
    // Drops the five characters of ".json": "UI/MessageDialog.json" becomes "UI/MessageDialog",
    // the form LoadJson takes.
    out.push_back(rel.substr(0, rel.size() - 5));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Replaces each extends in j, in place, by the base it names with j's own keys laid over it.
// Nested values are resolved first, then the object itself. chain holds the assets being resolved
// at the moment: a base is pushed before it is entered and popped on success and failure alike, so
// two siblings may share a base while a loop from A to B and back to A is caught.
bool ResourceStore::ResolveExtends(Json& j, const std::string& file, AssetErrors& errors,
                                   std::vector<std::string>& chain) {
  if (j.is_array()) {
    for (auto& e : j)
      if (!ResolveExtends(e, file, errors, chain)) return false;
    return true;
  }
  if (!j.is_object()) return true;
  for (auto& [k, v] : j.items())
    if (k != "extends" && !ResolveExtends(v, file, errors, chain)) return false;
  auto it = j.find("extends");
  if (it == j.end()) return true;
  if (!it->is_string()) {
    errors.Add(file, "extends", "expected an asset path (string)");
    return false;
  }
  std::string basePath = it->get<std::string>();
  if (std::find(chain.begin(), chain.end(), basePath) != chain.end()) {
    errors.Add(file, "extends", "\"" + basePath + "\" extends itself through a cycle");
    return false;
  }
  chain.push_back(basePath);
  AssetErrors baseErrors;
  const Json* base = nullptr;
  // A cycle check needs the chain, so the base is loaded through it rather than the cache.
  std::string baseFile = FilePath(basePath);
  std::ifstream in(baseFile);
  if (!in) {
    errors.Add(file, "extends", "asset \"" + basePath + "\" not found (" + baseFile + ")");
    chain.pop_back();
    return false;
  }
  Json baseJson;
  try {
    baseJson = Json::parse(in);
  } catch (const Json::exception& e) {  // parse_error, or out_of_range for a number too large
    errors.Add(file, "extends", "base asset \"" + basePath + "\" (" + baseFile + ") is not valid JSON: " + e.what());
    chain.pop_back();
    return false;
  }
  if (!ResolveExtends(baseJson, baseFile, errors, chain)) {
    chain.pop_back();
    return false;
  }
  base = &baseJson;
  chain.pop_back();
  // Both sides are already resolved here, so one merge is enough. When the base isn't an object,
  // MergeJson returns j with its extends key still in it, and the erase removes that.
  j = MergeJson(*base, j);
  j.erase("extends");
  return true;
}

// Returns the asset with its extends resolved, or null with the reason in errors. The pointer
// belongs to the cache and stays valid while other assets are added, because each value has its
// own allocation; clearing the cache ends it.
const Json* ResourceStore::LoadJson(const std::string& path, AssetErrors& errors) {
  if (auto it = cache_.find(path); it != cache_.end()) return it->second.get();
  std::string file = FilePath(path);
  if (path.find("..") != std::string::npos) {
    errors.Add(file, "", "asset paths may not leave the content folder");
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.Add(file, "", "asset \"" + path + "\" not found");
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = std::make_unique<Json>();
  try {
    *j = Json::parse(ss.str());
  } catch (const Json::exception& e) {  // parse_error, or out_of_range for a number too large
    errors.Add(file, "", std::string("not valid JSON: ") + e.what());
    return nullptr;
  }
  std::vector<std::string> chain{path};
  if (!ResolveExtends(*j, file, errors, chain)) return nullptr;
  const Json* out = j.get();
  // Stored only once everything succeeded, so a broken asset is read and reported again on the
  // next call.
  cache_[path] = std::move(j);
  return out;
}

namespace {
const char* kNodeKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                           "components", "children", "template"};
}

// Creates one node and its subtree. at is the node's place in the file and is empty for the root.
// Null means the node itself couldn't be made; other problems are only added to errors and
// building goes on, so the caller must check the error count and not just the pointer.
GameObject* ResourceStore::Build(Engine& engine, const Json& node, Transform* parent, const std::string& file,
                                 const std::string& at, AssetErrors& errors, std::vector<PendingRef>& refs,
                                 std::vector<std::string>& chain) {
  if (!node.is_object()) {
    errors.Add(file, at, "expected a node object");
    return nullptr;
  }
  for (auto& [k, v] : node.items()) {
    if (at.empty() && k == "poolPreload") {  // read by pools (SpawnPool::AddTemplate), on the root only
      if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 256)
        errors.Add(file, k, "expected a whole number of instances from 0 to 256");
      continue;
    }
    if (std::find(std::begin(kNodeKeys), std::end(kNodeKeys), k) == std::end(kNodeKeys))
      errors.Add(file, at.empty() ? k : at + "." + k, "unknown node key");
  }

  GameObject* go = nullptr;
  const std::string here = at.empty() ? std::string("root") : at;
  if (auto t = node.find("template"); t != node.end()) {
    // A nested template; the keys beside it override the nested root.
    if (!t->is_string()) {
      errors.Add(file, here + ".template", "expected a template path");
      return nullptr;
    }
    std::string sub = t->get<std::string>();
    // chain lists the templates being built around this node. Using one twice side by side is
    // fine, since it is popped after its build; meeting it inside itself would recurse without
    // end.
    if (std::find(chain.begin(), chain.end(), sub) != chain.end()) {
      errors.Add(file, here + ".template", "\"" + sub + "\" contains itself");
      return nullptr;
    }
    const Json* subJson = LoadJson(sub, errors);
    if (!subJson) return nullptr;
    chain.push_back(sub);
    std::vector<PendingRef> subRefs;
    go = Build(engine, *subJson, parent, FilePath(sub), "", errors, subRefs, chain);
    chain.pop_back();
    if (!go) return nullptr;
    // This happens before the overrides below are applied, so these paths see the nested template
    // as its own file describes it. References in the overrides go to refs instead and resolve
    // against the outer root.
    for (auto& r : subRefs) {  // nested references resolve against the nested root
      Transform* tr = (r.path.empty() || r.path == ".") ? go->transform() : go->transform()->Find(r.path);
      if (!tr) errors.Add(FilePath(sub), r.field, "node \"" + r.path + "\" not found");
      else if (!r.assign(tr->gameObject())) errors.Add(FilePath(sub), r.field, "node \"" + r.path + "\" lacks the referenced component");
    }
  } else {
    std::string name = "node";
    if (auto n = node.find("name"); n != node.end()) {
      if (n->is_string()) name = n->get<std::string>();
      else errors.Add(file, here + ".name", "expected a string");
    }
    go = engine.CreateObject(name, parent);
  }

  auto num = [&](const char* key, float& out) {
    if (auto it = node.find(key); it != node.end()) {
      if (it->is_number()) out = it->get<float>();
      else errors.Add(file, here + "." + key, "expected a number");
    }
  };
  auto vec = [&](const char* key, Vector3& out) {
    if (auto it = node.find(key); it != node.end()) {
      if (it->is_array() && (it->size() == 2 || it->size() == 3) &&
          std::all_of(it->begin(), it->end(), [](const Json& e) { return e.is_number(); })) {
        out.x = (*it)[0].get<float>();
        out.y = (*it)[1].get<float>();
        if (it->size() == 3) out.z = (*it)[2].get<float>();
      } else {
        errors.Add(file, here + "." + key, "expected [x, y] or [x, y, z]");
      }
    }
  };
  if (node.contains("template") && node.contains("name") && node["name"].is_string()) go->SetName(node["name"]);
  if (auto it = node.find("tag"); it != node.end()) {
    if (it->is_string()) go->SetTag(*it);
    else errors.Add(file, here + ".tag", "expected a string");
  }
  if (auto it = node.find("layer"); it != node.end()) {
    if (it->is_number_integer()) go->SetLayer(it->get<int>());
    else errors.Add(file, here + ".layer", "expected an integer");
  }
  // Starting from the current pose keeps what the node doesn't mention. A nested root at (1, 2, 5)
  // with "position": [3, 4] beside it ends at (3, 4, 5).
  Vector3 p = go->transform()->localPosition(), s = go->transform()->localScale();
  float r = go->transform()->localRotation();
  vec("position", p);
  vec("scale", s);
  num("rotation", r);
  go->transform()->SetLocalPosition(p);
  go->transform()->SetLocalScale(s);
  go->transform()->SetLocalRotation(r);
  if (auto it = node.find("active"); it != node.end()) {
    if (it->is_boolean()) go->SetActive(it->get<bool>());
    else errors.Add(file, here + ".active", "expected true or false");
  }

  if (auto comps = node.find("components"); comps != node.end()) {
    if (!comps->is_array()) {
      errors.Add(file, here + ".components", "expected a list");
    } else {
      for (size_t i = 0; i < comps->size(); ++i) {
        const Json& cj = (*comps)[i];
        std::string cat = here + ".components[" + std::to_string(i) + "]";
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
          errors.Add(file, cat, "a component needs a \"type\"");
          continue;
        }
        std::string type = cj["type"];
        Component* c = go->GetComponentByTypeName(type);
        if (!c) {  // an override of a nested template's component reuses it
          auto made = ComponentRegistry::Global().Create(type);
          if (!made) {
            errors.Add(file, cat + ".type", "unknown component \"" + type + "\"");
            continue;
          }
          c = go->AttachComponent(std::move(made), type);
        }
        // Not strict, so a field left out keeps its current value; an override of a nested
        // component can therefore list just the fields it changes.
        FieldVisitor v(FieldVisitor::Mode::Read, const_cast<Json&>(cj), &errors, file, cat + "(" + type + ")");
        v.SetPendingRefs(&refs);
        v.AllowKey("type");
        v("enabled", c->enabled_ref());
        c->Reflect(v);
        v.CheckUnknownKeys();
      }
    }
  }

  if (auto kids = node.find("children"); kids != node.end()) {
    if (!kids->is_array()) {
      errors.Add(file, here + ".children", "expected a list");
    } else {
      // The returned pointer isn't needed: a child that failed has left an error, which makes
      // InstantiateImpl discard the whole tree. These children are added to those a nested
      // template brought along.
      for (size_t i = 0; i < kids->size(); ++i)
        Build(engine, (*kids)[i], go->transform(), file, here + ".children[" + std::to_string(i) + "]", errors, refs,
              chain);
    }
  }
  return go;
}

GameObject* ResourceStore::Instantiate(Engine& engine, const std::string& path, Transform* parent,
                                       AssetErrors& errors) {
  return InstantiateImpl(engine, path, parent, errors, true);
}

GameObject* ResourceStore::InstantiateInactive(Engine& engine, const std::string& path, Transform* parent,
                                               AssetErrors& errors) {
  return InstantiateImpl(engine, path, parent, errors, false);
}

GameObject* ResourceStore::InstantiateImpl(Engine& engine, const std::string& path, Transform* parent,
                                           AssetErrors& errors, bool active) {
  size_t before = errors.size();
  // Loading comes before BeginDeferActivation so that the early return leaves no deferral open.
  const Json* j = LoadJson(path, errors);
  if (!j) return nullptr;
  engine.BeginDeferActivation();
  std::vector<PendingRef> refs;
  std::vector<std::string> chain{path};
  std::string file = FilePath(path);
  GameObject* root = Build(engine, *j, parent, file, "", errors, refs, chain);
  // Only now does the whole tree exist, so a reference may name a node that was built after the
  // component holding it.
  if (root) {
    for (auto& r : refs) {
      Transform* tr = (r.path.empty() || r.path == ".") ? root->transform() : root->transform()->Find(r.path);
      if (!tr) errors.Add(file, r.field, "node \"" + r.path + "\" not found");
      else if (!r.assign(tr->gameObject())) errors.Add(file, r.field, "node \"" + r.path + "\" lacks the referenced component");
    }
  }
  // The count is compared rather than tested for zero because the caller may pass a list that
  // already has messages. The deferral is ended with null, naming no root to activate, before the
  // rejected tree is destroyed.
  if (errors.size() != before) {
    engine.EndDeferActivation(nullptr);
    if (root) engine.DestroyImmediate(root);
    return nullptr;
  }
  // Switched off while activation is still held back, so the tree isn't activated first and then
  // turned off.
  if (!active) root->SetActive(false);
  engine.EndDeferActivation(root);
  return root;
}

// Goes through the same build as Instantiate and ends the deferral with a live root, so whatever
// activation triggers in the components can happen before the tree is destroyed.
bool ResourceStore::Validate(Engine& engine, const std::string& path, AssetErrors& errors) {
  GameObject* go = Instantiate(engine, path, nullptr, errors);
  if (!go) return false;
  engine.DestroyImmediate(go);
  return true;
}

}  // namespace ink
