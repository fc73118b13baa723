#pragma once
// Animation tracks: what plays on a skeleton, and when its events fire.
//
// Timing rules (combat depends on them):
// - Update(dt) advances every track by dt x timeScale x the entry's timeScale;
//   dt <= 0 (time scale 0, paused) changes nothing and fires nothing.
// - An event at time t fires in the update whose step crosses t: previous < t <= now.
//   The first update of a play also fires events at exactly 0; events at exactly the
//   animation's length fire in the update that reaches the end, before "complete".
//   Each event fires once per play (once per loop for looping animations).
// - "start" fires synchronously when an entry becomes current (SetAnimation, or a
//   queued entry taking over); "complete" fires when a play reaches its end (each
//   loop for looping entries); a non-looping entry then holds its last pose unless
//   an entry is queued behind it, which starts with the time left over.
// - Callbacks may set or clear animations; the entry that raised them stops firing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/Skeleton.h"

namespace ink::skel {

struct TrackEntry {
  int track = 0;
  const AnimationData* animation = nullptr;  // what plays
  const AnimationData* named = nullptr;      // what was asked for, when a skin's stand-in plays instead
  bool loop = false;
  double time = 0;         // seconds since the entry started (not wrapped)
  float timeScale = 1;
  float delay = 0;         // queued entries: seconds after the previous one completes
  float mixDuration = 0;   // crossfade from the entry it replaced
  double mixTime = 0;
  int loopsCompleted = 0;
  bool completed = false;  // a non-looping entry reached its end
  std::shared_ptr<TrackEntry> mixingFrom;
  std::function<void(TrackEntry&, const EventData&)> onEvent;  // per entry, after the state's listener
  std::function<void(TrackEntry&)> onComplete;

  const std::string& name() const;  // the name asked for
  float length() const { return animation ? animation->length : 0; }
  // Time within the animation that the pose shows.
  float AnimationTime() const;

  // Internal: event cursor within the current loop.
  double cursor = 0;
  bool cursorInclusive = true;
};

class AnimationState {
 public:
  using EntryFn = std::function<void(TrackEntry&)>;
  using EventFn = std::function<void(TrackEntry&, const EventData&)>;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  // Replaces what plays on the track; nullptr (and a log line) when the name is unknown.
  TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
  // Plays after the current entry completes (+ delay), or at once on an empty track.
  TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
  void ClearTrack(int track);
  void ClearTracks();
  TrackEntry* GetCurrent(int track) const;
  size_t QueuedCount(int track) const;

  void Update(float dt);
  // Writes the tracks' deltas into the skeleton (bones no track keys stay at the setup pose).
  void Apply(Skeleton& skeleton) const;

  // Listeners for every entry.
  EntryFn onStart;
  EntryFn onComplete;
  EntryFn onEnd;  // an entry was replaced or cleared
  EventFn onEvent;

  float timeScale = 1;
  float defaultMix = 0;  // crossfade in seconds when an entry replaces another
  // The skin whose stand-ins play (SkinData::animations); none: the named animations.
  const SkinData* skin = nullptr;

  const SkeletonData& data() const { return *data_; }

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::vector<std::shared_ptr<TrackEntry>> queue;
    uint64_t generation = 0;  // bumped whenever current changes
  };
  Track& TrackAt(int track);
  std::shared_ptr<TrackEntry> NewEntry(int track, const std::string& name, bool loop);
  void SetCurrent(Track& tr, std::shared_ptr<TrackEntry> e, bool allowMix);
  void Advance(Track& tr, double dt, int depth);
  // Fires events of e in the cursor window up to local time `until`; false if e stopped being current.
  bool FireEvents(Track& tr, const std::shared_ptr<TrackEntry>& e, double until);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
};

// Samples one animation's deltas at time t into out (sized to the bone count).
void SampleAnimation(const AnimationData& a, float t, std::vector<BoneDelta>& out);

}  // namespace ink::skel
