/*
 * Turns per-bone deltas into bone frames in skeleton space, then simulates scarves, tails and
 * similar ends as chains of points hanging from those frames. An animation writes deltas(),
 * UpdateFrames combines them with the setup pose and the skin's proportions, and UpdateDynamics
 * moves the chains, so the calls must come in that order. The delta and frame arrays run parallel
 * to the skeleton data's bones and share their indices. Changing the skin rebuilds the chains,
 * since they refer to its parts by index.
 */
#include "platform/skeleton/Skeleton.h"

#include <cmath>

namespace ink::skel {

namespace {
// Gives skinName() something with static lifetime to return by reference when no skin is set.
const std::string kNoSkin;

// Tries the named bone, then the fallback, then bone 0, so the result is never negative.
int BoneOr(const SkeletonData& d, const std::string& name, const char* fallback) {
  int b = name.empty() ? -1 : d.FindBone(name);
  if (b < 0) b = d.FindBone(fallback);
  return b < 0 ? 0 : b;
}

const char* DefaultBone(const std::string& type) {
  if (type == "scarf" || type == "cape" || type == "mask" || type == "shoulder_pads") return "chest";
  if (type == "belt" || type == "sash" || type == "coat_tail" || type == "robe" || type == "tail_beast") return "hip";
  return "head";
}
// Gravity bends the far links of a trailing end further down than the near ones.
Vector2 LinkDir(Vector2 rest, const SkinPart& part, int k, int points) {
  // The bend grows evenly toward the tip: with droop 0.5 and 5 points, link 1 turns about 5.6
  // degrees and link 4 turns 22.5.
  float u = static_cast<float>(k) / static_cast<float>(std::max(points - 1, 1));
  float bend = 45.0f * math::Clamp01(part.droop) * u;  // rest points backward (-x): positive turns it down
  return math::Rotate(rest, bend);
}
}  // namespace

int ChainCountFor(const std::string& t) {
  if (t == "scarf" || t == "tail" || t == "sash" || t == "cape" || t == "tail_beast") return 1;
  if (t == "headband" || t == "twin_tails" || t == "coat_tail" || t == "belt") return 2;
  return 0;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  deltas_.resize(data_->bones.size());
  frames_.resize(data_->bones.size());
  SetToSetupPose();
}

const std::string& Skeleton::skinName() const { return skin_ ? skin_->name : kNoSkin; }

void Skeleton::SetSkin(std::shared_ptr<const SkinData> skin) {
  skin_ = std::move(skin);
  // Chains must exist before the pose reset, which ends by settling them.
  BuildChains();
  SetToSetupPose();
}

void Skeleton::SetToSetupPose() {
  for (auto& d : deltas_) d = BoneDelta{};
  // Anchors are read from the frames, so the frames have to be current before the chains settle.
  // time_ is not reset, so the flutter carries on from its old phase.
  UpdateFrames();
  SettleChains();
}

void Skeleton::UpdateFrames() {
  const auto& bones = data_->bones;
  // One pass is enough only if parents come before their children in the array; a child listed
  // first would pick up its parent's frame from the previous update.
  for (size_t i = 0; i < bones.size(); ++i) {
    const BoneData& b = bones[i];
    const BoneDelta& d = deltas_[i];
    // Group scales change bone lengths and child positions but stay out of the matrix, so they do
    // not compound down the hierarchy. With a parent scale of 1.2, a child at x = 0.5 moves to
    // 0.6.
    float own = skin_ ? skin_->GroupScale(b.group) : 1.f;
    Vector2 pos = b.position + d.offset;
    float parentScale = 1;
    if (b.parent >= 0) {
      parentScale = skin_ ? skin_->GroupScale(bones[static_cast<size_t>(b.parent)].group) : 1.f;
      pos.x *= parentScale;  // children sit along the parent, which the skin may stretch
    }
    // Applies only to direct children of a root bone: longer legs raise them, and the rest of the
    // body follows through the matrices.
    if (skin_ && b.parent >= 0 && bones[static_cast<size_t>(b.parent)].parent < 0)
      pos.y *= skin_->proportionLegs;  // the body stands on the legs' length
    Vector2 sc{b.scale.x * d.scale.x, b.scale.y * d.scale.y};
    Affine2D local = Affine2D::TRS({pos.x, pos.y, 0}, b.rotation + d.rotation, {sc.x, sc.y, 1});
    BoneFrame& f = frames_[i];
    f.m = b.parent >= 0 ? frames_[static_cast<size_t>(b.parent)].m * local : local;
    f.origin = {f.m.tx, f.m.ty};
    float len = b.length * own;
    Vector2 tipLocal{len, 0};
    Vector2 tv = f.m.ApplyVector(tipLocal);
    f.tip = f.origin + tv;
    Vector2 ax = f.m.ApplyVector({1, 0});
    f.angle = std::atan2(ax.y, ax.x) * kRad2Deg;
    f.length = tv.Magnitude();
  }
}

const BoneFrame* Skeleton::Frame(const std::string& bone) const {
  int b = data_->FindBone(bone);
  return b < 0 ? nullptr : &frames_[static_cast<size_t>(b)];
}

Vector2 Skeleton::BonePoint(int bone, float at, Vector2 offset) const {
  // A bad index yields the skeleton origin. For a valid one, at = 0 is the bone's start and 1 its
  // tip, while the offset is not stretched by the skin.
  if (bone < 0 || bone >= static_cast<int>(frames_.size())) return {};
  const BoneFrame& f = frames_[static_cast<size_t>(bone)];
  float own = skin_ ? skin_->GroupScale(data_->bones[static_cast<size_t>(bone)].group) : 1.f;
  Vector3 p = f.m.Apply({data_->bones[static_cast<size_t>(bone)].length * own * at + offset.x, offset.y, 0});
  return {p.x, p.y};
}

void Skeleton::ChainAnchor(const SkinPart& part, int side, Vector2& anchor, Vector2& restDir) const {
  int bone = BoneOr(*data_, part.bone, DefaultBone(part.type));
  Vector2 off = part.offset;
  if (part.type == "headband" || part.type == "twin_tails") off.y += side ? -0.04f : 0.04f;
  if (part.type == "coat_tail" || part.type == "belt") off.y += side ? 0.025f : -0.025f;
  anchor = BonePoint(bone, part.at, off);
  // Rest: backward (skeleton -x) and drooping; the two ends of a pair splay apart.
  float droop = math::Clamp01(part.droop) * 0.5f;  // the rest of the droop grows along the chain
  // With droop 1 and no extra angle this gives 180 + 45 = 225 degrees, back and down; LinkDir adds
  // up to 45 more, so the last link hangs straight down at 270.
  float ang = 180.0f + 90.0f * droop + part.angle + (side ? 14.0f : 0.0f);
  if (part.type == "twin_tails") ang += side ? -20.0f : 0.0f;
  restDir = {std::cos(ang * kDeg2Rad), std::sin(ang * kDeg2Rad)};
}

void Skeleton::BuildChains() {
  chains_.clear();
  if (!skin_) return;
  for (size_t i = 0; i < skin_->parts.size(); ++i) {
    const SkinPart& part = skin_->parts[i];
    int n = ChainCountFor(part.type);
    for (int s = 0; s < n; ++s) {
      Chain c;
      c.part = static_cast<int>(i);
      c.side = s;
      // A part with count links needs one more point. The segment is computed from the clamped
      // number, so the total length holds: count 20 becomes 12 points with 11 longer links.
      c.points = std::clamp(part.count + 1, 2, Chain::kMaxPoints);
      float len = part.length * (s == 1 && part.type == "headband" ? 0.8f : 1.0f);
      c.segment = len / static_cast<float>(c.points - 1);
      chains_.push_back(c);
    }
  }
}

void Skeleton::SettleChains() {
  if (!skin_) return;
  for (auto& c : chains_) {
    Vector2 a, dir;
    ChainAnchor(skin_->parts[static_cast<size_t>(c.part)], c.side, a, dir);
    const SkinPart& part = skin_->parts[static_cast<size_t>(c.part)];
    c.p[0] = a;
    for (int k = 1; k < c.points; ++k)
      c.p[static_cast<size_t>(k)] = c.p[static_cast<size_t>(k - 1)] + LinkDir(dir, part, k, c.points) * c.segment;
  }
}

void Skeleton::UpdateDynamics(float dt, Vector2 shift) {
  if (dt <= 0 || !skin_) return;
  time_ += dt;
  // Makes the lag independent of frame rate: a lag of 0.8 keeps 0.8 of the distance to the target
  // after 1/60 s and 0.8 squared, 0.64, after 1/30 s.
  const float steps = dt * 60.0f;
  // A teleport moves the figure far in one step: the ends follow, they do not streak across the arena.
  if (float m = shift.Magnitude(); m > 0.4f) shift = shift * (0.4f / m);
  for (auto& c : chains_) {
    const SkinPart& part = skin_->parts[static_cast<size_t>(c.part)];
    Vector2 a, dir;
    ChainAnchor(part, c.side, a, dir);
    // Loose ends keep more of where they were; the lag is per 60 Hz step.
    float keep = std::pow(math::Clamp(part.lag, 0.0f, 0.95f), steps);
    c.p[0] = a;
    for (int k = 1; k < c.points; ++k) {
      auto& p = c.p[static_cast<size_t>(k)];
      // Points are stored relative to the figure, so its movement is subtracted to leave them
      // behind. The share grows toward the tip: of 5 points, the first after the anchor takes 0.68
      // of the shift and the last 0.92.
      p -= shift * (0.6f + 0.4f * static_cast<float>(k) / static_cast<float>(c.points));
      // The phase differs by link and side, so a wave runs along the chain and paired ends do not
      // swing in unison.
      float flutter = std::sin(time_ * 9.0f + static_cast<float>(k) * 0.9f + static_cast<float>(c.side) * 1.7f) * 0.45f *
                      static_cast<float>(k) / static_cast<float>(c.points);
      Vector2 d = math::Rotate(LinkDir(dir, part, k, c.points), flutter * kRad2Deg * 0.35f);
      // Builds on the previous point's new position, which is why links are solved from the anchor
      // outward.
      Vector2 target = c.p[static_cast<size_t>(k - 1)] + d * c.segment;
      p = Vector2::Lerp(target, p, keep);
      // Keep the link length so ends never stretch or collapse.
      Vector2 link = p - c.p[static_cast<size_t>(k - 1)];
      float m = link.Magnitude();
      // A link of almost no length has no usable direction, so it takes d instead of dividing by
      // nearly zero.
      p = c.p[static_cast<size_t>(k - 1)] + (m > 1e-5f ? link / m : d) * c.segment;
    }
  }
}

}  // namespace ink::skel
