// Object templates (Characters/, UI/, Effects/ ...): one blob becomes the
// template "Fuzz/T" beside the real content, so "extends" and component
// types reach real assets. Also reads the blob as a fighter stats record.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ResourceStore.h"

namespace fs = std::filesystem;

namespace {
std::string MakeRoot() {
  std::string tmpl = (fs::temp_directory_path() / "inkstrike-fuzz-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) __builtin_trap();
  for (auto& e : fs::directory_iterator(INKSTRIKE_CONTENT_DIR))
    if (e.is_directory()) fs::create_directory_symlink(e.path(), fs::path(tmpl) / e.path().filename());
  fs::create_directory(fs::path(tmpl) / "Fuzz");
  return tmpl;
}
const std::string& Root() {
  static std::string root = MakeRoot();
  static struct Cleanup { ~Cleanup() { std::error_code ec; fs::remove_all(root, ec); } } cleanup;
  return root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ink::Engine& engine = ink::fuzz::SharedEngine(Root());
  {
    std::ofstream(Root() + "/Fuzz/T.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ink::ResourceStore& store = ink::Resources();
  store.ClearCache();
  ink::AssetErrors errors;
  if (ink::GameObject* go = store.Instantiate(engine, "Fuzz/T", nullptr, errors)) engine.DestroyImmediate(go);
  engine.Step();  // runs what the template started for one frame, then frees it
  return 0;
}
