/*
 * Draws a posed skeleton as tapered strokes, discs and polygons, and records fading afterimages of
 * it. SkeletonRenderer finds the figure's SkeletonAnimation, pushes that node's transform and
 * calls DrawSkeleton, which applies the skin's scale and runs a short-lived Painter. Painter
 * layers the figure from back to front, so the order of its calls decides what covers what.
 * SkeletonGhost copies poses into world-space snapshots at intervals and draws them without a
 * transform, which leaves them where the figure was. Both components obtain the pose through
 * skeleton(), which brings it up to date first.
 */
#include "platform/skeleton/SkeletonRenderer.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace ink::skel {

REGISTER_COMPONENT(SkeletonRenderer);
REGISTER_COMPONENT(SkeletonGhost);

namespace {

// Unit vector for an angle in degrees, with 0 along +x and 90 along +y.
Vector2 Dir(float deg) { return {std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)}; }

// Bone indices resolved once per skeleton data by name.
struct Roles {
  const SkeletonData* data = nullptr;
  int root = -1, hip = -1, chest = -1, head = -1;
  int uarm[2] = {-1, -1}, farm[2] = {-1, -1}, thigh[2] = {-1, -1}, shin[2] = {-1, -1};  // [0] back, [1] front
};

// Keeps the lookup for one skeleton per thread, so that the string searches are not repeated for
// every limb. The reference points at that single slot, and a call with another skeleton
// overwrites it. Bones that are not found stay -1, which callers must test for.
const Roles& RolesFor(const SkeletonData& d) {
  thread_local Roles r;
  if (r.data == &d) return r;
  r.data = &d;
  r.root = d.FindBone("root");
  r.hip = d.FindBone("hip");
  r.chest = d.FindBone("chest");
  r.head = d.FindBone("head");
  const char* sides[2] = {"_b", "_f"};
  for (int s = 0; s < 2; ++s) {
    r.uarm[s] = d.FindBone(std::string("uarm") + sides[s]);
    r.farm[s] = d.FindBone(std::string("farm") + sides[s]);
    r.thigh[s] = d.FindBone(std::string("thigh") + sides[s]);
    r.shin[s] = d.FindBone(std::string("shin") + sides[s]);
  }
  return r;
}

Color Mul(Color c, float a) { return c.WithAlpha(c.a * a); }

// A foot points along its shin's normal in the air and lies flat when planted.
Vector2 FootDir(const BoneFrame& shin) {
  // A shin hanging straight down has angle -90, so adding 90 points the free foot along +x, the
  // way the figure faces.
  Vector2 free = Dir(shin.angle + 90);
  // Grows from 0 to 1 as the ankle sinks from 0.2 to the ground: a height of 0.05 gives 0.75, and
  // anything below 0 counts as fully planted.
  float planted = math::Clamp01(1.0f - shin.tip.y / 0.2f);
  Vector2 d = Vector2::Lerp(free, Vector2{1, 0}, planted);
  return d.Normalized();
}

// Lives for one draw call and keeps references to the canvas, skeleton and style, which must
// outlive it. Outlines are built in fixed member arrays, so the shapes need no heap memory.
class Painter {
 public:
  Painter(gfx::Canvas& c, const Skeleton& s, const DrawStyle& st) : c_(c), s_(s), skin_(s.skin()), st_(st) {
    static const SkinData kPlain;
    // Falling back to a default skin lets the drawing methods use skin_ without a null check.
    if (!skin_) skin_ = &kPlain;
    body_ = Mul(skin_->body * st.tint, st.alpha);
    rim_ = Mul(skin_->rim * st.tint, st.alpha * math::Clamp01(skin_->rimBrightness));
    rimW_ = skin_->rimWidth;
    // Shifts the rim up and toward the back, so the light shows along one edge of each shape.
    rimOff_ = Vector2{-0.55f, 0.83f} * (rimW_ * 0.7f);
    // The far limbs take a tenth of the rim colour and a weaker rim, which sets them apart from
    // the near ones where they overlap.
    backBody_ = Color::Lerp(body_, Mul(skin_->rim, st.alpha), 0.10f);
    backRim_ = Mul(rim_, 0.55f);
  }

  void Draw();

 private:
  // Does no range check, so test the index with Has first.
  const BoneFrame& F(int b) const { return s_.frames()[static_cast<size_t>(b)]; }
  bool Has(int b) const { return b >= 0 && b < static_cast<int>(s_.frames().size()); }

