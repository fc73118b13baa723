/*
 * Registers the synthesised clips by name, makes their samples when a device needs them, and plays
 * them as one-shots, music or through Source objects. GetClip is the gate for playing: it collects
 * finished background work and, if the device wants samples, renders those still missing.
 * PrepareAll can render the sound effects ahead on one worker thread, whose results enter the clip
 * table only in CollectWorker, after a join. Volumes sent to the device are already multiplied by
 * their bus volume. Replacing the device or a clip resets the voice ids that refer to it.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Synth.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ink::audio {

// ---------------------------------------------------------------- null device

NullAudioDevice::NullAudioDevice(std::function<double()> clock) : clock_(std::move(clock)) {}

// With neither a clock nor an engine, time stands still at 0 and a one-shot with any length never
// runs out.
double NullAudioDevice::Now() const {
  if (clock_) return clock_();
  Engine* e = Engine::Current();
  return e ? e->time().unscaledTime : 0.0;
}

// A paused voice is judged by the moment it was paused, so it cannot run out while it waits.
bool NullAudioDevice::Alive(const Voice& v) const {
  if (v.end < 0) return true;
  double t = v.pausedAt >= 0 ? v.pausedAt : Now();
  return t < v.end;
}

NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId v) {
  for (auto& [id, voice] : voices_)
    if (id == v) return &voice;
  return nullptr;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId v) const {
  return const_cast<NullAudioDevice*>(this)->Find(v);
}

VoiceId NullAudioDevice::Play(const Clip& clip, const PlayParams& p) {
  double now = Now();
  // Finished one-shots go here (time only moves on), so the list stays as long
  // as what plays at once and playing never allocates once it has grown to that.
  std::erase_if(voices_, [&](const auto& iv) { return !Alive(iv.second); });
  // A pitch of 0.01 or less counts as 1, which avoids dividing by zero or a negative end. A 2 s
  // clip at pitch 2 ends 1 s from now.
  float pitch = p.pitch > 0.01f ? p.pitch : 1.0f;
  double end = p.loop ? -1.0 : now + std::max(0.0f, clip.length) / pitch;
  VoiceId id = next_++;
  voices_.push_back({id, Voice{now, end, -1, std::clamp(p.volume, 0.0f, 1.0f)}});
  return id;
}

void NullAudioDevice::Stop(VoiceId v) {
  std::erase_if(voices_, [v](const auto& iv) { return iv.first == v; });
}

void NullAudioDevice::FadeOut(VoiceId v, float seconds) {
  Voice* it = Find(v);
  if (!it) return;
  if (seconds <= 0) {
    Stop(v);
    return;
  }
  double end = Now() + seconds;
  // Only the end time moves; the stored volume is not ramped. A loop gets an end here, while a
  // one-shot due to finish sooner keeps its own.
  if (it->end < 0 || end < it->end) it->end = end;
}

void NullAudioDevice::Pause(VoiceId v) {
  Voice* it = Find(v);
  if (it && it->pausedAt < 0 && Alive(*it)) it->pausedAt = Now();
}

void NullAudioDevice::Resume(VoiceId v) {
  Voice* it = Find(v);
  if (!it || it->pausedAt < 0) return;
  double paused = Now() - it->pausedAt;
  // The end moves by the time spent paused. With an end at 3, a pause at 1 and a resume at 5, the
  // new end is 7, so the same 2 s remain.
  if (it->end >= 0) it->end += paused;
  it->pausedAt = -1;
}

void NullAudioDevice::SetVolume(VoiceId v, float volume) {
  if (Voice* it = Find(v)) it->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool NullAudioDevice::IsPlaying(VoiceId v) const {
  const Voice* it = Find(v);
  return it && it->pausedAt < 0 && Alive(*it);
}

bool NullAudioDevice::IsPaused(VoiceId v) const {
  const Voice* it = Find(v);
  return it && it->pausedAt >= 0 && Alive(*it);
}

size_t NullAudioDevice::voiceCount() const {
  size_t n = 0;
  for (auto& [id, v] : voices_) n += Alive(v) ? 1 : 0;
  return n;
}

float NullAudioDevice::VolumeOf(VoiceId v) const {
  const Voice* it = Find(v);
  return it ? it->volume : 0.0f;
}

// ---------------------------------------------------------------- system

AudioSystem::AudioSystem() : device_(std::make_shared<NullAudioDevice>()) {
  for (const synth::Recipe& r : synth::Recipes()) {
    Clip c;
    c.name = r.name;
    c.sampleRate = synth::kSampleRate;
    c.length = r.seconds;
    c.music = r.music;
    // The maker keeps a pointer into the recipe table, so the table must outlive the clips. Only
    // the length is known now; rendering waits until samples are needed.
    const synth::Recipe* rp = &r;
    AddClip(std::move(c), [rp](Clip& out) { synth::Render(*rp, out); });
  }
}

AudioSystem::~AudioSystem() {
  // A quitting game does not wait for clips it will never play.
  if (worker_.joinable()) {
    // The worker looks at this flag between clips, so a join waits for at most the clip in
    // progress.
    work_->stop = true;
    if (leaveWorker_ && !work_->done) worker_.detach();  // it holds its own work; the process ends next
    else worker_.join();
  }
  // A Source can outlive the system; with a null pointer its methods do nothing.
  for (Source* s : sources_) s->system_ = nullptr;
  device_->StopAll();
}

// Voice ids belong to the device that gave them out, so every stored id is zeroed before the swap.
// A null argument installs the silent device, so device_ is never null.
void AudioSystem::SetDevice(std::shared_ptr<AudioDevice> device) {
  device_->StopAll();
  for (Source* s : sources_) s->voice_ = 0;
  music_ = 0;
  musicName_.clear();
  device_ = device ? std::move(device) : std::make_shared<NullAudioDevice>();
}

// Hands the old device to the caller, who then decides when it is released, and lets the
// destructor detach a worker that is still rendering.
std::shared_ptr<AudioDevice> AudioSystem::LeaveForExit() {
  leaveWorker_ = true;
  auto d = device_;
  SetDevice(nullptr);  // stops every voice first
  return d;
}

void AudioSystem::PrepareAll() {
  if (!device_->wantsSamples() || worker_.joinable()) return;
  auto work = std::make_shared<Work>();
  // Music is left out and is rendered on first use. Names and makers are copied, so the thread
  // never reads clips_.
  for (auto& [name, e] : clips_)
    if (!e.clip->hasSamples() && e.make && !e.clip->music) work->jobs.emplace_back(name, e.make);
  if (work->jobs.empty()) return;
  work_ = work;
  // The worker only touches its own clips (moved in on the main thread) and the
  // shared work, which it holds itself.
  worker_ = std::thread([work] {
    work->out.reserve(work->jobs.size());
    for (auto& [name, make] : work->jobs) {
      if (work->stop) break;
      Clip c;
      c.name = name;
      make(c);
      work->out.emplace_back(name, std::move(c));
    }
    work->done = true;
  });
}

// The job list stays until CollectWorker, so a clip already rendered but not yet collected also
// counts.
bool AudioSystem::InWork(std::string_view name) const {
  if (!work_ || !worker_.joinable()) return false;
  for (auto& [n, make] : work_->jobs)
    if (n == name) return true;
  return false;
}

// With wait false this returns at once while the worker is busy; with wait true it blocks until
// the thread ends. After the join the main thread alone owns the results, and PrepareAll may start
// a new worker.
void AudioSystem::CollectWorker(bool wait) {
  if (!worker_.joinable() || (!wait && !work_->done)) return;
  worker_.join();
  for (auto& [name, c] : work_->out) {
    Entry* e = Find(name);
    // A clip that got its samples here in the meantime keeps them, as a voice may be playing from
    // them.
    if (e && !e->clip->hasSamples() && c.hasSamples()) {
      e->clip->samples = std::move(c.samples);
      e->clip->sampleRate = c.sampleRate;
      e->clip->length = static_cast<float>(e->clip->samples.size()) / static_cast<float>(e->clip->sampleRate);
    }
  }
  work_.reset();
}

void AudioSystem::AddClip(Clip clip, std::function<void(Clip&)> make) {
  // Results are matched by name, so they are taken in first; otherwise samples of the old clip
  // could land in a new one of the same name.
  CollectWorker(true);
  if (clip.hasSamples() && clip.sampleRate > 0)
    clip.length = static_cast<float>(clip.samples.size()) / static_cast<float>(clip.sampleRate);
  auto it = clips_.find(clip.name);
  if (it != clips_.end()) {
    // Must come before the assignment below, which frees the old clip.
    device_->Forget(*it->second.clip);
    if (musicName_ == clip.name) {
      music_ = 0;
      musicName_.clear();
    }
    for (Source* s : sources_)
      if (s->clipName_ == clip.name) s->voice_ = 0;
  }
  // The name is copied because the clip, with its name, is moved away in the next statement.
  std::string name = clip.name;
  clips_[name] = Entry{std::make_unique<Clip>(std::move(clip)), std::move(make)};
}

AudioSystem::Entry* AudioSystem::Find(std::string_view name) {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

const AudioSystem::Entry* AudioSystem::Find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

void AudioSystem::Realise(Entry& e) {
  if (e.clip->hasSamples() || !e.make) return;
  // Wait for the worker only when it is making this clip; others are made here.
  if (InWork(e.clip->name)) CollectWorker(true);
  // The collected work may have brought the samples, and then nothing is rendered twice.
  if (e.clip->hasSamples()) return;
  e.make(*e.clip);
  // The real length replaces the announced one: 22050 samples at a rate of 44100 make 0.5 s.
  if (e.clip->sampleRate > 0 && e.clip->hasSamples())
    e.clip->length = static_cast<float>(e.clip->samples.size()) / static_cast<float>(e.clip->sampleRate);
}

bool AudioSystem::HasClip(std::string_view name) const { return Find(name) != nullptr; }

const Clip* AudioSystem::GetClip(std::string_view name) {
  Entry* e = Find(name);
  if (!e) {
    // Each missing name is logged once, so a sound asked for again and again does not flood the
    // log.
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), name) == reportedMissing_.end()) {
      reportedMissing_.emplace_back(name);
      log::Warn("no sound clip named \"{}\"", name);
    }
    return nullptr;
  }
  CollectWorker(false);
  if (device_->wantsSamples()) Realise(*e);
  return e->clip.get();
}

// Until the samples exist this is the length given at registration, so asking for it never renders
// anything.
float AudioSystem::ClipLength(std::string_view name) const {
  const Entry* e = Find(name);
  return e ? e->clip->length : 0.0f;
}

std::vector<std::string> AudioSystem::ClipNames() const {
  std::vector<std::string> out;
  out.reserve(clips_.size());
  for (auto& [name, e] : clips_) out.push_back(name);
  return out;
}

VoiceId AudioSystem::Play(std::string_view name, float volume, float pitch) {
  const Clip* c = GetClip(name);
  // A muted sound bus starts no voice, and raising the volume later does not bring the sound back.
  // The lookup comes first, so a missing name is reported even when muted.
  if (!c || soundVolume_ <= 0) return 0;
  return device_->Play(*c, PlayParams{std::clamp(volume, 0.0f, 1.0f) * soundVolume_, pitch, false});
}

// An unknown name leaves the current music running. Unlike a sound, music starts even at volume 0,
// so it can be heard once the bus is turned up.
void AudioSystem::PlayMusic(std::string_view name, float volume, float fadeOutPrevious) {
  const Clip* c = GetClip(name);
  if (!c) return;
  if (music_) device_->FadeOut(music_, fadeOutPrevious);
  musicBaseVolume_ = std::clamp(volume, 0.0f, 1.0f);
  music_ = device_->Play(*c, PlayParams{musicBaseVolume_ * musicVolume_, 1, true});
  musicName_ = name;
}

void AudioSystem::StopMusic(float fadeSeconds) {
  if (music_) {
    if (fadeSeconds > 0) device_->FadeOut(music_, fadeSeconds);
    else device_->Stop(music_);
  }
  // The id is dropped even while the fade still runs, so IsMusicPlaying is false at once and later
  // volume changes no longer reach that voice.
  music_ = 0;
}

bool AudioSystem::IsMusicPlaying() const { return music_ && device_->IsPlaying(music_); }

void AudioSystem::SetSoundVolume(float v) {
  soundVolume_ = std::clamp(v, 0.0f, 1.0f);
  for (Source* s : sources_)
    if (!s->music) s->Refresh();
}

void AudioSystem::SetMusicVolume(float v) {
  musicVolume_ = std::clamp(v, 0.0f, 1.0f);
  // The track's own volume is kept apart from the bus volume, so it survives a change: a track at
  // 0.5 with the bus at 0.4 plays at 0.2.
  if (music_) device_->SetVolume(music_, musicBaseVolume_ * musicVolume_);
  for (Source* s : sources_)
    if (s->music) s->Refresh();
}

void AudioSystem::Attach(Source* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Detach(Source* s) { std::erase(sources_, s); }

AudioSystem& System() { return Engine::Get().Service<AudioSystem>(); }

VoiceId Play(std::string_view name, float volume, float pitch) { return System().Play(name, volume, pitch); }

// ---------------------------------------------------------------- source

Source::Source() {
  // Created without an engine, a source stays unattached for good and its calls have no effect.
  if (Engine* e = Engine::Current()) {
    system_ = &e->Service<AudioSystem>();
    system_->Attach(this);
  }
}

Source::Source(std::string_view clipName) : Source() { clipName_ = clipName; }

Source::~Source() {
  if (!system_) return;
  Stop();
  system_->Detach(this);
}

// Naming the current clip again leaves its voice playing; a new name stops it, and Play has to be
// called to hear the new clip.
void Source::SetClip(std::string_view clipName) {
  if (clipName == clipName_) return;
  Stop();
  clipName_ = clipName;
}

float Source::clipLength() const { return system_ ? system_->ClipLength(clipName_) : 0.0f; }

void Source::Play() {
  if (!system_) return;
  // A source holds one voice id, so the old voice is stopped before the id is overwritten;
  // otherwise nothing could stop a loop any more.
  Stop();
  const Clip* c = system_->GetClip(clipName_);
  if (!c) return;
  float v = std::clamp(volume, 0.0f, 1.0f) * system_->BusVolume(music);
  voice_ = system_->device().Play(*c, PlayParams{v, pitch, loop});
}

void Source::Stop() {
  if (system_ && voice_) system_->device().Stop(voice_);
  voice_ = 0;
}

void Source::Pause() {
  if (system_ && voice_) system_->device().Pause(voice_);
}

void Source::Resume() {
  if (system_ && voice_) system_->device().Resume(voice_);
}

void Source::FadeOut(float seconds) {
  if (system_ && voice_) system_->device().FadeOut(voice_, seconds);
}

void Source::SetVolume(float v) {
  volume = v;
  Refresh();
}

// Sends the volume to a voice already started, after a change of the source's volume or of its
// bus. Without a voice, the next Play works it out.
void Source::Refresh() {
  if (system_ && voice_) system_->device().SetVolume(voice_, std::clamp(volume, 0.0f, 1.0f) * system_->BusVolume(music));
}

bool Source::isPlaying() const { return system_ && voice_ && system_->device().IsPlaying(voice_); }

bool Source::isPaused() const { return system_ && voice_ && system_->device().IsPaused(voice_); }

}  // namespace ink::audio
