#pragma once
// Binding widgets by node name: the UI kit's finder.
#include "platform/ui/UiFind.h"