  // Strokes and discs of one group (a limb) draw all rims first, then all ink, so
  // the rim light only shows on the group's outer edge, not across its joints.
  struct Shape { Vector2 a, b; float wa, wb; Color body, rim; bool disc; };
  void Begin() { grouping_ = true; ng_ = 0; }
  // Pass 0 draws the rims of the whole group and pass 1 the ink over them. Drawing shape by shape
  // would leave the shin's rim lying across the thigh's ink at the knee.
  void End() {
    grouping_ = false;
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < ng_; ++i) Emit(grp_[static_cast<size_t>(i)], pass);
    ng_ = 0;
  }
  void Emit(const Shape& s, int pass) {
    if (pass == 0) {
      if (s.rim.a <= 0) return;
      if (s.disc) c_.FillCircle(s.a + rimOff_, s.wa + rimW_ * 0.3f, s.rim);
      else c_.TaperedLine(s.a + rimOff_, s.b + rimOff_, s.wa + rimW_ * 0.6f, s.wb + rimW_ * 0.6f, s.rim, s.rim);
    } else if (s.disc) {
      c_.FillCircle(s.a, s.wa, s.body);
    } else {
      c_.TaperedLine(s.a, s.b, s.wa, s.wb, s.body, s.body);
    }
  }
  // Inside a group the shape is only stored. Outside one, or when all 24 slots are taken, it is
  // drawn at once with its own rim. A limb stores at most 6 shapes and the torso 3, so both fit.
  void Add(const Shape& s) {
    if (grouping_ && ng_ < static_cast<int>(grp_.size())) { grp_[static_cast<size_t>(ng_++)] = s; return; }
    Emit(s, 0);
    Emit(s, 1);
  }
  void Stroke(Vector2 a, Vector2 b, float wa, float wb, Color body, Color rim) { Add({a, b, wa, wb, body, rim, false}); }
  void Disc(Vector2 p, float r, Color body, Color rim) { Add({p, p, r, r, body, rim, true}); }
  // Takes at most 64 points, the size of tmp_, which holds the shifted rim copy. The input may lie
  // in pts_ but not in tmp_.
  void Poly(std::span<const Vector2> pts, Color body, Color rim) {
    if (rim.a > 0) {
      for (size_t i = 0; i < pts.size(); ++i) tmp_[i] = pts[i] + rimOff_ * 1.4f;
      c_.FillPolygon(std::span<const Vector2>(tmp_.data(), pts.size()), rim);
    }
    c_.FillPolygon(pts, body);
  }
  // Restores the previous blend mode, so shapes drawn afterwards are not affected by the additive
  // pass.
  void Glow(Vector2 p, float r, Color col, float strength) {
    gfx::Blend old = c_.blend();
    c_.SetBlend(gfx::Blend::Additive);
    c_.FillRadialGradient(p, r, Mul(col, strength * st_.alpha), col.WithAlpha(0));
    c_.SetBlend(old);
  }
  Color PartColor(const SkinPart& p) const { return Mul(p.color * st_.tint, st_.alpha); }

  void Limb(int side);
  void LimbParts(int side);
  void Torso();
  void Head();
  void HairBehind(const SkinPart& p, Vector2 c, float r, float up);
  void HairFront(const SkinPart& p, Vector2 c, float r, float up);
  void ChainPart(const SkinPart& p, int partIndex);
  void Spikes(Vector2 c, float r, float up, int n, float from, float to, float len, float sweep, float base, Color col,
              float jitter);

  gfx::Canvas& c_;
  const Skeleton& s_;
  const SkinData* skin_;
  const DrawStyle& st_;
  Color body_, rim_, backBody_, backRim_;
  float rimW_;
  Vector2 rimOff_;
  std::array<Vector2, 64> pts_{};
  std::array<Vector2, 64> tmp_{};
  std::array<Shape, 24> grp_{};
  int ng_ = 0;
  bool grouping_ = false;
};

// Fans triangles around the head circle. Angles count from up toward the back: the figure faces
// +x, so with up at 90 degrees a positive phi turns toward -x.
void Painter::Spikes(Vector2 c, float r, float up, int n, float from, float to, float len, float sweep, float base,
                     Color col, float jitter) {
  n = std::clamp(n, 1, 14);
  for (int i = 0; i < n; ++i) {
    // Spreads the spikes evenly: 5 spikes from -20 to 125 degrees stand at -20, 16.25, 52.5, 88.75
    // and 125. A single spike takes the middle, which also avoids dividing by zero.
    float u = n == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(n - 1);
    float phi = from + (to - from) * u;  // degrees from "up" toward the back
    // Spikes grow from 70% to 100% of the length toward the back. The sine depends on the index
    // alone, so the uneven look stays the same from frame to frame.
    float l = len * (0.7f + 0.3f * u + jitter * std::sin(static_cast<float>(i) * 2.3f + 0.7f));
    float hw = base * 0.5f;
    // The base corners sit just inside the head circle, so the head disc drawn later hides the
    // roots and leaves no gap.
    Vector2 a = c + Dir(up + phi - hw) * (r * 0.92f);
    Vector2 b = c + Dir(up + phi + hw) * (r * 0.92f);
    Vector2 tip = c + Dir(up + phi + sweep) * (r + l);
    Vector2 tri[3] = {a, tip, b};
    Poly(tri, col, rim_);
  }
}

