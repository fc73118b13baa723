#pragma once
// Position, rotation about z (degrees) and scale, relative to a parent.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ink {

class GameObject;

// 2D affine map with z carried through: p' = (a*x + c*y + tx, b*x + d*y + ty, z + tz).
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
  Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2D operator*(const Affine2D& o) const;
  Affine2D Inverse() const;
  static Affine2D TRS(Vector3 t, float rotDeg, Vector3 s);
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays (the usual re-parenting).
  void SetParent(Transform* p, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Direct or nested child by "a/b/c" path of names.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* other) const;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    if (layoutRevision_ && !(p.x == localPosition_.x && p.y == localPosition_.y && p.z == localPosition_.z))
      ++*layoutRevision_;
    localPosition_ = p;
  }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float deg) {
    if (layoutRevision_ && deg != localRotation_) ++*layoutRevision_;
    localRotation_ = deg;
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    if (layoutRevision_ && !(s.x == localScale_.x && s.y == localScale_.y && s.z == localScale_.z)) ++*layoutRevision_;
    localScale_ = s;
  }

  // A node that a layout pass reads (UI): changes to it, its children and its
  // object bump the engine's layout revision, so layouts run only when needed.
  void MarkLayoutNode();
  bool isLayoutNode() const { return layoutRevision_ != nullptr; }
  // Bumps the layout revision when this node or its parent is a layout node.
  void LayoutChanged() const {
    if (layoutRevision_) ++*layoutRevision_;
    else if (parent_ && parent_->layoutRevision_) ++*parent_->layoutRevision_;
  }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotation() const;  // world rotation about z, degrees
  void SetRotation(float worldDeg);
  Vector3 lossyScale() const;
  Vector2 right() const;  // world x axis, unit length, ignoring scale
  Vector2 up() const;

  Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return LocalToWorld().Inverse().Apply(world); }
  Vector2 TransformDirection(Vector2 v) const;
  Affine2D LocalToWorld() const;
  Affine2D LocalMatrix() const { return Affine2D::TRS(localPosition_, localRotation_, localScale_); }

  void Translate(Vector3 delta) { SetPosition(position() + delta); }

 private:
  friend class GameObject;
  friend class Engine;
  void DetachChild(Transform* c);
  GameObject* owner_;
  Transform* parent_ = nullptr;
  uint64_t* layoutRevision_ = nullptr;  // the engine's, for layout nodes
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
};

}  // namespace ink
