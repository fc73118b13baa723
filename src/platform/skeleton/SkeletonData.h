#pragma once
// Shared, read-only skeleton content: the bone hierarchy with its setup pose,
// the named animations (per-bone keyframes and events) and the skins.
// Loaded once per skeleton by the SkeletonLibrary and shared by every instance.
//
// Content format (see content/Animations/README.md):
//   Animations/<skeleton>/skeleton.json  {"bones": [{"name", "parent", "length", "x", "y",
//                                          "rotation", "scaleX", "scaleY", "group"}]}
//   Animations/<skeleton>/<anim>.json    {"length": s, "bones": {"<bone>": {"rotate": [[t, deg, curve?]],
//                                          "translate": [[t, x, y, curve?]], "scale": [[t, sx, sy, curve?]],
//                                          "alpha": [[t, a, curve?]]}},
//                                          "events": [{"t": s, "name": "Hit"}]}
//   Skins/<skin>.json                    colours, proportions, hair and outfit parts (SkinData)
// Keyframe values are relative to the setup pose: rotation and offset add, scale multiplies.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/resources/AssetErrors.h"
#include "platform/resources/FieldVisitor.h"

namespace ink::skel {

// Interpolation from one key to the next.
struct Curve {
  enum class Kind : uint8_t { Linear, Stepped, EaseIn, EaseOut, EaseInOut, Bezier };
  Kind kind = Kind::Linear;
  float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;  // Bezier control points, time and value in 0..1
  float Apply(float t) const;                // t in 0..1 -> eased 0..1
};

// Bone groups let a skin stretch parts of the figure without new animations.
enum class BoneGroup : uint8_t { None, Torso, Head, Arms, Legs, Count };

struct BoneData {
  std::string name;
  int parent = -1;
  float length = 0;
  Vector2 position;  // in the parent's frame (x along the parent bone)
  float rotation = 0;  // degrees, relative to the parent
  Vector2 scale{1, 1};
  BoneGroup group = BoneGroup::None;
};

struct Key1 { float t; float v; Curve c; };
struct Key2 { float t; float x, y; Curve c; };

struct BoneTimeline {
  int bone = -1;
  std::vector<Key1> rotate;
  std::vector<Key2> translate;
  std::vector<Key2> scale;
  std::vector<Key1> alpha;  // UI node animations fade nodes; fighters ignore it
};

struct EventData {
  float time = 0;
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct AnimationData {
  std::string name;
  float length = 0;
  std::vector<BoneTimeline> timelines;
  std::vector<EventData> events;  // sorted by time
  bool HasEvent(const std::string& n) const;
  const EventData* FindEvent(const std::string& n) const;
};

// A hair shape, an outfit piece or an accessory, drawn relative to a bone.
struct SkinPart {
  std::string type;   // see SkeletonRenderer for the list of types
  std::string bone;   // attach bone (default per type)
  float at = 1.0f;    // 0..1 along the bone
  Vector2 offset;     // in the bone's frame, skeleton units
  Color color = Color::White();
  float length = 0.5f;
  float width = 0.08f;
  float angle = 0;    // degrees, shape specific
  int count = 5;      // spikes, segments, teeth
  float lag = 0.5f;   // trailing ends: 0 stiff .. 1 very loose
  float droop = 0.3f; // trailing ends: how much they hang down at rest
  bool glow = false;  // additive glow pass
  void Reflect(FieldVisitor& v) {
    v("type", type)("bone", bone, FieldOpt::Optional)("at", at, FieldOpt::Optional)("offset", offset, FieldOpt::Optional)
     ("color", color, FieldOpt::Optional)("length", length, FieldOpt::Optional)("width", width, FieldOpt::Optional)
     ("angle", angle, FieldOpt::Optional)("count", count, FieldOpt::Optional)("lag", lag, FieldOpt::Optional)
     ("droop", droop, FieldOpt::Optional)("glow", glow, FieldOpt::Optional);
  }
};

struct SkinData {
  std::string name;
  std::string displayName;
  Color body = Color::FromHex(0x12121A);     // ink
  Color rim = Color::FromHex(0x3FA9FF);      // rim light
  Color signature = Color::FromHex(0x3FA9FF);  // aura, KI, beam colour
  float rimWidth = 0.035f;
  float rimBrightness = 1.0f;  // multiplies the rim alpha and its glow
  float limbWidth = 0.11f;
  float torsoWidth = 0.17f;
  float taper = 0.7f;        // end width / start width of a limb stroke
  float headRadius = 0.17f;
  float handRadius = 0.07f;
  float aura = 0;            // 0 none .. 1 strong: a soft glow behind the figure
  float proportionTorso = 1, proportionArms = 1, proportionLegs = 1, proportionHead = 1;
  float scale = 1;           // the whole figure, about its feet: body size (drawing only; 0.5 .. 2)
  // Stand-ins: this fighter's own take on an animation (its idle stance), played
  // under the original's name. A stand-in must keep the original's length and
  // events, so the fight's timing is the same whoever plays it.
  std::map<std::string, std::string> animations;
  std::vector<SkinPart> parts;  // drawn in list order around the body (see renderer)
  void Reflect(FieldVisitor& v) {
    v.AllowKey("comment");
    v("name", name, FieldOpt::Optional)("displayName", displayName, FieldOpt::Optional)
     ("body", body, FieldOpt::Optional)("rim", rim, FieldOpt::Optional)("signature", signature, FieldOpt::Optional)
     ("rimWidth", rimWidth, FieldOpt::Optional)("rimBrightness", rimBrightness, FieldOpt::Optional)
     ("limbWidth", limbWidth, FieldOpt::Optional)("torsoWidth", torsoWidth, FieldOpt::Optional)
     ("taper", taper, FieldOpt::Optional)("headRadius", headRadius, FieldOpt::Optional)
     ("handRadius", handRadius, FieldOpt::Optional)("aura", aura, FieldOpt::Optional)
     ("proportionTorso", proportionTorso, FieldOpt::Optional)("proportionArms", proportionArms, FieldOpt::Optional)
     ("proportionLegs", proportionLegs, FieldOpt::Optional)("proportionHead", proportionHead, FieldOpt::Optional)
     ("scale", scale, FieldOpt::Optional)("animations", animations, FieldOpt::Optional)
     ("parts", parts, FieldOpt::Optional);
  }
  float GroupScale(BoneGroup g) const {
    switch (g) {
      case BoneGroup::Torso: return proportionTorso;
      case BoneGroup::Head: return proportionHead;
      case BoneGroup::Arms: return proportionArms;
      case BoneGroup::Legs: return proportionLegs;
      default: return 1;
    }
  }
};

class SkeletonData {
 public:
  std::string name;
  std::vector<BoneData> bones;  // parents come before children
  std::map<std::string, AnimationData> animations;
  Json nodes;  // what each bone shows, for UI node animations ("nodes" of skeleton.json)

  int FindBone(const std::string& n) const;
  const AnimationData* FindAnimation(const std::string& n) const;

  // Parsing; every problem names the file and the field. Return false on any error.
  bool ReadBones(const Json& j, const std::string& file, AssetErrors& errors);
  bool ReadAnimation(const std::string& animName, const Json& j, const std::string& file, AssetErrors& errors);
};

bool ReadCurve(const Json& j, Curve& out);
// True when `stand_in` keeps the length and the events of `original`.
bool SameTiming(const AnimationData& original, const AnimationData& standIn);
// What a skin plays for `name`: its stand-in when it has one with the same
// timing, else the named animation (nullptr when neither exists). `problem`
// (optional) says why a stand-in was not used.
const AnimationData* ResolveAnimation(const SkeletonData& data, const SkinData* skin, const std::string& name,
                                      std::string* problem = nullptr);
// Part types the renderer draws (hair, outfit, light); a skin naming another is broken.
const std::vector<std::string>& KnownPartTypes();
const char* BoneGroupName(BoneGroup g);

}  // namespace ink::skel
