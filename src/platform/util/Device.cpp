/*
 * Opens web links through the desktop's xdg-open and passes fullscreen changes to a hook. A link
 * must pass SafeLink first; then openLinkHook takes it if set, a headless run only logs it, and
 * otherwise a process is started.
 */
#include "platform/util/Device.h"

#include <spawn.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

extern char** environ;

namespace ink {

Device& Device::Of(Engine& engine) { return engine.Service<Device>(); }

bool Device::SafeLink(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
  for (unsigned char ch : url)
    if (ch <= 0x20 || ch >= 0x7F || ch == '"' || ch == '\'' || ch == '`' || ch == '\\' || ch == '<' || ch == '>')
      return false;
  return url.size() < 2048;
}

bool Device::OpenLink(const std::string& url) {
  if (!SafeLink(url)) {
    log::Warn("link not opened: \"{}\" is not a plain http(s) link", url.substr(0, 200));
    return false;
  }
  // Recorded before the outcome is known, so the list also holds links that were only logged or
  // failed to start.
  opened_.push_back(url);
  if (openLinkHook) {
    openLinkHook(url);
    return true;
  }
  if (engine_.config().headless) {
    log::Info("link (not opened in a headless run): {}", url);
    return true;
  }
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // Success means the process was started, not that a page was shown.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    log::Warn("xdg-open could not be started; the link is {}", url);
    return false;
  }
  log::Info("link opened in the browser: {}", url);
  return true;
}

void Device::SetFullscreen(bool on) {
  fullscreen_ = on;
  if (applyFullscreen) applyFullscreen(on);
}

}  // namespace ink
