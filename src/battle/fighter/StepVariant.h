#pragma once
// Small steps in which the opponent's states still differ from the player's.
// Every flag is false for the player's fighter and true for the opponent; they
// keep seeded fights as they were recorded and go once the recordings are
// renewed.
namespace ink {

struct StepVariant {
  // The dash's teleport and the counter's spawns start at their time (>=), not after it.
  bool inclusiveTimes = false;
  // The dash and the beam's flash reach their target through the mover (clamped to the
  // arena), and the dash then turns with the body's lean.
  bool teleportThroughMover = false;
  // KI charge: the wait is counted down before it is tested, and KI stops exactly at the maximum.
  bool chargeCountsFirst = false;
  bool chargeStopsAtMax = false;
  // Lunges and knock-backs scale speed by time before direction, and a decaying
  // speed may dip below zero for a frame.
  bool speedRounding = false;
  // Strong dash attack: turns to the opponent and dashes straight at it; after
  // contact it lands one second blow and carries on moving.
  bool superAimsAtOpponent = false;
  bool superKeepsGoing = false;
  // Counter: a second caught hit changes nothing.
  bool counterCatchesOnce = false;
  // KI blast: the first from the left hand; spawns are checked before the time advances.
  bool leftHandFirst = false;
  bool blastSpawnsLate = false;
  // A hit whose canBreakBlock is set goes through the block as a full hit.
  bool blockLetsBreakersThrough = false;
  // Ultra move: a projectile turned toward the opponent keeps the direction taken on entry.
  bool ultraAimsAtEntry = false;
};

}  // namespace ink
