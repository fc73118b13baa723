/*
 * Gives a test its own folder under the system's temporary path for the lifetime of one object,
 * then deletes the folder with its contents.
 */
#pragma once
// A scratch folder that goes away with the test; Write puts small fixture files in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace ink::test {

class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the X's in place, so the template must be a writable string. On failure
    // path_ stays empty and the check below fails the test without ending it.
    std::string tmpl = (std::filesystem::temp_directory_path() / "inkstrike-test-XXXXXX").string();
    if (char* p = mkdtemp(tmpl.data())) path_ = p;
    EXPECT_FALSE(path_.empty()) << "cannot create a temporary folder";
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }
  void Write(const std::string& rel, const std::string& text) const {
    std::filesystem::path p = std::filesystem::path(path_) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

 private:
  std::string path_;
};

}  // namespace ink::test
