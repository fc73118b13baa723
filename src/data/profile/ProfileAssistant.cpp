/*
 * Owns the profile in use: main() loads it on first need, and each replacement goes through
 * SetMain, which starts the new profile's timers.
 */
#include "data/profile/ProfileAssistant.h"

#include "data/profile/CurrentUser.h"
#include "data/profile/UserUtils.h"
#include "platform/core/Engine.h"

namespace ink {

ProfileAssistant& ProfileAssistant::I() { return Engine::Get().Service<ProfileAssistant>(); }
ProfileAssistant& ProfileAssistant::Of(Engine& engine) { return engine.Service<ProfileAssistant>(); }

void ProfileAssistant::Load() {
  if (!main_) SetMain(UserUtils::ReadProfileFromDevice(engine_));
}

CurrentUser& ProfileAssistant::main() {
  Load();
  return *main_;
}

void ProfileAssistant::SetMain(std::shared_ptr<CurrentUser> user) {
  // A null user is ignored, so a loaded profile is never replaced by nothing and main() can
  // dereference main_.
  if (!user) return;
  main_ = std::move(user);
  main_->Initialize();
}

void ProfileAssistant::ClearData() {
  UserUtils::RemoveProfileFromDevice(engine_);
  SetMain(std::make_shared<CurrentUser>(engine_));
}

}  // namespace ink
