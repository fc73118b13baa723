// The profile is XML text in the settings store, guarded by a checksum that
// anyone editing the text can recompute. Reads it with a matching checksum,
// so the parser and the timer readers see whatever the bytes are.
#include "FuzzSupport.h"
#include "data/profile/CurrentUser.h"
#include "data/profile/UserUtils.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/SettingsStore.h"
#include "platform/xml/XmlElement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(ink::fuzz::Text(data, size));
  ink::Engine& engine = ink::fuzz::SharedEngine();
  engine.Service<ink::SettingsService>().Install(std::make_unique<ink::MemorySettingsStore>());
  ink::SettingsStore& s = ink::Settings(engine);
  s.SetString(ink::UserUtils::kProfileKey, text);
  s.SetString(ink::UserUtils::kChecksumKey, ink::UserUtils::Checksum(text));
  auto user = ink::UserUtils::ReadProfileFromDevice(engine);
  // What was read writes a text that reads back to the same text.
  const std::string again = ink::xml::ToText(user->Serialize());
  auto root = ink::xml::Parse(again);
  if (!root) __builtin_trap();
  auto back = ink::CurrentUser::Deserialize(engine, *root);
  if (ink::xml::ToText(back->Serialize()) != again) __builtin_trap();
  return 0;
}
