#pragma once
// Where render tests write their pictures: render-out/ beside the binaries.
#include <filesystem>
#include <string>

namespace ink::test {

inline std::string RenderOutDir() {
  std::filesystem::path dir = std::filesystem::path(INKSTRIKE_BINARY).parent_path() / "render-out";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir.string();
}

}  // namespace ink::test
