/*
 * Builds 2D affine matrices along a chain of parents and edits the tree they come from. World
 * values are not cached: the getters walk the parent pointers up to the root each time, so their
 * cost grows with depth. World setters convert into the parent's frame and go through the local
 * setters, which bump the layout revision when a layout node's value changes. SetParent keeps the
 * parent pointer and the child lists in step.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ink {

// Applies o first and then this map, so a parent goes on the left: parent * child.
Affine2D Affine2D::operator*(const Affine2D& o) const {
  Affine2D r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  r.tz = tz + o.tz;
  return r;
}

Affine2D Affine2D::Inverse() const {
  float det = a * d - b * c;
  // A zero scale leaves nothing to invert, so only the translation is undone instead of dividing
  // by almost zero.
  if (std::fabs(det) < 1e-12f) return Affine2D{1, 0, 0, 1, -tx, -ty, -tz};
  float id = 1.0f / det;
  Affine2D r;
  r.a = d * id;
  r.b = -b * id;
  r.c = -c * id;
  r.d = a * id;
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  r.tz = -tz;
  return r;
}

// The columns are the rotated, scaled axes: 90 degrees with scale (2, 1) sends (1, 0) to (0, 2).
// s.z has no effect here.
Affine2D Affine2D::TRS(Vector3 t, float rotDeg, Vector3 s) {
  float cs = std::cos(rotDeg * kDeg2Rad), sn = std::sin(rotDeg * kDeg2Rad);
  return Affine2D{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y, t.z};
}

Affine2D Transform::LocalToWorld() const {
  Affine2D m = LocalMatrix();
  for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->LocalToWorld().Apply(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ ? parent_->LocalToWorld().Inverse().Apply(world) : world);
}

// The sum is not wrapped: 270 under a parent at 180 reads 450.
float Transform::rotation() const {
  float r = 0;
  for (const Transform* t = this; t; t = t->parent_) r += t->localRotation_;
  return r;
}

void Transform::SetRotation(float worldDeg) {
  SetLocalRotation(worldDeg - (parent_ ? parent_->rotation() : 0.0f));
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_)
    s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

Vector2 Transform::right() const { return math::Rotate({1, 0}, rotation()); }
Vector2 Transform::up() const { return math::Rotate({0, 1}, rotation()); }

Vector2 Transform::TransformDirection(Vector2 v) const { return math::Rotate(v, rotation()); }

void Transform::DetachChild(Transform* c) {
  // Must run while c still has its old parent, since that parent may be the layout node to bump.
  c->LayoutChanged();
  children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
}

void Transform::MarkLayoutNode() {
  if (layoutRevision_) return;
  layoutRevision_ = &owner_->engine().layoutRevision_;
  ++*layoutRevision_;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  // Parenting to itself or to a descendant would make a loop, and the walks up the parents would
  // never end.
  if (p == parent_ || p == this || (p && p->IsChildOf(this))) return;
  // The world pose has to be read before parent_ changes.
  Vector3 wp = position();
  float wr = rotation();
  Vector3 ws = lossyScale();
  if (parent_) parent_->DetachChild(this);
  parent_ = p;
  if (p) p->children_.push_back(this);
  LayoutChanged();
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = p ? p->lossyScale() : Vector3{1, 1, 1};
    // World scale 2 under a parent scale of 4 gives local 0.5; a parent scale near zero leaves the
    // value undivided.
    auto div = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
    SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
  }
  owner_->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& v = parent_->children_;
  return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::SetSiblingIndex(int i) {
  if (!parent_) return;
  const int was = GetSiblingIndex();
  auto& v = parent_->children_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  // Clamped after the removal, so the largest index means append; this is how 1 << 30 lands last.
  i = std::clamp(i, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + i, this);
  if (i != was) LayoutChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this node. The first
// live match is taken at each level, without going back to a sibling of the same name.
Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '/')) {
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (auto* c : cur->children_)
      if (c->owner_->name() == part && !c->owner_->destroyed()) { next = c; break; }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

// A node counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace ink
