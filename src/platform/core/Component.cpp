/*
 * Forwards a component's questions to its GameObject and engine, turns changes of the enabled flag
 * into activation calls, and fills the table behind ComponentCast. A concrete type gets its row
 * from SlotOf and a queried type its column from NewQueryId. ComponentCast calls LearnCast while a
 * cell is still unknown and reads the stored offset from then on.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ink {

namespace detail {
// Main thread only, like the engine itself. Slot 0 stays empty: "not attached".
std::vector<std::vector<int32_t>> g_castTable(1);
namespace {
uint32_t g_nextQuery = 0;
std::unordered_map<std::type_index, uint32_t>& Slots() {
  static std::unordered_map<std::type_index, uint32_t> slots;
  return slots;
}
}  // namespace

uint32_t NewQueryId() { return g_nextQuery++; }

uint32_t SlotOf(const std::type_info& concrete) {
  // The table size before growth is the new slot: with only the reserved row present, the first
  // type gets slot 1.
  auto [it, added] = Slots().emplace(std::type_index(concrete), static_cast<uint32_t>(g_castTable.size()));
  if (added) g_castTable.emplace_back();
  return it->second;
}

int32_t LearnCast(uint32_t slot, uint32_t query, const void* from, const void* cast) {
  auto& row = g_castTable[slot];
  // Query 3 on a row of length 1 grows it to 4, leaving columns 1 and 2 unknown until they are
  // asked for.
  if (row.size() <= query) row.resize(query + 1, kCastUnknown);
  row[query] = cast ? static_cast<int32_t>(static_cast<const char*>(cast) - static_cast<const char*>(from)) : kCastNone;
  return row[query];
}
}  // namespace detail

Transform* Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // Comes before the activity test, so toggling a component on an inactive object is reported too.
  if (gameObject_) gameObject_->transform()->LayoutChanged();
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
  if (e) gameObject_->ActivateComponent(this);
  else gameObject_->DeactivateComponent(this);
}

SequenceHandle Component::StartSequence(Sequence seq) {
  if (!isActiveAndEnabled()) return {};  // an inactive owner cannot run sequences
  return engine().sequences().Start(this, std::move(seq));
}

void Component::StopSequence(SequenceHandle& h) {
  if (h) engine().sequences().Stop(h);
  h = {};
}

void Component::StopAllSequences() {
  if (gameObject_) engine().sequences().StopAllOf(this);
}

std::string ShortTypeName(const std::type_info& ti) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> dem(abi::__cxa_demangle(ti.name(), nullptr, nullptr, &status), std::free);
  std::string n = (status == 0 && dem) ? dem.get() : ti.name();
  // Template arguments go first, or a "::" inside them would be taken for the last qualifier:
  // "a::B<c::D>" becomes "a::B", then "B".
  if (auto lt = n.find('<'); lt != std::string::npos) n = n.substr(0, lt);
  if (auto p = n.rfind("::"); p != std::string::npos) n = n.substr(p + 2);
  return n;
}

}  // namespace ink