// Head calls this for every part of the skin before it draws the head disc, so types without a
// branch here simply draw nothing. Within a Spikes call the two numbers after the count are the
// arc in degrees, and p.angle adds to the style's own lean.
void Painter::HairBehind(const SkinPart& p, Vector2 c, float r, float up) {
  Color col = PartColor(p);
  const std::string& t = p.type;
  if (t == "spikes") Spikes(c, r, up, p.count, -20, 125, p.length, p.angle + 25, 48, col, 0.12f);
  else if (t == "tall_spikes") Spikes(c, r, up, p.count, -25, 70, p.length, p.angle + 8, 40, col, 0.18f);
  else if (t == "swept") Spikes(c, r, up, p.count, 30, 150, p.length, p.angle + 45, 46, col, 0.1f);
  else if (t == "mane") Spikes(c, r, up, p.count, -10, 210, p.length, p.angle + 30, 44, col, 0.3f);
  else if (t == "crest") Spikes(c, r, up, p.count, -15, 95, p.length, p.angle + 22, 26, col, 0.05f);
  else if (t == "top_knot") {
    // Only the knot itself goes behind the head; HairFront adds the strand that joins it to the
    // head.
    Vector2 k = c + Dir(up + 25) * (r + p.length * 0.5f);
    Disc(k, p.width, col, rim_);
  } else if (t == "horns") {
    for (int s = 0; s < 2; ++s) {
      float phi = s ? 35.f : -15.f;
      Vector2 a = c + Dir(up + phi - 14) * (r * 0.9f), b = c + Dir(up + phi + 14) * (r * 0.9f);
      Vector2 mid = c + Dir(up + phi - 10) * (r + p.length * 0.6f);
      Vector2 tip = c + Dir(up + phi - 35 + p.angle) * (r + p.length);
      Vector2 q[4] = {a, mid, tip, b};
      Poly(q, col, rim_);
    }
  } else if (t == "crown") {
    // Uses at least three points, with no lean and no jitter, so the crown looks regular.
    Spikes(c, r * 1.02f, up, std::max(3, p.count), -35, 35, p.length, 0, 22, col, 0);
  } else if (t == "hood") {
    // 21 points, 12.5 degrees apart, run from up - 70 to up + 180; the extra point makes 22, well
    // within pts_.
    int n = 0;
    for (int i = 0; i <= 20; ++i) {
      float ang = up - 70 + 250.f * static_cast<float>(i) / 20.f;
      pts_[static_cast<size_t>(n++)] = c + Dir(ang) * (r * 1.32f);
    }
    pts_[static_cast<size_t>(n++)] = c + Dir(up + 150) * (r * 1.3f + p.length);  // the point at the back
    Poly(std::span<const Vector2>(pts_.data(), static_cast<size_t>(n)), col, rim_);
  }
}

// Runs after the head disc, so these shapes cover the head. It leaves out the types that lie
// wholly behind it.
void Painter::HairFront(const SkinPart& p, Vector2 c, float r, float up) {
  Color col = PartColor(p);
  const std::string& t = p.type;
  if (t == "crop") {
    int n = 0;
    for (int i = 0; i <= 16; ++i) {
      float ang = up - 55 + 205.f * static_cast<float>(i) / 16.f;
      pts_[static_cast<size_t>(n++)] = c + Dir(ang) * (r * 1.1f + p.length * 0.3f);
    }
    // Walks the inner arc in the opposite direction, so that the 34 points form one closed band
    // instead of crossing over.
    for (int i = 16; i >= 0; --i) {
      float ang = up - 55 + 205.f * static_cast<float>(i) / 16.f;
      // Raising the inner arc by 0.35 of the radius keeps the band high on the head and the face
      // free.
      pts_[static_cast<size_t>(n++)] = c + Dir(ang) * (r * 0.55f) + Dir(up) * (r * 0.35f);
    }
    Poly(std::span<const Vector2>(pts_.data(), static_cast<size_t>(n)), col, Color::Clear());
  } else if (t == "bald") {
    Glow(c + Dir(up + 40) * (r * 0.45f), r * 0.45f, skin_->rim, 0.5f);
  } else if (t == "hood") {
    // The hood's rim in front of the face.
    c_.FillPie(c + Dir(up - 90) * (r * 0.05f), r * 1.12f, up - 40, 60, col);
  } else if (t == "top_knot") {
    c_.Line(c + Dir(up + 25) * (r * 0.95f), c + Dir(up + 25) * (r + p.length * 0.25f), p.width * 0.8f,
            PartColor(p), true);
  }
}

