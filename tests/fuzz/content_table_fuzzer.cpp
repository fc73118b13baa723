// Content tables (DataTable/*.json): any of the six table types from one blob.
// The first byte picks the table, the rest is the JSON text.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigTables.h"

namespace {
template <class Table> void Read(const ink::Json& j) {
  ink::AssetErrors errors;
  Table t;
  bool ok = ink::ReadTableJson(j, Table::kTypeName, "fuzz.json", errors,
                               [&](const ink::Json& json) { return ink::ReadRecord(json, t, errors, "fuzz.json", true); });
  if (!ok) return;
  // Searching by key must not depend on the rows being well formed.
  (void)t.GetRecord(0);
  (void)t.GetRecord(std::string("0"));
  (void)t.GetRecord(1.5);
  (void)t.GetRecord(true);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  ink::fuzz::SharedEngine();
  ink::Json j = ink::Json::parse(ink::fuzz::Text(data + 1, size - 1), nullptr, false);
  if (j.is_discarded()) return 0;
  switch (data[0] % 6) {
    case 0: Read<ink::ConfigBattleMap>(j); break;
    case 1: Read<ink::ConfigFighter>(j); break;
    case 2: Read<ink::ConfigHeroData>(j); break;
    case 3: {
      ink::AssetErrors errors;
      ink::ConfigAI t;
      if (ink::ReadRecord(j, t, errors, "fuzz.json", true)) (void)t.GetAiLevel(1);
      break;
    }
    case 4: Read<ink::ConfigGameMode>(j); break;
    case 5: Read<ink::ConfigDailyMission>(j); break;
  }
  return 0;
}
