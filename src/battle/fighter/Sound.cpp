/*
 * Owns one audio source and feeds it from a SoundData record: clip and loop flag when the data is
 * set, volume and pitch at each Play.
 */
#include "battle/fighter/Sound.h"

#include "platform/audio/AudioSystem.h"

namespace ink {

Sound::Sound() : source_(std::make_unique<audio::Source>()) {}
Sound::Sound(const SoundData& soundData) : Sound() { SetSoundData(soundData); }
// Defaulted here, where audio::Source is a complete type, because unique_ptr needs that to delete
// it.
Sound::~Sound() = default;
// The moved-from Sound is left with a null source_ and must not be played.
Sound::Sound(Sound&&) noexcept = default;
Sound& Sound::operator=(Sound&&) noexcept = default;

void Sound::SetSoundData(const SoundData& data) {
  data_ = data;
  source_->SetClip(data.clip);
  source_->loop = data.isLoop;
}

void Sound::Play() {
  source_->volume = data_.volume;
  source_->pitch = data_.pitch;
  source_->Play();  // starts over and cancels a fade
}

void Sound::Stop() { source_->Stop(); }
void Sound::StopSmooth() { source_->FadeOut(kFadeSeconds); }
void Sound::Pause() { source_->Pause(); }
void Sound::Resume() { source_->Resume(); }
bool Sound::isPlaying() const { return source_->isPlaying(); }

}  // namespace ink
