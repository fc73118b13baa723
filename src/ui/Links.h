#pragma once
// The links the game opens: the store page (update prompt, rating) and the
// game's social page. Each is the settings key "store.url" / "social.url" when
// set, otherwise the link in content Config/Links; empty when neither is a
// plain http(s) link.
#include <string>

namespace ink {

class Engine;

struct Links {
  static std::string Store(Engine& engine);
  static std::string Social(Engine& engine);
  // Opens it in the browser (logged under --headless); false when no link is set.
  static bool Open(Engine& engine, const std::string& url, const char* what);
};

}  // namespace ink
