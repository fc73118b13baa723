#pragma once
// A short one-shot effect spawned from a pool that plays its own clip (unless
// the battle is muted) and gives itself back after lifeTime seconds, or after
// the clip when that is longer.
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace ink {

namespace audio {
class Source;
}

class AutoPlayAudio : public Component {
 public:
  AutoPlayAudio();
  ~AutoPlayAudio() override;

  std::string clip;
  float volume = 1;
  float lifeTime = 1;

  void Reflect(FieldVisitor& v) override;
  void OnSpawned() override;
  void OnDespawned() override;
  audio::Source& source() { return *source_; }

 private:
  std::unique_ptr<audio::Source> source_;
};

}  // namespace ink
