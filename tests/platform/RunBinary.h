#pragma once
// Runs the real game binary the way a user or a script does, collecting what it prints.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace ink::test {

struct RunResult {
  int code = -1;
  std::string output;  // stdout and stderr
};

inline RunResult Inkstrike(const std::string& args) {
  std::string cmd = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '") + INKSTRIKE_BINARY + "' " + args +
                    " 2>&1";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  return r;
}

}  // namespace ink::test
