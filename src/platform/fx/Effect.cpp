#include "platform/fx/Effect.h"

#include "platform/core/Engine.h"
#include "platform/fx/FxMath.h"
#include "platform/pool/PoolManager.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::fx {

void EffectRetirer::Retire(GameObject* go) {
  if (!go || go->destroyed()) return;
  if (despawn && despawn(go)) return;
  // Spawned from a pool: back to it, ready to be spawned again.
  if (Engine::Current() == &go->engine() && Pools().PoolOf(go)) {
    Pools().Despawn(go);
    return;
  }
  go->engine().Destroy(go);
}

void Effect::Restart() {
  age_ = 0;
  retired_ = false;
  auto& r = engine().Service<EffectRetirer>();
  seed_ = static_cast<uint32_t>(Hash01(++r.spawnCounter, 77) * 16777216.0f) + 1;
  spawnFrame_ = engine().time().frameCount;
}

void Effect::OnEnable() {
  gfx::Drawable::OnEnable();
  Restart();
}

void Effect::Update() {
  if (retired_) return;
  age_ += engine().time().deltaTime;
  if (lifetime > 0 && age_ >= lifetime) {
    retired_ = true;
    engine().Service<EffectRetirer>().Retire(gameObject());
  }
}

void Effect::Draw(gfx::Canvas& canvas) {
  if (retired_) return;
  canvas.PushTransform(transform()->LocalToWorld());
  DrawLocal(canvas, age_);
  canvas.PopTransform();
}

void Effect::Reflect(FieldVisitor& v) {
  v("color", color);
  v("lifetime", lifetime);
  v("sortingOrder", sortingOrder);
}

void TintAll(GameObject* root, Color c) {
  if (!root) return;
  for (auto& comp : root->components())
    if (auto* e = ComponentCast<Effect>(comp.get())) e->SetColor(c);
  for (Transform* ch : root->transform()->children()) TintAll(ch->gameObject(), c);
}

}  // namespace ink::fx
