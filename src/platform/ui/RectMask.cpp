/*
 * Registers the clipping component, whose behaviour is all inline in its class.
 */
#include "platform/ui/RectMask.h"

#include "platform/resources/ComponentRegistry.h"

namespace ink::ui {

REGISTER_COMPONENT(RectMask);

}  // namespace ink::ui
