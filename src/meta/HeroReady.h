#pragma once
// Whether the hero shop has something to do right now: an unlocked hero that
// can be upgraded, or a locked one that can be bought with gems or with its
// cards. Lights the menu's shop badge and decides where the daily gift leads.
namespace ink {

bool CanUpgradeOrUnlockHero();

}  // namespace ink
