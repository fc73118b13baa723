// Entry point: parses the command line, picks the backends and runs the loop.
#include <cstdio>
#include <cstdlib>

#include "app/App.h"
#include "platform/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#define INKSTRIKE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define INKSTRIKE_SANITIZED 1
#endif
#endif

int main(int argc, char** argv) {
  ink::app::ProcessEnd end;
#ifndef INKSTRIKE_SANITIZED
  end.quick = true;  // sanitized builds tear everything down, so leak checks see it all
#endif
  const int rc = ink::app::Main(argc, argv, &end);
  if (end.leftToSystem) {
    // Saves and logs are written; the window, GL and sound go with the process.
    ink::log::Flush();
    std::fflush(nullptr);
    std::_Exit(rc);
  }
  return rc;
}
