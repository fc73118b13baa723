/*
 * Checks the battle event bus from the listener's side: delivery order, unsubscribing during
 * delivery, who answers a revive offer, and a subscription that outlives the bus. These tests make
 * their own engine and raise the events by hand. The last test instead subscribes to a real battle
 * and counts what it announces.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "battle/BattleEvents.h"
#include "platform/TestEngine.h"

namespace ink::test {
namespace {

// Writes its name to a shared log at each fight start, so the log shows the order of delivery. The
// log pointer must be set before the first event, and events as well when dropOnStart is used.
struct Recorder : BattleListener {
  std::vector<std::string>* log = nullptr;
  std::string name;
  BattleEvents* events = nullptr;
  BattleListener* dropOnStart = nullptr;  // unsubscribed from inside a handler
  void OnFightStarted() override {
    log->push_back(name);
    if (dropOnStart) events->Unsubscribe(dropOnStart);
  }
};

TEST(BattleEvents, HandlersMayUnsubscribeOthersWhileTheEventIsDelivered) {
  Engine engine(TestConfig());
  BattleEvents& ev = BattleEvents::Of(engine);
  std::vector<std::string> log;
  Recorder a, b, c;
  for (auto [r, n] : {std::pair{&a, "a"}, {&b, "b"}, {&c, "c"}}) {
    r->log = &log;
    r->name = n;
    r->events = &ev;
    ev.Subscribe(r);
  }
  a.dropOnStart = &b;  // b is dropped before its turn
  ev.FightStarted();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
  log.clear();
  // Nothing is dropped this time, so b's absence from the second log shows that its removal lasts
  // beyond the delivery it happened in.
  a.dropOnStart = nullptr;
  ev.FightStarted();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"})) << "in subscription order, b stays out";
  // The listeners are declared after the engine and so destroyed before it; they leave the bus
  // first. b is already out.
  ev.Unsubscribe(&a);
  ev.Unsubscribe(&c);
}

struct Taker : BattleListener {
  bool takes = false;
  int asked = 0;
  // The comma operator counts the call and then returns takes, so a refusal is counted too.
  bool OnReviveOffered(const ReviveOffer&) override { return ++asked, takes; }
};

TEST(BattleEvents, TheFirstListenerThatTakesTheReviveOfferAnswersIt) {
  Engine engine(TestConfig());
  BattleEvents& ev = BattleEvents::Of(engine);
  Taker no, yes, late;
  yes.takes = late.takes = true;
  // Declared after the listeners, so the subscriptions are destroyed before the objects they point
  // to.
  BattleSubscription s1, s2, s3;
  s1.Start(engine, &no);
  EXPECT_FALSE(ev.ReviveOffered({0, 1})) << "nobody takes it";
  s2.Start(engine, &yes);
  s3.Start(engine, &late);
  EXPECT_TRUE(ev.ReviveOffered({0, 1}));
  // The refusing listener is asked in both offers. In the second, yes comes before late in
  // subscription order and takes it, so late is not asked.
  EXPECT_EQ(no.asked, 2);
  EXPECT_EQ(yes.asked, 1);
  EXPECT_EQ(late.asked, 0);
}

// A service made before the bus subscribes to it: the engine frees the bus
// first (services go in reverse order), and the subscription must not touch it
// (AddressSanitizer finds it when it does).
TEST(BattleEvents, ASubscriptionMayOutliveTheBus) {
  struct Holder {
    Recorder listener;
    BattleSubscription subscription;
  };
  auto engine = std::make_unique<Engine>(TestConfig());
  Holder& h = engine->Service<Holder>();
  std::vector<std::string> log;
  h.listener.log = &log;
  h.subscription.Start(*engine, &h.listener);
  BattleEvents::Of(*engine).FightStarted();
  EXPECT_EQ(log.size(), 1u);
  engine.reset();
}

// The HUD follows the fight only through what the fight announces.
struct Seen : BattleListener {
  int joined = 0, hp = 0, ki = 0, banners = 0, started = 0, ended = 0;
  bool playerWin = false;
  void OnFighterJoined(const BaseCharacter&, int) override { ++joined; }
  void OnHpChanged(const BaseCharacter&, int32_t, int32_t) override { ++hp; }
  void OnKiChanged(const BaseCharacter&, float, float) override { ++ki; }
  void OnReadyBanner() override { ++banners; }
  void OnFightStarted() override { ++started; }
  void OnFightEnded(const FightResult& r) override {
    ++ended;
    playerWin = r.playerWin;
  }
};

class BattleAnnounces : public BattleTest {};

TEST_F(BattleAnnounces, JoinedFightersTheOpeningAndTheEnd) {
  Seen seen;
  BattleSubscription sub;
  // Subscribed before StartBattle, because the fighters join while the battle is being set up.
  sub.Start(engine, &seen);
  StartBattle();
  EXPECT_EQ(seen.joined, 2);
  EXPECT_GT(seen.hp, 0);
  EXPECT_GT(seen.ki, 0);
  ASSERT_TRUE(StepUntil([&] { return battle->isFighting; }));
  EXPECT_EQ(seen.banners, 1);
  EXPECT_EQ(seen.started, 1);
  npc()->SetHP(0);
  // No step runs after SetHP, so the end must be announced from within that call.
  EXPECT_EQ(seen.ended, 1);
  EXPECT_TRUE(seen.playerWin);
}

}  // namespace
}  // namespace ink::test
