/*
 * Plays animations on numbered tracks and turns them into bone deltas. SetAnimation and
 * AddAnimation make entries; Update moves each track's current entry on, fires its events and
 * completions and hands over to the queue; Apply samples the entries, blends crossfades and writes
 * the result into the skeleton. Callbacks run in the middle of Update and may change the track, so
 * each change of the current entry raises the track's generation, and the stepping code drops an
 * entry once that number has moved.
 */
#include "platform/skeleton/AnimationState.h"

#include <cmath>

#include "platform/core/Log.h"

namespace ink::skel {

namespace {
// name() returns a reference, so the empty name needs a string that outlives the call.
const std::string kNone;

// Keys must be in time order. With keys at 0, 1 and 2, t = 1.5 gives index 1; a t before the first
// key gives 0.
template <class K> size_t Segment(const std::vector<K>& keys, float t) {
  // Index of the last key at or before t (keys are few: linear scan is fastest).
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].t <= t) ++i;
  return i;
}

// Needs at least one key. Outside the keys the first or last value holds; between two, the left
// key's curve shapes the fraction. From 0 at t = 0 to 10 at t = 2, t = 0.5 is a fraction of 0.25,
// which a straight curve turns into 2.5.
float Sample1(const std::vector<Key1>& keys, float t) {
  if (t <= keys.front().t) return keys.front().v;
  size_t i = Segment(keys, t);
  if (i + 1 >= keys.size()) return keys.back().v;
  const Key1 &a = keys[i], &b = keys[i + 1];
  float span = b.t - a.t;
  float u = span > 0 ? a.c.Apply((t - a.t) / span) : 1.f;
  return a.v + (b.v - a.v) * u;
}

Vector2 Sample2(const std::vector<Key2>& keys, float t) {
  if (t <= keys.front().t) return {keys.front().x, keys.front().y};
  size_t i = Segment(keys, t);
  if (i + 1 >= keys.size()) return {keys.back().x, keys.back().y};
  const Key2 &a = keys[i], &b = keys[i + 1];
  float span = b.t - a.t;
  // One curve drives both x and y.
  float u = span > 0 ? a.c.Apply((t - a.t) / span) : 1.f;
  return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
}

// Per-apply scratch; Apply runs once per skeleton per frame on the main thread.
thread_local std::vector<BoneDelta> t_from, t_to;
}  // namespace

const std::string& TrackEntry::name() const {
  if (named) return named->name;
  return animation ? animation->name : kNone;
}

// At time 5 in an animation of length 2, a looping entry shows 1 and any other holds at 2.
float TrackEntry::AnimationTime() const {
  if (!animation || animation->length <= 0) return 0;
  if (loop) return static_cast<float>(std::fmod(time, static_cast<double>(animation->length)));
  return static_cast<float>(std::min(time, static_cast<double>(animation->length)));
}

