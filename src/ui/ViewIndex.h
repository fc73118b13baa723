#pragma once
// Full-screen views and modal dialogs (their ids: data/ViewIds.h), with the
// template name of each.
#include <cstdint>

#include "data/ViewIds.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

// Member name ("MenuView"); the template name where one is registered, else empty.
const char* ViewName(ViewIndex v);
const char* ViewTemplate(ViewIndex v);
const char* DialogName(DialogIndex d);
const char* DialogTemplate(DialogIndex d);

}  // namespace ink
