#pragma once
// Device services the game asks for: opening a link in the desktop's browser
// and the window's fullscreen mode. The window backend installs what it can
// do; without a window (headless runs, tests) a link is only logged.
#include <functional>
#include <string>
#include <vector>

namespace ink {

class Engine;

class Device {
 public:
  explicit Device(Engine& engine) : engine_(engine) {}
  static Device& Of(Engine& engine);

  // Opens a plain http(s) link with xdg-open (run directly, never through a
  // shell). Anything else is refused and logged; false then, or when nothing
  // could be started.
  bool OpenLink(const std::string& url);
  // http:// or https://, printable ASCII without quotes, spaces or shell characters.
  static bool SafeLink(const std::string& url);
  // Replaces how links are opened (tests); null: xdg-open, or a log line when headless.
  std::function<void(const std::string&)> openLinkHook;
  // Every link opened in this run, in order.
  const std::vector<std::string>& linksOpened() const { return opened_; }

  // The window follows; without one the wish is kept for when it opens.
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // Set by the window backend: switches the real window.
  std::function<void(bool)> applyFullscreen;

 private:
  Engine& engine_;
  std::vector<std::string> opened_;
  bool fullscreen_ = false;
};

}  // namespace ink
