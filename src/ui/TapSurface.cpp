/*
 * Registers TapSurface as a component; the class itself is in its header.
 */
#include "ui/TapSurface.h"

#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(TapSurface);

}  // namespace ink
