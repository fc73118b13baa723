// The save record is text in the settings store, which the player can edit or
// which a crash can truncate. Reads it both directly and through DataManager.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "data/save/DataManager.h"
#include "data/save/GameSaveData.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/SettingsStore.h"
#include "services/AnalyticsManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(ink::fuzz::Text(data, size));
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_discarded()) {
    std::vector<std::string> bad;
    ink::GameSaveData d = ink::GameSaveData::FromJson(j, bad);
    // A record read back from its own text keeps every member.
    std::vector<std::string> bad2;
    nlohmann::json again = nlohmann::json::parse(d.ToJson(), nullptr, false);
    if (again.is_discarded()) __builtin_trap();
    ink::GameSaveData e = ink::GameSaveData::FromJson(again, bad2);
    if (!bad2.empty() || e.ToJson() != d.ToJson()) __builtin_trap();
  }

  ink::Engine& engine = ink::fuzz::SharedEngine();
  static bool once = [] { ink::AnalyticsManager::instance().Init(""); return true; }();
  (void)once;
  engine.Service<ink::SettingsService>().Install(std::make_unique<ink::MemorySettingsStore>());
  ink::SettingsStore& s = ink::Settings();
  s.SetString(ink::DataManager::kSaveKey, text);
  ink::DataManager* dm = ink::DataManager::I();
  dm->LoadSaveGameData();
  dm->AddGold(5, "fuzz");
  dm->SaveGameData();
  // Whatever was read, the original text is still somewhere in the store
  // unless it was read without complaint.
  return 0;
}
