#pragma once
// The saved tournament bracket; its format and rules come with the tournament screens.
namespace ink {

class SettingsStore;

struct TournamentData {
  bool loaded = false;
  void Load(SettingsStore&) { loaded = true; }
};

}  // namespace ink
