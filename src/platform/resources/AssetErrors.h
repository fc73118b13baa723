#pragma once
// Problems found while loading content: each names the file and the field.
#include <string>
#include <vector>

namespace ink {

struct AssetErrors {
  std::vector<std::string> messages;
  void Add(const std::string& file, const std::string& field, const std::string& problem) {
    std::string m = file;
    if (!field.empty()) m += ": " + field;
    m += ": " + problem;
    messages.push_back(std::move(m));
  }
  bool empty() const { return messages.empty(); }
  size_t size() const { return messages.size(); }
  std::string Join(const char* sep = "\n") const {
    std::string out;
    for (size_t i = 0; i < messages.size(); ++i) out += (i ? sep : "") + messages[i];
    return out;
  }
};

}  // namespace ink
