#include "battle/fighter/FxHero.h"

#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(FxHero);

void FxHero::OnShow(int rank) {
  rank_ = rank;
  log::Debug("FxHero: rank aura {} on {}", rank, name());
}

}  // namespace ink