// Chains are matched by the part's index in the skin's list, so the caller must pass that index
// and not a count of its own. The loop goes on after a match because a part can own more than one
// chain. Chains need at least two points, since the spacing divides by n - 1.
void Painter::ChainPart(const SkinPart& p, int partIndex) {
  Color col = PartColor(p);
  bool cape = p.type == "cape", tailBeast = p.type == "tail_beast";
  for (const Chain& ch : s_.chains()) {
    if (ch.part != partIndex) continue;
    int n = ch.points;
    if (cape) {
      // A cape is one tapered sheet: left edge out, right edge back.
      for (int k = 0; k < n; ++k) {
        // Neighbours are clamped at both ends, so the first and last points take their direction
        // from the one segment they have.
        Vector2 a = ch.p[static_cast<size_t>(std::max(k - 1, 0))], b = ch.p[static_cast<size_t>(std::min(k + 1, n - 1))];
        Vector2 d = (b - a).Normalized(), nrm{-d.y, d.x};
        float u = static_cast<float>(k) / static_cast<float>(n - 1);
        float w = p.width * (0.35f + 0.65f * u) * 0.5f;
        pts_[static_cast<size_t>(k)] = ch.p[static_cast<size_t>(k)] + nrm * w;
        // The second edge fills the array from the end, which yields one continuous outline: with
        // 6 points, point 0 goes to slots 0 and 11 and point 5 to slots 5 and 6. The outline takes
        // 2n slots of pts_.
        pts_[static_cast<size_t>(2 * n - 1 - k)] = ch.p[static_cast<size_t>(k)] - nrm * w;
      }
      Poly(std::span<const Vector2>(pts_.data(), static_cast<size_t>(2 * n)), col, Mul(rim_, 0.7f));
    }
    for (int k = 0; !cape && k + 1 < n; ++k) {
      float u0 = static_cast<float>(k) / static_cast<float>(n - 1), u1 = static_cast<float>(k + 1) / static_cast<float>(n - 1);
      float w0 = p.width * (cape ? 0.8f + 0.7f * u0 : 1.0f - 0.65f * u0);
      float w1 = p.width * (cape ? 0.8f + 0.7f * u1 : 1.0f - 0.65f * u1);
      // A beast tail narrows to 20% of its width at the end, where other strands keep 35%.
      if (tailBeast) { w0 = p.width * (1 - 0.8f * u0); w1 = p.width * (1 - 0.8f * u1); }
      Stroke(ch.p[static_cast<size_t>(k)], ch.p[static_cast<size_t>(k + 1)], w0, w1, col, cape ? Mul(rim_, 0.6f) : rim_);
    }
    if (cape && p.count > 0) {  // torn hem: teeth at the end
      // For a cape, count acts as a switch here: any value above 0 gives three teeth, the middle
      // one longest.
      Vector2 end = ch.p[static_cast<size_t>(n - 1)], prev = ch.p[static_cast<size_t>(n - 2)];
      Vector2 d = (end - prev).Normalized(), nrm{-d.y, d.x};
      float w = p.width * 1.5f;
      for (int t = 0; t < 3; ++t) {
        Vector2 base = end + nrm * (w * (static_cast<float>(t) - 1.0f) * 0.33f);
        Vector2 tri[3] = {base - nrm * (w * 0.17f), base + d * (w * 0.45f * (t == 1 ? 1.3f : 0.9f)), base + nrm * (w * 0.17f)};
        c_.FillPolygon(tri, col);
      }
    }
  }
}

// Draws one leg and one arm as a single group; side 0 is the back and 1 the front. A limb that
// lacks either of its two bones is left out whole, so no loose half appears.
void Painter::Limb(int side) {
  const Roles& r = RolesFor(s_.data());
  Color body = side ? body_ : backBody_, rim = side ? rim_ : backRim_;
  float lw = skin_->limbWidth, taper = skin_->taper;
  Begin();
  if (Has(r.thigh[side]) && Has(r.shin[side])) {
    const BoneFrame &t = F(r.thigh[side]), &s = F(r.shin[side]);
    Stroke(t.origin, t.tip, lw * 1.18f, lw * 0.98f, body, rim);
    // Starts at the width the thigh ended with, so the knee shows no step. With a taper of 0.7 the
    // ankle is 0.83 of the limb width.
    Stroke(s.origin, s.tip, lw * 0.98f, lw * (0.55f + 0.4f * taper), body, rim);
    Vector2 foot = s.tip + FootDir(s) * 0.17f;
    Stroke(s.tip, foot, lw * 0.8f, lw * 0.55f, body, rim);
  }
  if (Has(r.uarm[side]) && Has(r.farm[side])) {
    const BoneFrame &u = F(r.uarm[side]), &f = F(r.farm[side]);
    Stroke(u.origin, u.tip, lw * 1.02f, lw * 0.88f, body, rim);
    Stroke(f.origin, f.tip, lw * 0.88f, lw * (0.5f + 0.35f * taper), body, rim);
    Disc(f.tip, skin_->handRadius, body, rim);
  }
  End();
}

