#include "data/profile/CurrentUser.h"

#include "platform/core/Singleton.h"

namespace ink {

CurrentUser& CurrentUser::main() { return Singleton<CurrentUser>::I(); }

}  // namespace ink
