#pragma once
// Base of the procedural battle effects: a world-pass drawable with a colour,
// an age in game time and an optional lifetime after which it retires itself.
//
// Retiring goes through EffectRetirer: an effect spawned from a pool goes back
// to it, any other is destroyed; a `despawn` hook set there comes first. An
// effect below another object (part of a template, attached to a fighter) only
// stops drawing when its lifetime ends; its object stays with its holder.
// Effects draw in their object's local frame (position, rotation, scale,
// mirroring all apply).
#include <functional>

#include "platform/gfx/Drawable.h"

namespace ink::fx {

// Where finished effects go. An optional `despawn` hook is asked first (true:
// it took the object); then the object's pool, if it came from one; else the
// object is destroyed.
struct EffectRetirer {
  std::function<bool(GameObject*)> despawn;
  uint32_t spawnCounter = 0;  // varies each spawn's look without touching the game's random source
  void Retire(GameObject* go);
};

class Effect : public gfx::Drawable {
 public:
  Color color = Color::White();
  // A second colour for details (sparks, bolts, streaks): the owner's rank
  // colour next to its signature colour. Clear (alpha 0): the details take `color`.
  Color accent = Color::Clear();
  float lifetime = 0;  // seconds of game time; 0: lives until despawned
  // Stands up whatever its object's rotation (auras, pillars, ground rings,
  // bursts): the rotation is dropped, and one that points the x axis left
  // mirrors the picture instead of turning it over.
  bool upright = false;

  void SetColor(Color c) { color = c; }
  void SetAccent(Color c) { accent = c; }
  Color accentOr(Color fallback) const { return accent.a > 0 ? accent : fallback; }
  float age() const { return age_; }
  // 0..1 through the lifetime (0 while endless).
  float progress() const { return lifetime > 0 ? std::min(age_ / lifetime, 1.0f) : 0.0f; }
  // Starts the effect over (on enable and on every spawn from a pool), in its
  // authored colours: a pooled effect never keeps the tint of its last owner.
  virtual void Restart();
  void Awake() override;

  void OnEnable() override;
  void OnSpawned() override { Restart(); }
  void Update() override;
  void Draw(gfx::Canvas& canvas) override;
  void Reflect(FieldVisitor& v) override;

 protected:
  // Draws in the object's local frame; `t` is the age in seconds.
  virtual void DrawLocal(gfx::Canvas& canvas, float t) = 0;
  bool retired() const { return retired_; }
  // Per-instance variety, fixed for one spawn.
  uint32_t seed() const { return seed_; }
  int64_t spawnFrame() const { return spawnFrame_; }

 private:
  float age_ = 0;
  Color authoredColor_ = Color::White(), authoredAccent_ = Color::Clear();
  uint32_t seed_ = 1;
  int64_t spawnFrame_ = 0;
  bool retired_ = false;
};

// Sets the colour of every effect on the object and below it.
void TintAll(GameObject* root, Color c);
// Sets the accent colour of every effect on the object and below it.
void AccentAll(GameObject* root, Color c);
// The frame an effect draws in: its object's, made upright when asked.
Affine2D DrawFrame(const Affine2D& objectToWorld, bool upright);

}  // namespace ink::fx