// Must follow Limb for the same side, since these pieces cover the ink just drawn. No group is
// open here, so each stroke draws its rim immediately before its own ink.
void Painter::LimbParts(int side) {
  const Roles& r = RolesFor(s_.data());
  float lw = skin_->limbWidth;
  for (const SkinPart& p : skin_->parts) {
    Color col = PartColor(p);
    // Pieces on the far side are mixed 35% toward the ink, so they recede along with their limb.
    if (!side) col = Color::Lerp(col, body_, 0.35f);
    if (p.type == "gloves" && Has(r.farm[side])) {
      const BoneFrame& f = F(r.farm[side]);
      Stroke(Vector2::Lerp(f.origin, f.tip, 0.72f), f.tip, lw * 1.05f, lw * 1.15f, col, side ? rim_ : backRim_);
      Disc(f.tip, skin_->handRadius * (1.0f + p.width * 4), col, side ? rim_ : backRim_);
    } else if (p.type == "wraps" && Has(r.farm[side])) {
      const BoneFrame& f = F(r.farm[side]);
      for (int k = 0; k < std::clamp(p.count, 1, 4); ++k) {
        // Wraps sit at 0.55, 0.67, 0.79 and 0.91 along the forearm; the limit of 4 keeps them on
        // the bone.
        float u = 0.55f + 0.12f * static_cast<float>(k);
        Vector2 m = Vector2::Lerp(f.origin, f.tip, u), n = Dir(f.angle + 90) * (lw * 0.6f);
        c_.Line(m - n + Dir(f.angle) * 0.015f, m + n - Dir(f.angle) * 0.015f, p.width, col, true);
      }
    } else if (p.type == "claws" && Has(r.farm[side])) {
      const BoneFrame& f = F(r.farm[side]);
      // Three claws side by side, fanned 12 degrees apart around the forearm's direction.
      for (int k = -1; k <= 1; ++k) {
        Vector2 base = f.tip + Dir(f.angle + 90) * (0.03f * static_cast<float>(k));
        Vector2 tip = base + Dir(f.angle + 12.f * static_cast<float>(k)) * p.length;
        c_.TaperedLine(base, tip, p.width, 0.005f, col, col, true);
      }
    } else if (p.type == "boots" && Has(r.shin[side])) {
      const BoneFrame& s = F(r.shin[side]);
      // For boots, length is a share of the shin: 0.5 starts them halfway down and 1 at the knee.
      Vector2 top = Vector2::Lerp(s.origin, s.tip, 1.0f - p.length);
      Stroke(top, s.tip, lw * (1.25f + p.width * 3), lw * (1.2f + p.width * 3), col, side ? rim_ : backRim_);
      // Slightly longer and wider than the bare foot from Limb (0.2 against 0.17), so the boot
      // covers it.
      Stroke(s.tip, s.tip + FootDir(s) * 0.2f, lw * 1.2f, lw * 0.9f, col, side ? rim_ : backRim_);
    } else if (p.type == "shoulder_pads" && Has(r.uarm[side])) {
      const BoneFrame& u = F(r.uarm[side]);
      float rad = p.width;
      Vector2 c = u.origin + Dir(u.angle) * (rad * 0.25f);
      Disc(c, rad, col, side ? rim_ : backRim_);
      if (p.count > 0)  // spiked pads
        for (int k = 0; k < std::min(p.count, 3); ++k) {
          // Spikes stand at 150, 180 and 210 degrees from the upper arm's direction, so they point
          // away from the elbow.
          float a = u.angle + 150 + 30.f * static_cast<float>(k);
          Vector2 tri[3] = {c + Dir(a - 15) * rad * 0.9f, c + Dir(a) * (rad + p.length), c + Dir(a + 15) * rad * 0.9f};
          Poly(tri, col, Color::Clear());
        }
    }
  }
}

// Hip and chest are both required. The neck is added only when there is a head bone, and shares
// the group so that no rim line cuts across its base.
void Painter::Torso() {
  const Roles& r = RolesFor(s_.data());
  if (!Has(r.hip) || !Has(r.chest)) return;
  const BoneFrame &h = F(r.hip), &c = F(r.chest);
  float tw = skin_->torsoWidth;
  Begin();
  Stroke(h.origin, c.origin, tw * 0.78f, tw * 0.82f, body_, rim_);
  Stroke(c.origin, c.tip, tw * 0.82f, tw, body_, rim_);
  if (Has(r.head)) {
    const BoneFrame& hd = F(r.head);
    Stroke(c.tip, hd.origin + Dir(hd.angle) * 0.05f, tw * 0.45f, tw * 0.4f, body_, rim_);
  }
  End();
}

void Painter::Head() {
  const Roles& r = RolesFor(s_.data());
  if (!Has(r.head)) return;
  const BoneFrame& hd = F(r.head);
  float rad = skin_->headRadius * skin_->proportionHead;
  // The disc rests on the head bone's origin with a gap of 0.02. CapturePose repeats this formula
  // for the ghosts, so change both together.
  Vector2 c = hd.origin + Dir(hd.angle) * (rad + 0.02f);
  float up = hd.angle;
  // All back hair is drawn before the disc, whatever its place in the list, so the head covers the
  // roots.
  for (const SkinPart& p : skin_->parts) HairBehind(p, c, rad, up);
  Disc(c, rad, body_, rim_);
  for (const SkinPart& p : skin_->parts) {
    HairFront(p, c, rad, up);
    if (p.type == "mask") {
      Vector2 m = c + Dir(up - 90) * (rad * 0.25f) - Dir(up) * (rad * 0.35f);
      c_.FillPie(c, rad * 1.04f, up - 150, 105, PartColor(p));
      (void)m;
    } else if (p.type == "headband") {
      Vector2 a = c + Dir(up - 75) * (rad * 1.02f), b = c + Dir(up + 100) * (rad * 1.02f);
      c_.Line(a, b, p.width, PartColor(p), true);
    } else if (p.type == "eyes") {
      // up - 90 is the way the face looks, so this places the eye well forward of the centre and
      // slightly above it.
      Vector2 e = c + Dir(up - 90) * (rad * 0.55f) + Dir(up) * (rad * 0.08f);
      Vector2 d = Dir(up - 90 + p.angle);
      Color ec = PartColor(p);
      Glow(e, rad * 0.55f, ec, 0.35f);
      c_.TaperedLine(e - d * (rad * 0.16f), e + d * (rad * 0.2f), p.width, p.width * 0.55f, ec, ec, true);
    }
  }
}

