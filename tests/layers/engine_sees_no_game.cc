// Compiled with the engine's include paths by the layer check: a game header
// must not be found, so engine code that names one does not build.
#include "battle/GameManager.h"

int main() { return 0; }
