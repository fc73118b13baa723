/*
 * Copies the whole content tree into a randomly named temp directory on construction, lets a test
 * read, rewrite or delete assets by their name without the .json suffix, and removes the tree on
 * destruction.
 */
#pragma once
// A private copy of the content folder that a test may break.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

namespace ink::test {

class ContentCopy {
 public:
  ContentCopy() {
    namespace fs = std::filesystem;
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("inkstrike_content_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
    fs::copy(INKSTRIKE_CONTENT_DIR, dir_, fs::copy_options::recursive);
  }
  ~ContentCopy() {
    // With an error_code, remove_all reports a failed delete here instead of throwing out of the
    // destructor, which would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A copied object would delete the same folder, possibly while the other one is still using it.
  ContentCopy(const ContentCopy&) = delete;
  ContentCopy& operator=(const ContentCopy&) = delete;

  std::string root() const { return dir_.string(); }
  std::string File(const std::string& asset) const { return (dir_ / (asset + ".json")).string(); }

  nlohmann::json Read(const std::string& asset) const {
    std::ifstream in(File(asset));
    return nlohmann::json::parse(in);
  }
  void Write(const std::string& asset, const nlohmann::json& j) const {
    std::ofstream out(File(asset));
    out << j.dump(2);
  }
  void WriteText(const std::string& asset, const std::string& text) const {
    std::ofstream out(File(asset));
    out << text;
  }
  void Remove(const std::string& asset) const { std::filesystem::remove(File(asset)); }

 private:
  std::filesystem::path dir_;
};

}  // namespace ink::test