// Paints from back to front: aura, wings and trailing ends, far limbs, torso, clothing, head, near
// limbs, then light effects. Moving a step changes what covers what. Motion comes from the
// skeleton's own time and no random state, so the same pose and time give the same picture.
void Painter::Draw() {
  const Roles& r = RolesFor(s_.data());
  const auto& parts = skin_->parts;
  Vector2 chest = Has(r.chest) ? F(r.chest).origin : Vector2{0, 1.3f};
  if (st_.drawAura && skin_->aura > 0) {
    float a = skin_->aura;
    // Varies between 0.7 and 1.0.
    float flick = 0.85f + 0.15f * std::sin(s_.time() * 13.0f);
    Glow(chest + Vector2{0, 0.15f}, 1.1f + 0.5f * a, skin_->signature, 0.22f * a * flick);
  }
  // Behind the body: wings, capes and every trailing end.
  for (size_t i = 0; i < parts.size(); ++i) {
    const SkinPart& p = parts[i];
    if (p.type == "wings" && Has(r.chest)) {
      // Two long, thin membranes from between the shoulders, sweeping up and back.
      const BoneFrame& c = F(r.chest);
      Vector2 base = Vector2::Lerp(c.origin, c.tip, 0.85f);
      Color col = PartColor(p);
      gfx::Blend old = c_.blend();
      if (p.glow) c_.SetBlend(gfx::Blend::Additive);
      for (int w = 0; w < 2; ++w) {
        // Swings 10 degrees either way; the second wing runs 0.8 radians ahead in phase, so the
        // pair does not move as one.
        float flap = 10.0f * std::sin(s_.time() * 5.0f + static_cast<float>(w) * 0.8f);
        float ang = c.angle + 40.0f + (w ? 38.0f : 0.0f) + flap;  // up and back from the spine
        Vector2 d = Dir(ang), n = Dir(ang + 90);
        float len = p.length * (w ? 0.8f : 1.0f);
        // Goes out to the tip along one side and returns along the other, so the six points
        // enclose a thin blade.
        Vector2 q[6] = {base,
                        base + d * (len * 0.35f) + n * (len * 0.16f),
                        base + d * (len * 0.8f) + n * (len * 0.14f),
                        base + d * len,
                        base + d * (len * 0.7f) - n * (len * 0.1f),
                        base + d * (len * 0.3f) - n * (len * 0.08f)};
        c_.FillPolygon(q, Mul(col, w ? 0.22f : 0.32f));
        Vector2 vein[3] = {base, base + d * (len * 0.55f) + n * (len * 0.04f), base + d * len};
        c_.Polyline(vein, 0.02f, Mul(col, 0.7f));
      }
      c_.SetBlend(old);
    } else if (ChainCountFor(p.type) > 0 && p.type != "belt") {
      // The belt is left out of this branch because its loose ends belong in front of the torso;
      // the loop after Torso draws them.
      ChainPart(p, static_cast<int>(i));
    }
  }
  Limb(0);
  LimbParts(0);
  Torso();
  // These pieces lie over the torso but under the head and the near arm, which are drawn
  // afterwards.
  for (size_t i = 0; i < parts.size(); ++i) {
    const SkinPart& p = parts[i];
    if (p.type == "robe" && Has(r.hip)) {
      const BoneFrame& h = F(r.hip);
      Vector2 a = h.origin + Dir(h.angle - 90) * (skin_->torsoWidth * 0.5f) + Dir(h.angle) * 0.2f;
      Vector2 b = h.origin - Dir(h.angle - 90) * (skin_->torsoWidth * 0.5f) + Dir(h.angle) * 0.2f;
      Vector2 kneeF = Has(r.thigh[1]) ? F(r.thigh[1]).tip : h.origin;
      Vector2 kneeB = Has(r.thigh[0]) ? F(r.thigh[0]).tip : h.origin;
      // Extends the line from hip to knee: a length of 0.5 puts the hem at 1.5 times that
      // distance, so the robe follows the stride. A missing thigh falls back to the hip itself.
      Vector2 hemF = Vector2::Lerp(h.origin, kneeF, 1.0f + p.length) + Vector2{0.1f, 0};
      Vector2 hemB = Vector2::Lerp(h.origin, kneeB, 1.0f + p.length) - Vector2{0.1f, 0};
      Vector2 q[4] = {a, hemF, hemB, b};
      Poly(q, PartColor(p), rim_);
    } else if (p.type == "belt" || p.type == "sash") {
      if (p.type == "belt") ChainPart(p, static_cast<int>(i));
      if (Has(r.hip)) {
        const BoneFrame& h = F(r.hip);
        Vector2 m = h.origin + Dir(h.angle) * 0.06f, n = Dir(h.angle - 90) * (skin_->torsoWidth * 0.5f);
        c_.Line(m - n, m + n, p.type == "belt" ? std::max(p.width, 0.06f) : 0.06f, PartColor(p), true);
      }
    } else if (p.type == "scarf" && Has(r.chest)) {
      const BoneFrame& c = F(r.chest);
      c_.FillCircle(c.tip + Dir(c.angle) * 0.02f, skin_->torsoWidth * 0.42f, PartColor(p));
    }
  }
  Head();
  Limb(1);
  LimbParts(1);
  // Light: halo ring and crackling sparks.
  for (const SkinPart& p : parts) {
    if (p.type == "halo" && Has(r.head)) {
      const BoneFrame& hd = F(r.head);
      Vector2 c = hd.origin + Dir(hd.angle) * (skin_->headRadius * 2 + 0.14f + p.offset.y) + Dir(hd.angle + 90) * 0.04f;
      // Squashing y to 0.32 makes the circle look like a ring seen at a slant. Subtracting 90
      // gives no rotation for an upright head, and otherwise the ring tilts along with it.
      Affine2D m = Affine2D::TRS({c.x, c.y, 0}, hd.angle - 90, {1, 0.32f, 1});
      c_.PushTransform(m);
      gfx::Blend old = c_.blend();
      c_.SetBlend(gfx::Blend::Additive);
      c_.StrokeCircle({0, 0}, p.length, p.width * 2.2f, Mul(PartColor(p), 0.35f));
      c_.StrokeCircle({0, 0}, p.length, p.width, PartColor(p));
      c_.SetBlend(old);
      c_.PopTransform();
    } else if (p.type == "sparks") {
      gfx::Blend old = c_.blend();
      c_.SetBlend(gfx::Blend::Additive);
      int n = std::clamp(p.count, 1, 12);
      float t = s_.time();
      for (int k = 0; k < n; ++k) {
        float ph = static_cast<float>(k) * 2.39996f;
        // The index shifts each spark's phase and picks one of three rates (1.6, 1.9 or 2.2 cycles
        // per unit of time), so the sparks do not blink together.
        float cyc = std::fmod(t * (1.6f + 0.3f * static_cast<float>(k % 3)) + ph, 1.0f);
        if (cyc > 0.45f) continue;  // each spark flickers on part of its cycle
        Vector2 c = chest + Vector2{std::cos(ph * 3.1f) * p.length, std::sin(ph * 1.7f) * p.length * 1.3f + 0.1f};
        Vector2 d = Dir(ph * 57.0f + t * 90.0f) * (p.width * 2.5f);
        // The two inner points are pushed to opposite sides of the line, which gives the zigzag.
        Vector2 zig[4] = {c - d, c - d * 0.2f + Vector2{-d.y, d.x} * 0.4f, c + d * 0.2f - Vector2{-d.y, d.x} * 0.4f, c + d};
        c_.Polyline(zig, p.width * 0.5f, PartColor(p));
      }
      c_.SetBlend(old);
    }
  }
}

}  // namespace

