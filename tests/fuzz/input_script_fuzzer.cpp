// Input scripts come from files given on the command line (--input-script).
#include "FuzzSupport.h"
#include "platform/input/Controls.h"
#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ink::input::InputScript script;
  std::string error;
  if (!script.Parse(ink::fuzz::Text(data, size), "fuzz", error)) return 0;
  // Replay a bounded window around what the script touches.
  int64_t last = script.lastFrame();
  int64_t from = last > 200 ? last - 200 : 0;
  ink::input::InputQueue queue;
  for (int64_t f = from; f <= last + 2; ++f) {
    ink::input::ControlFrame frame{};
    script.InjectEvents(f, queue);
    script.Contribute(f, frame);
    queue.Clear();
  }
  return 0;
}
