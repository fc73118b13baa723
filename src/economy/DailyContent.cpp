/*
 * Each loader fetches the engine's cache and has LoadOnce fill its part on the first call. Later
 * calls return the same object by reference.
 */
#include "economy/DailyContent.h"

#include "data/ContentResources.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceStore.h"

namespace ink {

namespace {
// Loaded once per engine.
struct DailyContentCache {
  bool giftLoaded = false, prizesLoaded = false;
  GiftCalendar gift;
  OnlinePrizes prizes;
};

template <class T> void LoadOnce(Engine& engine, bool& loaded, T& out) {
  if (loaded) return;
  // Set before the read, so an unreadable file is tried and logged once, not on every call.
  loaded = true;
  AssetErrors errors;
  // A separate object takes the read, so a failed one leaves the cached content empty.
  T read;
  if (ContentResources(engine).LoadAsset(T::kAssetPath, read, errors))
    out = std::move(read);
  else
    log::Error("daily content {} could not be read: {}", T::kAssetPath, errors.Join("; "));
}
}  // namespace

const GiftCalendar& LoadGiftCalendar(Engine& engine) {
  auto& c = engine.Service<DailyContentCache>();
  LoadOnce(engine, c.giftLoaded, c.gift);
  return c.gift;
}

const OnlinePrizes& LoadOnlinePrizes(Engine& engine) {
  auto& c = engine.Service<DailyContentCache>();
  LoadOnce(engine, c.prizesLoaded, c.prizes);
  return c.prizes;
}

}  // namespace ink
