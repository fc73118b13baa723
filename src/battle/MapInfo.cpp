/*
 * Loads the arena's bounds and start points, and on reading reports those that are missing or in
 * the wrong order.
 */
#include "battle/MapInfo.h"

#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

REGISTER_COMPONENT(MapInfo);

void MapInfo::Reflect(FieldVisitor& v) {
  v("left", left, FieldOpt::Required);
  v("right", right, FieldOpt::Required);
  v("sky", sky, FieldOpt::Required);
  v("ground", ground, FieldOpt::Required);
  v.Ref("p1SpawmPoint", p1SpawmPoint);
  v.Ref("p2SpawmPoint", p2SpawmPoint);
  // Errors are only reported here; the values stay as read. Equal bounds count as wrong too, so
  // left 0 with right 0 is an error. The start points are checked by their key in the node, not by
  // whether the pointer was set.
  if (v.reading()) {
    if (!v.node().contains("p1SpawmPoint")) v.Error("p1SpawmPoint", "missing field");
    if (!v.node().contains("p2SpawmPoint")) v.Error("p2SpawmPoint", "missing field");
    if (left >= right) v.Error("left", "must be less than right");
    if (ground >= sky) v.Error("ground", "must be less than sky");
  }
}

// A broken arena has already been reported by the loader; fall back to fixed points.
Vector3 MapInfo::P1Spawn() const { return p1SpawmPoint ? p1SpawmPoint->position() : Vector3{-80, ground, 0}; }
Vector3 MapInfo::P2Spawn() const { return p2SpawmPoint ? p2SpawmPoint->position() : Vector3{80, ground, 0}; }

}  // namespace ink
