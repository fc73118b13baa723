/*
 * Builds small scenes whose collisions can be worked out by hand and checks what the physics world
 * answers to overlap, ray and shape-cast queries. Tests place colliders through the fixture's
 * helpers, or on objects they create themselves, and query at once. Moves, turns, scales and
 * switches must therefore show in the very next query; only the destroy check steps the engine
 * first. Sizes are full widths and heights, angles are in degrees, and a cast's distance is how
 * far the shape travels before contact.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/TestEngine.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/ResourceStore.h"

using namespace ink;
using namespace ink::physics;

namespace {

// googletest builds a new fixture for each test, so every test starts with its own engine and none
// of another test's colliders.
struct PhysicsFixture : ::testing::Test {
  Engine engine{test::TestConfig()};
  // Taken from the engine, so it must stay declared after it: members are initialised in
  // declaration order.
  PhysicsWorld& world = PhysicsWorld::Of(engine);

  // The size is set after the component is added, so queries have to read the current field rather
  // than a value captured when the collider was created. A size of {2, 2} at the origin covers -1
  // to 1 on both axes.
  BoxCollider2D* Box(Vector2 pos, Vector2 size, int layer = 0, float rot = 0, const char* name = "box") {
    GameObject* go = engine.CreateObject(name);
    go->SetLayer(layer);
    go->transform()->SetPosition({pos.x, pos.y, 0});
    go->transform()->SetRotation(rot);
    auto* b = go->AddComponent<BoxCollider2D>();
    b->size = size;
    return b;
  }
  CircleCollider2D* Circle(Vector2 pos, float r, int layer = 0) {
    GameObject* go = engine.CreateObject("circle");
    go->SetLayer(layer);
    go->transform()->SetPosition({pos.x, pos.y, 0});
    auto* c = go->AddComponent<CircleCollider2D>();
    c->radius = r;
    return c;
  }
};

}  // namespace

TEST_F(PhysicsFixture, RotatedBoxAgainstAxisAlignedBoxNearACorner) {
  Box({0, 0}, {2, 2});  // corner at (1, 1)
  // A unit square turned 45 degrees, approaching along the diagonal, meets the
  // corner (1,1) with an edge when its centre is at 1 + sqrt(2)/4 on both axes.
  const float touch = 1.0f + 0.70710678f * 0.5f;
  struct Case { float c; float angle; bool hit; };
  // Touch is about 1.3536, so at 1.4 the turned square is already clear of the corner. The
  // unturned one still has its near corner at 1.4 - 0.5 = 0.9, inside the box, and only clears it
  // once its centre passes 1.5.
  const Case cases[] = {
      {touch - 0.01f, 45, true},
      {touch + 0.01f, 45, false},
      {1.4f, 45, false},  // same place, unturned: its corner pokes in
      {1.4f, 0, true},
      {1.49f, 0, true},
      {1.51f, 0, false},
      {1.4f, 90, true},   // a quarter turn of a square changes nothing
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "centre " << k.c << " angle " << k.angle);
    EXPECT_EQ(world.OverlapBox({k.c, k.c}, {1, 1}, k.angle, kAllLayers) != nullptr, k.hit);
    // A cast of length zero has to agree with the overlap at the same pose, so both are held to
    // the same table.
    EXPECT_EQ(static_cast<bool>(world.BoxCast({k.c, k.c}, {1, 1}, k.angle, {1, 0}, 0, kAllLayers)), k.hit);
  }
}

TEST_F(PhysicsFixture, ColliderTurnsWithItsTransform) {
  BoxCollider2D* b = Box({0, 0}, {2, 2});
  // Unturned, the box ends at x = 1, so 1.3 is outside it.
  EXPECT_EQ(world.OverlapPoint({1.3f, 0}, kAllLayers), nullptr);
  b->transform()->SetRotation(45);  // half-diagonal sqrt(2) now lies on the x axis
  EXPECT_EQ(world.OverlapPoint({1.3f, 0}, kAllLayers), b);
  // This point was inside the unturned box. The diamond holds points with |x| + |y| up to sqrt(2),
  // about 1.414, and here the sum is 1.8.
  EXPECT_EQ(world.OverlapPoint({0.9f, 0.9f}, kAllLayers), nullptr);
}

TEST_F(PhysicsFixture, FastMoverThroughThinBoxIsFoundByCastsAlongItsStep) {
  // The wall covers x from 4.975 to 5.025 and y from -1 to 1, far thinner than the step of 10
  // taken past it.
  BoxCollider2D* wall = Box({5, 0}, {0.05f, 2});
  // Before and after the step the mover is clear of the wall: only a cast sees it.
  EXPECT_EQ(world.OverlapBox({0, 0}, {0.2f, 0.2f}, 0, kAllLayers), nullptr);
  EXPECT_EQ(world.OverlapBox({10, 0}, {0.2f, 0.2f}, 0, kAllLayers), nullptr);

  RaycastHit2D ray = world.Raycast({0, 0}, {1, 0}, 10, kAllLayers);
  ASSERT_TRUE(ray);
  EXPECT_EQ(ray.collider, wall);
  EXPECT_FLOAT_EQ(ray.distance, 4.975f);
  EXPECT_FLOAT_EQ(ray.point.x, 4.975f);
  EXPECT_FLOAT_EQ(ray.point.y, 0.0f);
  EXPECT_FLOAT_EQ(ray.normal.x, -1.0f);
  // The fraction is the distance over the cast's length: 4.975 / 10.
  EXPECT_NEAR(ray.fraction, 0.4975f, 1e-6f);

  // The distance is the travel of the box, not of its front side: the front starts 0.1 ahead of
  // the centre, so 4.975 - 0.1 = 4.875. The reported point still lies on the wall's face.
  RaycastHit2D box = world.BoxCast({0, 0}, {0.2f, 0.2f}, 0, {1, 0}, 10, kAllLayers);
  ASSERT_TRUE(box);
  EXPECT_EQ(box.collider, wall);
  EXPECT_NEAR(box.distance, 4.875f, 1e-4f);
  EXPECT_NEAR(box.point.x, 4.975f, 1e-4f);
  EXPECT_NEAR(box.normal.x, -1.0f, 1e-4f);

  // At y = 0.5 the circle's centre is level with the wall's flat face, not its ends, so contact
  // comes one radius early: 4.975 - 0.25 = 4.725.
  RaycastHit2D circle = world.CircleCast({0, 0.5f}, 0.25f, {1, 0}, 10, kAllLayers);
  ASSERT_TRUE(circle);
  EXPECT_NEAR(circle.distance, 4.725f, 1e-4f);

  // Short of the wall, nothing.
  EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 4.9f, kAllLayers));
  // The front side stops at 0.1 + 4.8 = 4.9, which is 0.075 before the face.
  EXPECT_FALSE(world.BoxCast({0, 0}, {0.2f, 0.2f}, 0, {1, 0}, 4.8f, kAllLayers));
  // Passing above it, nothing.
  EXPECT_FALSE(world.BoxCast({0, 1.2f}, {0.2f, 0.2f}, 0, {1, 0}, 10, kAllLayers));
}

TEST_F(PhysicsFixture, HitPointNormalAndDistanceAreExact) {
  Circle({5, 0}, 1);
  // At height 0.6 the unit circle's near side is at x = 5 - sqrt(1 - 0.36) = 4.2, and the normal
  // there is (4.2 - 5, 0.6). Measured in lengths of the given direction, the distance would come
  // out as 2.1 instead.
  RaycastHit2D h = world.Raycast({0, 0.6f}, {2, 0}, 20, kAllLayers);  // direction is normalised
  ASSERT_TRUE(h);
  EXPECT_NEAR(h.distance, 4.2f, 1e-5f);
  EXPECT_NEAR(h.point.x, 4.2f, 1e-5f);
  EXPECT_NEAR(h.point.y, 0.6f, 1e-6f);
  EXPECT_NEAR(h.normal.x, -0.8f, 1e-5f);
  EXPECT_NEAR(h.normal.y, 0.6f, 1e-5f);

  // A turned box: ray straight down onto a diamond's top vertex region.
  Box({0, -5}, {2, 2}, 0, 45);
  RaycastHit2D d = world.Raycast({0.5f, 0}, {0, -1}, 10, kAllLayers);
  ASSERT_TRUE(d);
  // The diamond's top is at y = -5 + sqrt(2); at x = 0.5 its edge is 0.5 lower.
  EXPECT_NEAR(d.point.y, -5.0f + std::sqrt(2.0f) - 0.5f, 1e-5f);
  // The ray lands on the diamond's upper right edge, so the normal points up and to the right in
  // equal parts, not back along the ray.
  EXPECT_NEAR(d.normal.x, 0.70710678f, 1e-5f);
  EXPECT_NEAR(d.normal.y, 0.70710678f, 1e-5f);

  // A ray starting inside a collider touches it at once.
  RaycastHit2D inside = world.Raycast({5, 0}, {1, 0}, 3, kAllLayers);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.distance, 0.0f);
}

TEST_F(PhysicsFixture, CircleTouchingBoxCorner) {
  Box({0, 0}, {2, 2});
  // A centre moved out by diag on both axes is exactly r from the corner at (1, 1), and exact
  // contact counts as a hit.
  const float r = 0.5f, diag = r / std::sqrt(2.0f);
  struct Case { Vector2 c; bool hit; const char* what; };
  // For the centre at 1.45 the corner is 0.45 away on each axis, less than r, but 0.45 * sqrt(2) =
  // 0.636 in a straight line, more than r.
  const Case cases[] = {
      {{1 + diag, 1 + diag}, true, "just touching the corner"},
      {{1 + diag + 0.001f, 1 + diag + 0.001f}, false, "just missing the corner"},
      {{1 + diag - 0.001f, 1 + diag - 0.001f}, true, "just inside the corner"},
      // Inside the corner's bounding square but off the rounded corner: a box test would say yes.
      {{1.45f, 1.45f}, false, "in the corner's square, off its arc"},
      {{1.5f, 0}, true, "touching a side"},
      {{1.501f, 0}, false, "just off a side"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(world.OverlapCircle(k.c, r, kAllLayers) != nullptr, k.hit);
  }
}

TEST_F(PhysicsFixture, LayerMasksExcludeOtherLayers) {
  BoxCollider2D* a = Box({3, 0}, {1, 1}, 3);
  BoxCollider2D* b = Box({6, 0}, {1, 1}, 8);
  BoxCollider2D* c = Box({9, 0}, {1, 1}, 31);
  struct Case { LayerMask mask; Collider2D* first; };
  // The boxes stand in a row along the ray, so a mask that admits several must give the nearest of
  // them, and a mask of 0 admits none.
  const Case cases[] = {
      {LayerBit(3), a}, {LayerBit(8), b}, {LayerBit(31), c}, {LayerBit(8) | LayerBit(31), b},
      {0, nullptr}, {LayerBit(4), nullptr}, {kAllLayers, a},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << k.mask);
    // A miss leaves the collider null, so one comparison covers both hits and masks that match
    // nothing.
    EXPECT_EQ(world.Raycast({0, 0}, {1, 0}, 20, k.mask).collider, k.first);
    EXPECT_EQ(world.BoxCast({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 20, k.mask).collider, k.first);
  }
  // The query box spans x from 2 to 10 and reaches all three boxes; the mask alone narrows the
  // answer to c.
  EXPECT_EQ(world.OverlapBox({6, 0}, {8, 1}, 0, LayerBit(31)), c);
  EXPECT_EQ(LayerBit(40), 0u);  // no such layer: matches no mask
  b->gameObject()->SetLayer(40);
  // The ray starts beyond a, so b would be first in its way. On layer 40 not even the full mask
  // matches it, and the ray goes on to c.
  EXPECT_EQ(world.Raycast({4, 0}, {1, 0}, 20, kAllLayers).collider, c);
}

TEST_F(PhysicsFixture, DisabledInactiveTriggerAndIgnoredCollidersAreSkipped) {
  BoxCollider2D* near = Box({3, 0}, {1, 1});
  BoxCollider2D* far = Box({6, 0}, {1, 1});
  // Gives the nearest collider the filter lets through. With near in front of far on the ray,
  // getting far means that near was skipped.
  auto first = [&](const QueryFilter& f) { return world.Raycast({0, 0}, {1, 0}, 20, f).collider; };
  EXPECT_EQ(first(kAllLayers), near);
  near->SetEnabled(false);
  EXPECT_EQ(first(kAllLayers), far);
  // Each state is undone before the next is tried, so only one reason at a time can keep near out.
  near->SetEnabled(true);
  near->gameObject()->SetActive(false);
  EXPECT_EQ(first(kAllLayers), far);
  near->gameObject()->SetActive(true);
  near->isTrigger = true;
  QueryFilter solidOnly(kAllLayers);
  solidOnly.hitTriggers = false;
  EXPECT_EQ(first(solidOnly), far);
  // A filter made from a mask alone still hits triggers; leaving them out has to be asked for.
  EXPECT_EQ(first(kAllLayers), near);
  // The filter's second argument names an object to pass over. A trigger is hit by default, as
  // just checked, so here it is this argument that removes near.
  EXPECT_EQ(first(QueryFilter(kAllLayers, near->gameObject())), far);
  engine.Destroy(near->gameObject());
  // The step comes before the checks because they need the destruction carried out. The near
  // pointer must not be used from here on.
  engine.Step();
  EXPECT_EQ(first(kAllLayers), far);
  // The world must also have dropped the destroyed collider from its own count, not merely skip it
  // in queries.
  EXPECT_EQ(world.colliderCount(), 1u);
}

TEST_F(PhysicsFixture, ColliderFollowsItsMovedScaledAndMirroredTransform) {
  GameObject* fighter = engine.CreateObject("fighter");
  GameObject* body = engine.CreateObject("BODY", fighter->transform());
  auto* box = body->AddComponent<BoxCollider2D>();
  box->size = {1, 2};
  box->offset = {1, 0};
  // The collider sits on the child but answers for the fighter, so a hit on a body part can be
  // traced to the character.
  box->owner = fighter;
  EXPECT_EQ(box->Owner(), fighter);
  EXPECT_EQ(world.OverlapPoint({1, 0}, kAllLayers), box);

  fighter->transform()->SetPosition({10, 3, 0});
  EXPECT_EQ(world.OverlapPoint({1, 0}, kAllLayers), nullptr);
  // The child itself was not moved: the parent's position has to reach the collider, giving a
  // centre of (10 + 1, 3).
  EXPECT_EQ(world.OverlapPoint({11, 3}, kAllLayers), box);

  fighter->transform()->SetLocalScale({-1, 1, 1});  // facing left: the offset mirrors
  EXPECT_EQ(world.OverlapPoint({11, 3}, kAllLayers), nullptr);
  EXPECT_EQ(world.OverlapPoint({9, 3}, kAllLayers), box);
  RaycastHit2D h = world.Raycast({0, 3}, {1, 0}, 20, kAllLayers);
  // The mirrored box is centred on x = 9 and is 1 wide, so its left face is at 8.5. A negative
  // scale must not turn the box inside out.
  EXPECT_NEAR(h.distance, 8.5f, 1e-5f);

  fighter->transform()->SetLocalScale({2, 2, 1});
  EXPECT_EQ(world.OverlapPoint({12, 4.9f}, kAllLayers), box);  // 2 wide, 4 tall around (12, 3)
  EXPECT_EQ(world.OverlapPoint({13.1f, 3}, kAllLayers), nullptr);

  auto* circle = body->AddComponent<CircleCollider2D>();
  circle->radius = 0.5f;
  // The fighter's scale doubles this offset too, so the centre is at (10, 3 + 10) and the circle's
  // lowest point is at y = 12.
  circle->offset = {0, 5};
  box->SetEnabled(false);
  EXPECT_EQ(world.OverlapPoint({10, 13 - 0.95f}, kAllLayers), circle);  // radius doubled to 1
  EXPECT_EQ(world.OverlapPoint({10, 13 - 1.05f}, kAllLayers), nullptr);
}

TEST_F(PhysicsFixture, AllHitsAreNearestFirstAndBoundedByTheBuffer) {
  // Created out of order along the ray, so results in creation order would fail.
  Box({9, 0}, {1, 1}, 0, 0, "c");
  Box({3, 0}, {1, 1}, 0, 0, "a");
  Box({6, 0}, {1, 1}, 0, 0, "b");
  std::array<RaycastHit2D, 2> two;
  // Three boxes are in the way but there is room for two. The nearest two must be kept, not the
  // first two found.
  ASSERT_EQ(world.RaycastAll({0, 0}, {1, 0}, 20, kAllLayers, two), 2);
  EXPECT_EQ(two[0].gameObject()->name(), "a");
  EXPECT_EQ(two[1].gameObject()->name(), "b");
  std::array<RaycastHit2D, 8> all;
  ASSERT_EQ(world.BoxCastAll({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 20, kAllLayers, all), 3);
  // The near faces are at 2.5, 5.5 and 8.5, and the moving box reaches 0.25 ahead of its centre.
  EXPECT_NEAR(all[0].distance, 2.25f, 1e-4f);
  EXPECT_NEAR(all[1].distance, 5.25f, 1e-4f);
  EXPECT_NEAR(all[2].distance, 8.25f, 1e-4f);
  std::array<Collider2D*, 8> over;
  EXPECT_EQ(world.OverlapBoxAll({6, 0}, {7, 1}, 0, kAllLayers, over), 3);
  // The result is the number of entries written, not the number of colliders found, so it is
  // always usable as a bound on the buffer.
  EXPECT_EQ(world.OverlapBoxAll({6, 0}, {7, 1}, 0, kAllLayers, std::span<Collider2D*>(over.data(), 1)), 1);
  EXPECT_EQ(world.RaycastAll({0, 0}, {1, 0}, 20, kAllLayers, std::span<RaycastHit2D>()), 0);
}

TEST_F(PhysicsFixture, OverlapWithoutTravelReportsAContactPoint) {
  Box({2, 0}, {2, 2});
  // An attack box reaching 0.3 into the target's left side.
  RaycastHit2D h = world.BoxCast({0.8f, 0}, {1, 0.5f}, 0, {1, 0}, 0, kAllLayers);
  ASSERT_TRUE(h);
  EXPECT_EQ(h.distance, 0.0f);
  // The two boxes share x from 1.0 to 1.3 and y from -0.25 to 0.25. Any point in that area is
  // accepted, since without travel there is no single first contact.
  EXPECT_GE(h.point.x, 1.0f - 1e-4f);
  EXPECT_LE(h.point.x, 1.3f + 1e-4f);
  EXPECT_LE(std::fabs(h.point.y), 0.25f + 1e-4f);
  // The normal points out of the target, back toward the attack box.
  EXPECT_NEAR(h.normal.x, -1.0f, 1e-4f);
}

TEST_F(PhysicsFixture, TemplatesSetColliderFieldsAndOwner) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "ink_physics_template";
  fs::create_directories(dir);
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the store reads it.
  std::ofstream(dir / "Fighter.json") << R"({
    "name": "FIGHTER", "layer": 9,
    "children": [{"name": "BODY", "layer": 9, "tag": "HITBOX", "components": [
      {"type": "BoxCollider2D", "size": [0.8, 2.2], "offset": [0, 1.1], "isTrigger": true, "owner": "."}]},
      {"name": "ORB", "components": [{"type": "CircleCollider2D", "radius": 0.25}]}]})";
  ResourceStore store(dir.string());
  AssetErrors errors;
  GameObject* root = store.Instantiate(engine, "Fighter", nullptr, errors);
  ASSERT_NE(root, nullptr) << errors.Join();
  auto* box = root->transform()->Find("BODY")->gameObject()->GetComponent<BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size, (Vector2{0.8f, 2.2f}));
  EXPECT_TRUE(box->isTrigger);
  // The template sets the owner to "." on the child BODY, and it resolves to the template's root
  // rather than to BODY.
  EXPECT_EQ(box->Owner(), root);
  EXPECT_EQ(box->tag(), "HITBOX");
  // The box is centred 1.1 up and is 2.2 tall, so it covers y from 0 to 2.2.
  EXPECT_EQ(world.OverlapPoint({0, 2.1f}, LayerBit(9)), box);

  // A field of the wrong type must fail the whole template and be named in the error, not leave a
  // collider with its default size.
  std::ofstream(dir / "Bad.json") << R"({"components": [{"type": "BoxCollider2D", "size": "big"}]})";
  AssetErrors bad;
  EXPECT_EQ(store.Instantiate(engine, "Bad", nullptr, bad), nullptr);
  EXPECT_NE(bad.Join().find("size"), std::string::npos) << bad.Join();
  fs::remove_all(dir);
}

TEST_F(PhysicsFixture, AttackBoxCastsItsOwnTurnedShapeAndNeverFindsItself) {
  BoxCollider2D* target = Box({3, 0}, {2, 4}, 5);
  GameObject* fighter = engine.CreateObject("fighter");
  GameObject* atk = engine.CreateObject("ATK_COLLIDER", fighter->transform());
  atk->SetLayer(5);  // on the same layer as the target: only the self-skip keeps it out
  atk->transform()->SetLocalPosition({1.2f, 0, 0});
  auto* box = atk->AddComponent<BoxCollider2D>();
  // With its centre at 1.2 the box covers x from 0.7 to 1.7.
  box->size = {1.0f, 0.2f};
  // Unturned, the box reaches x = 1.7: short of the target's face at x = 2.
  EXPECT_FALSE(world.ColliderCast(*box, {1, 0}, 0, LayerBit(5)));
  // Turned 90 degrees it reaches nowhere near either.
  atk->transform()->SetLocalRotation(90);
  // Upright, it is only 0.1 wide on each side of its centre and ends at x = 1.3.
  EXPECT_FALSE(world.ColliderCast(*box, {1, 0}, 0, LayerBit(5)));
  // Scaled up twice along the fighter, it reaches x = 2.2 and touches.
  atk->transform()->SetLocalRotation(0);
  fighter->transform()->SetLocalScale({2, 1, 1});  // the child's offset doubles too: 2.4 +- 1.0
  // The box now covers x from 1.4 to 3.4, and the target starts at 2, so the contact point has to
  // lie between 2 and 3.4.
  RaycastHit2D h = world.ColliderCast(*box, {1, 0}, 0, LayerBit(5));
  ASSERT_TRUE(h);
  EXPECT_EQ(h.collider, target);
  EXPECT_GE(h.point.x, 2.0f - 1e-4f);
  EXPECT_LE(h.point.x, 3.4f + 1e-4f);
  // Mirrored (facing left) it swings to the other side: nothing there.
  fighter->transform()->SetLocalScale({-2, 1, 1});
  // The box now covers x from -3.4 to -1.4.
  EXPECT_FALSE(world.ColliderCast(*box, {1, 0}, 0, LayerBit(5)));
  // Swept toward the target from the far side, it meets it after the gap.
  fighter->transform()->SetLocalScale({1, 1, 1});
  fighter->transform()->SetPosition({-5, 0, 0});
  RaycastHit2D sweep = world.ColliderCast(*box, {1, 0}, 20, LayerBit(5));
  ASSERT_TRUE(sweep);
  // The box's front starts at -5 + 1.2 + 0.5 = -3.3, which leaves 5.3 to the target's face at 2.
  EXPECT_NEAR(sweep.distance, 2.0f - (-5 + 1.2f + 0.5f), 1e-4f);
  box->SetEnabled(false);
  // The same sweep hit just before, so it is the disabled state of the casting collider that stops
  // it.
  EXPECT_FALSE(world.ColliderCast(*box, {1, 0}, 20, LayerBit(5)));
}
