#pragma once
// Integers the game keeps in the settings store are read through here, so a
// value out of its range (an edited file, an older bug) never reaches the game
// unchecked: it is logged once per key and clamped (or read as the default), and a value of the wrong
// type reads as the default. The stored value itself is left as it is.
#include <string>

namespace ink {

class SettingsStore;

// Story positions as stored: a level of a chapter (fifteen levels, 0..14) and a
// chapter (far more than will ever be authored, yet small enough that no sum of
// positions can overflow).
inline constexpr int kMaxStoredStoryLevel = 14;
inline constexpr int kMaxStoredChapter = 9999;

// Out of lo..hi: the nearest of lo and hi, or with clamp false the default
// (an index such as the chosen hero, where the nearest would be another one).
int ReadStoredInt(const SettingsStore& s, const std::string& key, int defaultValue, int lo, int hi, bool clamp = true);

// True when key holds a value that is not an integer (text).
bool StoredAsText(const SettingsStore& s, const std::string& key);
// True when key holds a value that is not text (an integer).
bool StoredAsInt(const SettingsStore& s, const std::string& key);

}  // namespace ink
