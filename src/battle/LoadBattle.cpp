#include "battle/LoadBattle.h"

#include <memory>

#include "battle/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(LoadBattle);

LoadBattle* LoadBattle::Find() {
  Engine* e = Engine::Current();
  return e ? e->FindObjectOfType<LoadBattle>(true) : nullptr;
}

Sequence LoadBattle::Fade(float to, std::function<void()> done) {
  const float from = canv;
  for (float t = 0; t < 0.3f;) {
    co_await NextFrame{};
    t += engine().time().deltaTime;
    canv = LoadingImage = math::Lerp(from, to, math::Clamp01(t / 0.3f));
  }
  if (done) done();
}

void LoadBattle::EnterBattle(std::function<void()> callback) {
  shown = true;
  StartSequence(Fade(1.0f, [this, cb = std::move(callback)] {
    StartSequence(SceneLoad());
    if (cb) cb();
  }));
}

Sequence LoadBattle::SceneLoad() {
  std::shared_ptr<AsyncOperation> op = engine().LoadSceneAsync(SceneIndex::Battle);
  for (;;) {
    const int percent = static_cast<int>(op->progress * 100);
    progressTx = std::to_string(percent) + "%";
    imgProgress = static_cast<float>(percent) / 100.0f;
    if (percent > 99 || op->isDone) break;
    co_await NextFrame{};
  }
}

void LoadBattle::HideLoadBattle() {
  StartSequence(Fade(0.0f, [this] { shown = false; }));
}

}  // namespace ink
