#include "platform/fx/Effect.h"

#include <cmath>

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

void Effect::Awake() {
  gfx::Drawable::Awake();
  authoredColor_ = color;
  authoredAccent_ = accent;
}

void Effect::Restart() {
  age_ = 0;
  color = authoredColor_;
  accent = authoredAccent_;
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
    // A part of a bigger template (or an effect attached to a fighter) only
    // stops drawing: its object belongs to whoever holds it, and a pooled
    // template must come back whole.
    if (transform()->parent() && !Pools().PoolOf(gameObject())) return;
    engine().Service<EffectRetirer>().Retire(gameObject());
  }
}

Affine2D DrawFrame(const Affine2D& m, bool upright) {
  if (!upright) return m;
  const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  const bool left = m.a < 0;  // the object's x axis points left: mirror, never upside down
  return Affine2D{left ? -sx : sx, 0, 0, sy, m.tx, m.ty, m.tz};
}

void Effect::Draw(gfx::Canvas& canvas) {
  if (retired_) return;
  canvas.PushTransform(DrawFrame(transform()->LocalToWorld(), upright));
  DrawLocal(canvas, age_);
  canvas.PopTransform();
}

void Effect::Reflect(FieldVisitor& v) {
  v("color", color);
  v("lifetime", lifetime);
  v("sortingOrder", sortingOrder);
  v("accent", accent, FieldOpt::Optional);
  v("upright", upright, FieldOpt::Optional);
}

void TintAll(GameObject* root, Color c) {
  if (!root) return;
  for (auto& comp : root->components())
    if (auto* e = dynamic_cast<Effect*>(comp.get())) e->SetColor(c);
  for (Transform* ch : root->transform()->children()) TintAll(ch->gameObject(), c);
}

void AccentAll(GameObject* root, Color c) {
  if (!root) return;
  for (auto& comp : root->components())
    if (auto* e = dynamic_cast<Effect*>(comp.get())) e->SetAccent(c);
  for (Transform* ch : root->transform()->children()) AccentAll(ch->gameObject(), c);
}

}  // namespace ink::fx
