/*
 * Passes each announcement of the fight to the subscribed listeners, synchronously and in
 * subscription order. Every event method wraps its arguments in a lambda and hands it to Each,
 * which tolerates handlers that subscribe, unsubscribe or raise further events while a delivery is
 * running. BattleSubscription ties one listener to the bus and checks the bus's life token before
 * it unsubscribes.
 */
#include "battle/BattleEvents.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Engine.h"

namespace ink {

std::string FightResult::Describe() const {
  if (playerLeft) return fmt::format("{} left the fight against {} after {:.1f} s", loser, winner, fightTime);
  const int hp = playerWin ? playerHp : npcHp;
  const int maxHp = playerWin ? playerMaxHp : npcMaxHp;
  return fmt::format("{} ({}) wins with {}/{} HP left after {:.1f} s of fighting; {} is down", winner,
                     playerWin ? "player" : "opponent", hp, maxHp, fightTime, loser);
}

BattleEvents& BattleEvents::Of(Engine& engine) { return engine.Service<BattleEvents>(); }

void BattleEvents::Subscribe(BattleListener* l) {
  // Null and repeated subscriptions are ignored, so a listener hears an event once and a single
  // Unsubscribe removes it.
  if (l && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void BattleEvents::Unsubscribe(BattleListener* l) {
  auto it = std::find(listeners_.begin(), listeners_.end(), l);
  if (it == listeners_.end()) return;
  // Erasing here would shift the later listeners under the running index loop. With A, B, C and A
  // leaving from its own handler, B would move to slot 0 while the loop goes on at 1, and B would
  // miss the event.
  if (depth_ > 0) *it = nullptr;  // closed once the delivery is over
  else listeners_.erase(it);
}

template <class F>
void BattleEvents::Each(F&& f) {
  ++depth_;
  // By index: a handler may subscribe (appended, and told too) or unsubscribe (a gap).
  for (size_t i = 0; i < listeners_.size(); ++i)
    if (BattleListener* l = listeners_[i]) f(*l);
  // Deliveries nest when a handler raises another event, so gaps are closed only when the
  // outermost one ends; an inner one doing it would move entries the outer loop has yet to reach.
  if (--depth_ == 0) std::erase(listeners_, nullptr);
}

void BattleEvents::FighterJoined(const BaseCharacter& f, int charId) {
  Each([&](BattleListener& l) { l.OnFighterJoined(f, charId); });
}
void BattleEvents::HpChanged(const BaseCharacter& f, int32_t hp, int32_t maxHp) {
  Each([&](BattleListener& l) { l.OnHpChanged(f, hp, maxHp); });
}
void BattleEvents::KiChanged(const BaseCharacter& f, float ki, float maxKi) {
  Each([&](BattleListener& l) { l.OnKiChanged(f, ki, maxKi); });
}
void BattleEvents::HitLanded(const HitReport& hit) {
  Each([&](BattleListener& l) { l.OnHitLanded(hit); });
}
void BattleEvents::FighterDied(const BaseCharacter& f) {
  Each([&](BattleListener& l) { l.OnFighterDied(f); });
}
void BattleEvents::FallenLanded(const BaseCharacter& f) {
  Each([&](BattleListener& l) { l.OnFallenLanded(f); });
}
bool BattleEvents::ReviveOffered(const ReviveOffer& offer) {
  bool taken = false;
  // The first listener that takes the offer answers it; the others are not asked.
  Each([&](BattleListener& l) {
    // Each has no early exit: the walk goes on after an acceptance, and this test keeps the later
    // listeners from being called.
    if (!taken) taken = l.OnReviveOffered(offer);
  });
  return taken;
}
void BattleEvents::ReadyBanner() {
  Each([&](BattleListener& l) { l.OnReadyBanner(); });
}
void BattleEvents::FightStarted() {
  Each([&](BattleListener& l) { l.OnFightStarted(); });
}
void BattleEvents::RunOpponentDown(const BaseCharacter& f) {
  Each([&](BattleListener& l) { l.OnRunOpponentDown(f); });
}
void BattleEvents::FightEnded(const FightResult& result) {
  Each([&](BattleListener& l) { l.OnFightEnded(result); });
}
void BattleEvents::ClashBegan(const BaseCharacter& owner) {
  Each([&](BattleListener& l) { l.OnClashBegan(owner); });
}
void BattleEvents::ClashEnded(const BaseCharacter& owner) {
  Each([&](BattleListener& l) { l.OnClashEnded(owner); });
}
void BattleEvents::UltraImpact(const BaseCharacter& attacker) {
  Each([&](BattleListener& l) { l.OnUltraImpact(attacker); });
}
void BattleEvents::InputLocksChanged(const InputLocks& locks) {
  Each([&](BattleListener& l) { l.OnInputLocksChanged(locks); });
}

void BattleSubscription::Start(Engine& engine, BattleListener* l) {
  Reset();
  events_ = &BattleEvents::Of(engine);
  alive_ = events_->alive();
  listener_ = l;
  events_->Subscribe(l);
}

void BattleSubscription::Reset() {
  // events_ may dangle once the bus is destroyed, so the token is tested before the pointer is
  // used. After that all fields are cleared, which makes a second Reset do nothing.
  if (events_ && listener_ && !alive_.expired()) events_->Unsubscribe(listener_);
  events_ = nullptr;
  alive_.reset();
  listener_ = nullptr;
}

}  // namespace ink