// Scales about the skeleton's origin, where the feet stand, so a larger figure still touches the
// ground. Bone frames stay unscaled, and code that reads them for drawing must apply FigureScale
// itself.
void DrawSkeleton(gfx::Canvas& canvas, const Skeleton& skeleton, const DrawStyle& style) {
  const float k = FigureScale(skeleton);
  if (k == 1.0f) {
    Painter(canvas, skeleton, style).Draw();
    return;
  }
  canvas.PushTransform(Affine2D{k, 0, 0, k, 0, 0, 0});
  Painter(canvas, skeleton, style).Draw();
  canvas.PopTransform();
}

float FigureScale(const Skeleton& skeleton) { return skeleton.skin() ? skeleton.skin()->scale : 1.0f; }

// Reduces the current pose to world-space segments and a head circle, so a ghost needs neither the
// skeleton nor its transform later. It reads the frames as they are; the caller has to pose the
// skeleton beforehand.
void CapturePose(const Skeleton& s, const Affine2D& figureToWorld, PoseSnapshot& out) {
  const Roles& r = RolesFor(s.data());
  const SkinData* skin = s.skin();
  static const SkinData kPlain;
  if (!skin) skin = &kPlain;
  const float k = skin->scale;
  // The skin's scale is built in here because DrawSnapshot does not go through DrawSkeleton.
  const Affine2D toWorld = figureToWorld * Affine2D{k, 0, 0, k, 0, 0, 0};
  out.count = 0;
  out.age = 0;
  // Square root of the area factor, used to scale the widths. Mirroring makes the determinant
  // negative, hence the absolute value: a node scale of (-15, 15) gives -225 and so 15.
  float scale = std::sqrt(std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c));
  auto add = [&](int b, float wa, float wb, bool toTip = true) {
    // Missing bones and segments beyond the limit are skipped without notice, so a partial
    // skeleton still leaves a ghost.
    if (b < 0 || out.count >= PoseSnapshot::kMaxSegments) return;
    const BoneFrame& f = s.frames()[static_cast<size_t>(b)];
    Vector3 a = toWorld.Apply({f.origin.x, f.origin.y, 0});
    Vector3 e = toWorld.Apply({toTip ? f.tip.x : f.origin.x, toTip ? f.tip.y : f.origin.y, 0});
    out.segs[static_cast<size_t>(out.count++)] = {{a.x, a.y}, {e.x, e.y}, wa * scale, wb * scale};
  };
  float lw = skin->limbWidth;
  for (int side = 0; side < 2; ++side) {
    add(r.thigh[side], lw * 1.2f, lw);
    add(r.shin[side], lw, lw * 0.8f);
    add(r.uarm[side], lw, lw * 0.9f);
    add(r.farm[side], lw * 0.9f, lw * 0.8f);
  }
  if (r.hip >= 0 && r.chest >= 0) {
    Vector3 a = toWorld.Apply({s.frames()[static_cast<size_t>(r.hip)].origin.x, s.frames()[static_cast<size_t>(r.hip)].origin.y, 0});
    Vector3 b = toWorld.Apply({s.frames()[static_cast<size_t>(r.chest)].tip.x, s.frames()[static_cast<size_t>(r.chest)].tip.y, 0});
    if (out.count < PoseSnapshot::kMaxSegments)
      out.segs[static_cast<size_t>(out.count++)] = {{a.x, a.y}, {b.x, b.y}, skin->torsoWidth * 0.8f * scale, skin->torsoWidth * scale};
  }
  if (r.head >= 0) {
    const BoneFrame& hd = s.frames()[static_cast<size_t>(r.head)];
    float rad = skin->headRadius * skin->proportionHead;
    Vector2 c = hd.origin + Dir(hd.angle) * (rad + 0.02f);
    Vector3 w = toWorld.Apply({c.x, c.y, 0});
    out.head = {w.x, w.y};
    out.headRadius = rad * scale;
  }
}