void SampleAnimation(const AnimationData& a, float t, std::vector<BoneDelta>& out) {
  // The reset gives bones and channels without keys their default delta instead of the last
  // sample's.
  for (auto& d : out) d = BoneDelta{};
  for (const auto& tl : a.timelines) {
    if (tl.bone < 0 || static_cast<size_t>(tl.bone) >= out.size()) continue;
    BoneDelta& d = out[static_cast<size_t>(tl.bone)];
    if (!tl.rotate.empty()) d.rotation = Sample1(tl.rotate, t);
    if (!tl.translate.empty()) d.offset = Sample2(tl.translate, t);
    if (!tl.scale.empty()) d.scale = Sample2(tl.scale, t);
    if (!tl.alpha.empty()) d.alpha = Sample1(tl.alpha, t);
  }
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::Track& AnimationState::TrackAt(int track) {
  // A negative track means track 0 here, while ClearTrack and the getters treat it as absent.
  if (track < 0) track = 0;
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  return tracks_[static_cast<size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const std::string& name, bool loop) {
  std::string problem;
  const AnimationData* a = ResolveAnimation(*data_, skin, name, &problem);
  if (!problem.empty()) log::Error("skin \"{}\": stand-in for \"{}\" not used: {}", skin->name, name, problem);
  if (!a) {
    log::Error("skeleton \"{}\": no animation named \"{}\"", data_->name, name);
    return nullptr;
  }
  auto e = std::make_shared<TrackEntry>();
  e->track = track;
  e->animation = a;
  if (a->name != name) e->named = data_->FindAnimation(name);
  e->loop = loop;
  e->mixDuration = defaultMix;
  return e;
}

void AnimationState::SetCurrent(Track& tr, std::shared_ptr<TrackEntry> e, bool allowMix) {
  std::shared_ptr<TrackEntry> old = std::move(tr.current);
  tr.current = e;
  // The new entry is in place and the generation raised before any callback, so listeners see the
  // new state and an Advance in progress can tell that its entry was replaced. onEnd for the old
  // entry comes before onStart for the new one.
  ++tr.generation;
  if (old) {
    if (allowMix && e && e->mixDuration > 0) {
      // If B is still fading from A when C replaces it, A is dropped and C fades from B alone.
      old->mixingFrom.reset();  // only one level of crossfade
      e->mixingFrom = old;
    }
    if (onEnd) onEnd(*old);
  }
  if (e && onStart) onStart(*e);
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  auto e = NewEntry(track, name, loop);
  // An unknown name returns before the track is touched, so what plays and what is queued carry
  // on.
  if (!e) return nullptr;
  Track& tr = TrackAt(track);
  tr.queue.clear();
  TrackEntry* raw = e.get();
  SetCurrent(tr, std::move(e), true);
  return raw;
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  auto e = NewEntry(track, name, loop);
  if (!e) return nullptr;
  e->delay = std::max(0.0f, delay);
  Track& tr = TrackAt(track);
  TrackEntry* raw = e.get();
  if (!tr.current) SetCurrent(tr, std::move(e), false);
  else tr.queue.push_back(std::move(e));
  return raw;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  Track& tr = tracks_[static_cast<size_t>(track)];
  tr.queue.clear();
  if (tr.current) {
    // Emptied before onEnd, so a listener already finds no current entry here.
    auto old = std::move(tr.current);
    ++tr.generation;
    if (onEnd) onEnd(*old);
  }
}

void AnimationState::ClearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)].current.get();
}

size_t AnimationState::QueuedCount(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return 0;
  return tracks_[static_cast<size_t>(track)].queue.size();
}

bool AnimationState::FireEvents(Track& tr, const std::shared_ptr<TrackEntry>& e, double until) {
  uint64_t gen = tr.generation;
  for (const auto& ev : e->animation->events) {
    double t = ev.time;
    // The window leaves out the cursor, except at the start of a play or loop, and includes its
    // end. With events at 0 and 0.5, a step to 0.5 fires both and the next step to 1 fires neither
    // again.
    bool after = e->cursorInclusive ? t >= e->cursor : t > e->cursor;
    if (!after || t > until) continue;
    if (onEvent) onEvent(*e, ev);
    // Either listener may replace the entry; the rest of its events are then dropped and the
    // cursor stays put.
    if (tr.generation != gen) return false;
    if (e->onEvent) e->onEvent(*e, ev);
    if (tr.generation != gen) return false;
  }
  e->cursor = until;
  e->cursorInclusive = false;
  return true;
}

