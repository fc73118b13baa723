/*
 * Grows a beam from its start point and turns what it touches into clashes, small hits and a final
 * blow. StartSkill resets the run, then each Update moves the head before it looks for contacts,
 * so detection uses the new length. In a clash each beam writes its push speed into the other,
 * whose next Move subtracts it. The run ends with a message to the owner's state, which may take
 * the beam back at once.
 */
#include "battle/skills/BeamWave.h"

#include "battle/BaseCharacter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fx/BeamFx.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/pool/PoolManager.h"
#include "platform/resources/ComponentRegistry.h"

namespace ink {

REGISTER_COMPONENT(BeamWave);

namespace {
// One buffer for every beam: queries never overlap in time (one thread, one query at a time).
std::array<physics::RaycastHit2D, kSkillQueryMax> gHits;
}  // namespace

std::array<physics::RaycastHit2D, kSkillQueryMax>& BeamWave::Buffer() { return gHits; }

void BeamWave::Reflect(FieldVisitor& v) {
  v("height", height);
  v.Ref("startPoint", startPoint);
  v.Ref("midPoint", midPoint);
  v.Ref("endPoint", endPoint);
  v("moveSpeed", moveSpeed);
  v.Ref("lineRenderer", lineRenderer);
  v("isOneHit", isOneHit);
  v("hitdataIndexName", hitdataIndexName);
  v("hitDataIndexNameNormal", hitDataIndexNameNormal);
  v("startSprWidth", startSprWidth);
  v("midSprWidth", midSprWidth);
  v("endSprWidth", endSprWidth);
}

void BeamWave::Start() { _mTrans = transform(); }

void BeamWave::OnSpawned() { spawnPool = Pools().PoolOf(gameObject()); }

void BeamWave::RestBox() {
  boxCollider2D = GetComponent<physics::BoxCollider2D>();
  // Records that the lookup was made, even if it found no collider, so StartSkill does not repeat
  // it.
  boxLooked_ = true;
}

void BeamWave::StartSkill(BaseCharacter* owner_) {
  _mTrans = transform();
  BaseSkill::StartSkill(owner_);
  CopyOwnerHit(hitdataIndexName, hitData);
  CopyOwnerHit(hitDataIndexNameNormal, hitNormal);
  CopyOwnerHit(HitDataIndexName::NORMAL_MOVE, fxHit);
  if (!boxLooked_) RestBox();
  // A pooled beam is started again and again, so flags left from the last run would end it or skip
  // its clash check.
  isEndSkill = isCheckHitKiBeam = canHitOp = false;
  lastHitTime = 0;
  hitTime = 0;
  currentSpeed = moveSpeed;
  oppSpeed = 0;
  ResetSkill();
}

Vector2 BeamWave::Direction() const {
  const Transform* s = startPoint ? startPoint : transform();
  return s->right() * moveDirection;
}

void BeamWave::PlaceHead(float along) {
  const Transform* s = startPoint ? startPoint : transform();
  if (endPoint) endPoint->SetPosition(s->position() + Vector3(Direction() * along));
  if (boxCollider2D) {
    // The offset of half the length keeps the rear edge at the origin: a length of 40 gives offset
    // 20 and a box from 0 to 40.
    boxCollider2D->size = {currentDistance, height};
    boxCollider2D->offset = {currentDistance / 2, 0};
  }
  if (lineRenderer) lineRenderer->SetLength(along);
}

void BeamWave::ResetSkill() {
  // A fighter mirrored by negative x scale is not visible in the rotation, so the sign is kept
  // apart and applied in Direction.
  moveDirection = transform()->lossyScale().x < 0 ? -1.0f : 1.0f;
  currentDistance = minDistance();
  PlaceHead(currentDistance);
  if (midPoint) {
    Vector3 s = midPoint->localScale();
    midPoint->SetLocalScale({1, s.y, s.z});
  }
}

void BeamWave::Update() {
  if (!owner || isEndSkill) return;
  Move(engine().time().deltaTime);
  if (!gameObject()->activeInHierarchy()) return;  // the owner's state took the beam back
  Detect();
}

void BeamWave::Move(float dt) {
  // With speed 1 and no opposing push the beam grows 3 units per second. An equal push holds it
  // still, and a push of 2 shrinks it by 3 per second.
  currentDistance += dt * (currentSpeed - oppSpeed) * kGrowthPerSpeed;
  PlaceHead(currentDistance - 1);
  // A push counts for one Move only; the opposing beam has to send it again on each contact, or
  // growth returns to full speed.
  oppSpeed = 0;
  if (currentDistance < minDistance()) SendToOwner(true, true, true);  // lost the clash
}

void BeamWave::Detect() {
  const Transform* s = startPoint ? startPoint : transform();
  Vector2 start = s->position();
  Vector2 head = endPoint ? Vector2(endPoint->position()) : start + Direction() * currentDistance;
  Vector2 mid = (start + head) * 0.5f;
  float len = Vector2::Distance(start, head);
  auto& hits = Buffer();
  // The cast distance is 0, so this tests the beam's whole area in place, from start to head,
  // while still giving a hit point for each contact.
  int n = physics::PhysicsWorld::Of(engine()).BoxCastAll(mid, {len, height}, s->rotation(), Vector2::Right(), 0,
                                                         physics::QueryFilter(targetMask, gameObject()), hits);
  for (int i = 0; i < n && !isEndSkill; ++i) {
    BaseCharacter* target = nullptr;
    physics::RaycastHit2D hit = hits[static_cast<size_t>(i)];
    Contact c = ClassifyContact(hit.collider, isCheckHitKiBeam, canHitOp, currentSpeed, target);
    if (c == Contact::Stop) return;
    if (c != Contact::HitBox) continue;
    Vector3 point(hit.point);
    float now = static_cast<float>(engine().time().time);
    // Up to kSmallHits small hits land, each more than 0.15 seconds after the last. Once hitTime
    // is 5, the next contact gives the final blow without waiting for the interval. With isOneHit
    // the first contact is already the final blow.
    if (!isOneHit && hitTime < kSmallHits) {
      if (now - lastHitTime > kSmallHitInterval) {
        ++hitTime;
        lastHitTime = now;
        DeliverHit(target, hitNormal, point);
        SpawnEffect(fxHit.hitFx, point);
      }
    } else {
      // Set before the hit is delivered, so the loop and later Updates stop even if the owner's
      // state leaves the beam active.
      isEndSkill = true;
      DeliverHit(target, hitData, point);
      SpawnEffect(hitData.hitFx, point);
      SendToOwner(true, false, false);
    }
    if (!gameObject()->activeInHierarchy()) return;
  }
}

bool BeamWave::CanHitOppenent() {
  const Transform* s = startPoint ? startPoint : transform();
  // Centred 1000 units ahead and 2000 long, the box reaches from the start point to 2000 units
  // out, so the answer does not depend on how far the beam has grown.
  Vector2 center = Vector2(s->position()) + Direction() * 1000.0f;
  std::array<physics::Collider2D*, kSkillQueryMax> found{};
  int n = physics::PhysicsWorld::Of(engine()).OverlapBoxAll(center, {2000, height}, s->rotation(),
                                                            physics::QueryFilter(targetMask, gameObject()), found);
  for (int i = 0; i < n; ++i)
    if (IsFighterHitBox(found[static_cast<size_t>(i)])) return true;
  return false;
}

}  // namespace ink