// Expects the canvas to be in world space, since the stored points already are. A single flat
// colour is used, without rims or outfit.
void DrawSnapshot(gfx::Canvas& canvas, const PoseSnapshot& s, Color color, float alpha) {
  if (alpha <= 0) return;
  Color c = color.WithAlpha(color.a * alpha);
  for (int i = 0; i < s.count; ++i) {
    const auto& g = s.segs[static_cast<size_t>(i)];
    canvas.TaperedLine(g.a, g.b, g.wa, g.wb, c, c, true);
  }
  if (s.headRadius > 0) canvas.FillCircle(s.head, s.headRadius, c);
}

namespace {
// The figure to draw: on this node, else on the parent, else on a sibling (a
// fighter's "GHOST" node next to its "SPRITE").
SkeletonAnimation* FindFigure(Component& c) {
  // Nearest match wins: this node, then the parent, then the first sibling subtree that has one.
  // Without a parent the search ends at this node.
  if (auto* a = c.GetComponent<SkeletonAnimation>()) return a;
  Transform* p = c.transform()->parent();
  if (!p) return nullptr;
  if (auto* a = p->gameObject()->GetComponent<SkeletonAnimation>()) return a;
  for (Transform* sib : p->children())
    if (auto* a = sib->gameObject()->GetComponentInChildren<SkeletonAnimation>(true)) return a;
  return nullptr;
}
}  // namespace

void SkeletonRenderer::Awake() { anim_ = FindFigure(*this); }

void SkeletonRenderer::Draw(gfx::Canvas& canvas) {
  // The search in Awake may have come too early, so it is repeated until a figure turns up.
  if (!anim_) anim_ = FindFigure(*this);
  if (!anim_ || !anim_->skeleton()) return;
  // The figure's own transform is used, because this component may sit on a different node.
  canvas.PushTransform(anim_->transform()->LocalToWorld());
  DrawSkeleton(canvas, *anim_->skeleton(), style);
  canvas.PopTransform();
}

void SkeletonGhost::Awake() {
  anim_ = FindFigure(*this);
  // A sorting order of 0 is taken to mean unset.
  if (sortingOrder == 0) sortingOrder = -1;  // behind the figure by default
}

void SkeletonGhost::LateUpdate() {
  if (!anim_) anim_ = FindFigure(*this);  // the figure may be added after this node woke
  Step(engine().time().deltaTime);
}


// Ages the stored ghosts, then records a new one when it is due. With no time passing it returns
// at once, so during a freeze ghosts neither fade nor pile up.
void SkeletonGhost::Step(float dt) {
  if (dt <= 0) return;
  // Age and drop faded ghosts (kept in recording order, oldest first).
  int w = 0;
  for (int i = 0; i < count_; ++i) {
    ghosts_[static_cast<size_t>(i)].age += dt;
    // Compacts in place: w does not run ahead of i, so no unread ghost is overwritten. With a fade
    // time of 0.25, ages 0.3 and 0.1 leave only the second, moved to slot 0.
    if (ghosts_[static_cast<size_t>(i)].age < fadeTime) ghosts_[static_cast<size_t>(w++)] = ghosts_[static_cast<size_t>(i)];
  }
  count_ = w;
  // Keeps counting while ghosting is off, so after a long enough pause the first ghost appears on
  // the step that finds it on again.
  sinceLast_ += dt;
  // The ghosting test comes first because skeleton() makes the pose, which is work to avoid while
  // no ghosts are wanted.
  if (!ghosting || !anim_ || !anim_->skeleton() || sinceLast_ < interval) return;
  // Reset to zero without carrying over the surplus, so a long frame yields one ghost and no
  // burst.
  sinceLast_ = 0;
  if (count_ == kMaxGhosts) {
    // Shifting drops the oldest ghost and frees the last slot, which the write below relies on.
    for (int i = 1; i < count_; ++i) ghosts_[static_cast<size_t>(i - 1)] = ghosts_[static_cast<size_t>(i)];
    --count_;
  }
  CapturePose(*anim_->skeleton(), anim_->transform()->LocalToWorld(), ghosts_[static_cast<size_t>(count_++)]);
}

void SkeletonGhost::Draw(gfx::Canvas& canvas) {
  if (!count_) return;
  gfx::Blend old = canvas.blend();
  canvas.SetBlend(gfx::Blend::Additive);
  for (int i = 0; i < count_; ++i) {
    const PoseSnapshot& g = ghosts_[static_cast<size_t>(i)];
    // Fades linearly: halfway through the fade time, half of startAlpha is left. The lower bound
    // keeps a zero fade time from dividing by zero.
    float a = startAlpha * (1.0f - g.age / std::max(fadeTime, 1e-3f));
    DrawSnapshot(canvas, g, color, a);
  }
  canvas.SetBlend(old);
}

}  // namespace ink::skel