void AnimationState::Advance(Track& tr, double dt, int depth) {
  std::shared_ptr<TrackEntry> e = tr.current;  // keeps the entry alive through callbacks
  if (!e || dt <= 0) return;
  const double len = e->animation->length;
  if (e->mixingFrom) {
    // The fading entry only moves its pose on; it raises no events or completions.
    e->mixingFrom->time += dt * e->mixingFrom->timeScale;
    e->mixTime += dt;
    if (e->mixTime >= e->mixDuration) e->mixingFrom.reset();
  }
  if (e->completed) {
    // Holding the last pose; a queued entry waits out its delay from the end.
    e->time += dt;
    // The delay counts from the end: length 2, delay 0.5 and time 2.7 leave 0.2 for the next
    // entry.
    if (!tr.queue.empty() && e->time - len >= tr.queue.front()->delay) {
      double left = e->time - len - tr.queue.front()->delay;
      auto next = tr.queue.front();
      tr.queue.erase(tr.queue.begin());
      SetCurrent(tr, next, true);
      // The depth limit bounds a chain of very short entries within one update; time left beyond
      // it is dropped.
      if (depth < 8) Advance(tr, left, depth + 1);
    }
    return;
  }
  double remaining = dt;
  uint64_t gen = tr.generation;
  // One loop iteration (or the single play) per pass; the guard bounds absurd steps.
  for (int guard = 0; guard < 10000 && remaining > 0; ++guard) {
    // The cursor is the position within this loop, while time keeps the running total.
    double localNow = e->cursor + remaining;
    if (localNow < len) {
      e->time += remaining;
      FireEvents(tr, e, localNow);
      return;
    }
    // A step that crosses the end is split there. Length 1, cursor 0.8 and a step of 0.5 use 0.2
    // to reach the end, fire the last events and the completion, and leave 0.3 for what follows.
    double used = len - e->cursor;
    e->time += used;
    remaining -= used;
    if (!FireEvents(tr, e, len)) return;
    if (e->loop) {
      ++e->loopsCompleted;
    } else {
      e->completed = true;
      e->time = len;
    }
    if (onComplete) onComplete(*e);
    if (tr.generation != gen) return;
    if (e->onComplete) e->onComplete(*e);
    if (tr.generation != gen) return;
    // A looping entry hands over at the end of its loop whatever the delay; any other waits the
    // delay out.
    if (!tr.queue.empty() && (e->loop || tr.queue.front()->delay <= remaining)) {
      auto next = tr.queue.front();
      double left = remaining - (e->loop ? 0.0 : next->delay);
      tr.queue.erase(tr.queue.begin());
      SetCurrent(tr, next, true);
      if (depth < 8) Advance(tr, left, depth + 1);
      return;
    }
    if (!e->loop) {
      e->time = len + remaining;  // held at the end; remember how long for a later delay
      return;
    }
    e->cursor = 0;  // next loop starts inclusive of events at 0
    e->cursorInclusive = true;
    // A zero-length loop uses up no time, so it completes once per update and stops here.
    if (len <= 0) return;
  }
}

void AnimationState::Update(float dt) {
  double step = static_cast<double>(dt) * timeScale;
  if (step <= 0) return;
  for (auto& tr : tracks_) {
    if (!tr.current) continue;
    // An entry with timeScale 0 gets a zero step, so its crossfade and its queue wait too.
    Advance(tr, step * tr.current->timeScale, 0);
  }
}

void AnimationState::Apply(Skeleton& skeleton) const {
  auto& out = skeleton.deltas();
  for (auto& d : out) d = BoneDelta{};
  const size_t n = out.size();
  t_to.resize(n);
  t_from.resize(n);
  for (const auto& tr : tracks_) {
    const TrackEntry* e = tr.current.get();
    if (!e || !e->animation) continue;
    SampleAnimation(*e->animation, e->AnimationTime(), t_to);
    float alpha = 1;
    if (e->mixingFrom && e->mixDuration > 0) {
      SampleAnimation(*e->mixingFrom->animation, e->mixingFrom->AnimationTime(), t_from);
      // A mixTime of 0.05 out of 0.2 shows a quarter of the new pose and three quarters of the
      // old.
      alpha = math::Clamp01(static_cast<float>(e->mixTime / e->mixDuration));
      for (size_t i = 0; i < n; ++i) {
        BoneDelta& a = t_to[i];
        const BoneDelta& f = t_from[i];
        a.rotation = f.rotation + (a.rotation - f.rotation) * alpha;
        a.offset = Vector2::Lerp(f.offset, a.offset, alpha);
        a.scale = Vector2::Lerp(f.scale, a.scale, alpha);
        a.alpha = f.alpha + (a.alpha - f.alpha) * alpha;
      }
    }
    // Higher tracks replace the bones their animation keys.
    if (&tr == &tracks_.front()) {
      // The first track writes every bone, keyed or not.
      for (size_t i = 0; i < n; ++i) out[i] = t_to[i];
    } else {
      for (const auto& tl : e->animation->timelines)
        if (tl.bone >= 0 && static_cast<size_t>(tl.bone) < n) out[static_cast<size_t>(tl.bone)] = t_to[static_cast<size_t>(tl.bone)];
    }
  }
}

}  // namespace ink::skel
