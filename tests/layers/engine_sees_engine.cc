// Compiled with the engine's include paths by the layer check: an engine
// header must be found (so a failure of its twin is the layer, not the flags).
#include "platform/core/Engine.h"

int main() { return 0; }
