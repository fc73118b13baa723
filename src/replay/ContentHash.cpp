/*
 * Hashes the names and bytes of the JSON files under a fixed set of content folders, plus the
 * roster. Paths are gathered first, relative to the content folder, then sorted, so neither the
 * install location nor the directory order affects the result. Each file then feeds one running
 * hash.
 */
#include "replay/ContentHash.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "replay/ReplayFile.h"

namespace fs = std::filesystem;

namespace ink::replay {

namespace {
// Folders hashed whole, and folders of which only the top level counts.
constexpr const char* kDeep[] = {"DataTable", "CharacterInfo", "Characters", "Skills", "Animations"};
constexpr const char* kShallow[] = {"Map"};  // the arenas; their scenery is only drawn

void Collect(const fs::path& root, const fs::path& dir, bool deep, std::vector<std::string>& out) {
  std::error_code ec;
  if (!fs::is_directory(root / dir, ec)) return;
  auto add = [&](const fs::directory_entry& e) {
    if (e.is_regular_file(ec) && e.path().extension() == ".json")
      out.push_back(fs::relative(e.path(), root, ec).generic_string());
  };
  if (deep) {
    for (auto it = fs::recursive_directory_iterator(root / dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      add(*it);
  } else {
    for (auto it = fs::directory_iterator(root / dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
      add(*it);
  }
}
}  // namespace

std::string ContentHash(const std::string& contentDir) {
  const fs::path root(contentDir);
  std::vector<std::string> files;
  for (const char* d : kDeep) Collect(root, d, true, files);
  for (const char* d : kShallow) Collect(root, d, false, files);
  // Listed without a check that it exists: if it cannot be opened, its name still counts, with
  // empty content.
  files.push_back("roster.json");
  std::sort(files.begin(), files.end());  // the same on every file system
  Fnv f;
  for (const std::string& rel : files) {
    std::ifstream in(root / rel, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The path goes in before the bytes, so a renamed file changes the hash even when its content
    // does not.
    f.Text(rel);
    f.Text(bytes);
  }
  return Hex64(f.h);
}

}  // namespace ink::replay
