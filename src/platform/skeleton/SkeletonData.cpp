/*
 * Turns parsed JSON into a bone list and keyframed animations, and picks the animation a skin
 * plays under a given name. ReadBones has to run before ReadAnimation, because each timeline is
 * stored under a bone index looked up by name in the finished list. Both parsers add problems to
 * the caller's error list and mostly carry on with the next entry, so one pass can report several.
 * Success means that the list did not grow. An animation is stored only when it read without
 * errors, and ResolveAnimation later searches those stored entries.
 */
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>

namespace ink::skel {

namespace {
// The start point is 0, so its term drops out, and the end point is 1, which leaves s cubed alone.
// With a = 0, b = 1 and s = 0.5 this gives 0 + 0.375 + 0.125 = 0.5.
float Bez(float a, float b, float s) {  // cubic bezier from 0 to 1 with inner controls a, b
  float u = 1 - s;
  return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
}
}  // namespace

float Curve::Apply(float t) const {
  t = math::Clamp01(t);
  switch (kind) {
    case Kind::Linear: return t;
    case Kind::Stepped: return t >= 1 ? 1.f : 0.f;
    case Kind::EaseIn: return t * t;
    case Kind::EaseOut: return 1 - (1 - t) * (1 - t);
    case Kind::EaseInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Kind::Bezier: {
      // Solve x(s) = t by bisection: monotone for control x in 0..1, and never diverges.
      float lo = 0, hi = 1, s = t;
      // 24 halvings narrow s to about 6e-8, close to what a float can resolve in this range, at a
      // fixed cost.
      for (int i = 0; i < 24; ++i) {
        s = (lo + hi) * 0.5f;
        if (Bez(cx1, cx2, s) < t) lo = s; else hi = s;
      }
      return Bez(cy1, cy2, s);
    }
  }
  return t;
}

// On false, out is left untouched, because each check comes before the first write.
bool ReadCurve(const Json& j, Curve& out) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s == "linear") out.kind = Curve::Kind::Linear;
    else if (s == "stepped") out.kind = Curve::Kind::Stepped;
    else if (s == "ease_in") out.kind = Curve::Kind::EaseIn;
    else if (s == "ease_out") out.kind = Curve::Kind::EaseOut;
    else if (s == "ease_in_out") out.kind = Curve::Kind::EaseInOut;
    else return false;
    return true;
  }
  if (j.is_array() && j.size() == 4 && std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); })) {
    out.kind = Curve::Kind::Bezier;
    // The two time controls are clamped because the bisection in Apply needs x(s) to be monotone.
    // The value controls are not, so a curve may overshoot its end key, for example with cy2 =
    // 1.5.
    out.cx1 = math::Clamp01(j[0].get<float>());
    out.cy1 = j[1].get<float>();
    out.cx2 = math::Clamp01(j[2].get<float>());
    out.cy2 = j[3].get<float>();
    return true;
  }
  return false;
}

// SkeletonLibrary::Skin rejects a part whose type is not listed here, so a type added to the
// renderer's string comparisons must be added to this list too.
const std::vector<std::string>& KnownPartTypes() {
  static const std::vector<std::string> k = {
      "spikes", "tall_spikes", "swept", "crest", "mane", "crop", "hood", "top_knot", "bald", "horns", "crown",
      "tail", "twin_tails", "scarf", "headband", "belt", "sash", "coat_tail", "cape", "robe", "gloves", "wraps",
      "boots", "shoulder_pads", "mask", "claws", "wings", "tail_beast", "eyes", "halo", "sparks"};
  return k;
}

// ReadBones parses group names by comparing against these results, so a new group needs its own
// case; otherwise it would share "none" with BoneGroup::None.
const char* BoneGroupName(BoneGroup g) {
  switch (g) {
    case BoneGroup::Torso: return "torso";
    case BoneGroup::Head: return "head";
    case BoneGroup::Arms: return "arms";
    case BoneGroup::Legs: return "legs";
    default: return "none";
  }
}

bool AnimationData::HasEvent(const std::string& n) const { return FindEvent(n) != nullptr; }

// Events are sorted by time, so with repeated names this returns the earliest one.
const EventData* AnimationData::FindEvent(const std::string& n) const {
  for (auto& e : events)
    if (e.name == n) return &e;
  return nullptr;
}

// During ReadBones this sees only the bones appended so far, which is how the parent-before-child
// order is enforced.
int SkeletonData::FindBone(const std::string& n) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == n) return static_cast<int>(i);
  return -1;
}

const AnimationData* SkeletonData::FindAnimation(const std::string& n) const {
  auto it = animations.find(n);
  return it == animations.end() ? nullptr : &it->second;
}

namespace {
// A missing key quietly gives the default, while a value of the wrong type gives the default and
// an error, so the caller can go on reading.
float Num(const Json& j, const char* key, float def, const std::string& file, const std::string& at,
          AssetErrors& errors) {
  auto it = j.find(key);
  if (it == j.end()) return def;
  if (!it->is_number()) {
    errors.Add(file, at + "." + key, "expected a number");
    return def;
  }
  return it->get<float>();
}
}  // namespace

bool SkeletonData::ReadBones(const Json& j, const std::string& file, AssetErrors& errors) {
  // The list may already hold errors from other files, so only growth from this count makes the
  // call fail.
  size_t before = errors.size();
  bones.clear();
  auto list = j.find("bones");
  if (list == j.end() || !list->is_array() || list->empty()) {
    errors.Add(file, "bones", "expected a non-empty list of bones");
    return false;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& b = (*list)[i];
    std::string at = "bones[" + std::to_string(i) + "]";
    if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) {
      errors.Add(file, at, "a bone needs a \"name\"");
      continue;
    }
    BoneData bd;
    bd.name = b["name"].get<std::string>();
    if (FindBone(bd.name) >= 0) errors.Add(file, at + ".name", "duplicate bone \"" + bd.name + "\"");
    if (auto p = b.find("parent"); p != b.end() && !p->is_null()) {
      if (!p->is_string()) {
        errors.Add(file, at + ".parent", "expected a bone name");
      } else {
        // The current bone is not in the list yet, so naming itself as parent fails in the same
        // way as naming a later bone.
        bd.parent = FindBone(p->get<std::string>());
        if (bd.parent < 0)
          errors.Add(file, at + ".parent", "parent \"" + p->get<std::string>() + "\" must be listed before its child");
      }
    } else if (i != 0) {
      errors.Add(file, at + ".parent", "only the first bone may be the root");
    }
    bd.length = Num(b, "length", 0, file, at, errors);
    bd.position = {Num(b, "x", 0, file, at, errors), Num(b, "y", 0, file, at, errors)};
    bd.rotation = Num(b, "rotation", 0, file, at, errors);
    bd.scale = {Num(b, "scaleX", 1, file, at, errors), Num(b, "scaleY", 1, file, at, errors)};
    if (auto g = b.find("group"); g != b.end()) {
      std::string gs = g->is_string() ? g->get<std::string>() : "";
      bool found = false;
      for (int k = 0; k < static_cast<int>(BoneGroup::Count); ++k)
        if (gs == BoneGroupName(static_cast<BoneGroup>(k))) { bd.group = static_cast<BoneGroup>(k); found = true; }
      if (!found) errors.Add(file, at + ".group", "expected none, torso, head, arms or legs");
    }
    bones.push_back(std::move(bd));
  }
  if (auto n = j.find("nodes"); n != j.end()) nodes = *n;
  return errors.size() == before;
}

bool SkeletonData::ReadAnimation(const std::string& animName, const Json& j, const std::string& file,
                                 AssetErrors& errors) {
  size_t before = errors.size();
  // Filled in a local and moved into the map only at the end, so a failed read leaves an animation
  // already stored under this name as it was.
  AnimationData a;
  a.name = animName;
  if (!j.is_object()) {
    errors.Add(file, "", "expected an animation object");
    return false;
  }
  for (auto& [k, v] : j.items())
    if (k != "length" && k != "bones" && k != "events" && k != "comment" && k != "name")
      errors.Add(file, k, "unknown field");
  auto len = j.find("length");
  if (len == j.end() || !len->is_number() || len->get<float>() <= 0) {
    // The length stays 0 here, and the later range checks test for a length above 0, so one bad
    // length does not raise a further error for each key and event.
    errors.Add(file, "length", "expected a positive length in seconds");
  } else {
    a.length = len->get<float>();
  }
  auto readCurve = [&](const Json& key, size_t idx, Curve& c, const std::string& at) {
    if (key.size() > idx && !ReadCurve(key[idx], c))
      errors.Add(file, at, "curve must be linear, stepped, ease_in, ease_out, ease_in_out or [cx1, cy1, cx2, cy2]");
  };
  if (auto bs = j.find("bones"); bs != j.end()) {
    if (!bs->is_object()) errors.Add(file, "bones", "expected an object of bone timelines");
    else
      for (auto& [boneName, tl] : bs->items()) {
        std::string at = "bones." + boneName;
        BoneTimeline line;
        line.bone = FindBone(boneName);
        if (line.bone < 0) {
          errors.Add(file, at, "no bone \"" + boneName + "\" in skeleton \"" + name + "\"");
          continue;
        }
        if (!tl.is_object()) {
          errors.Add(file, at, "expected {\"rotate\", \"translate\", \"scale\"}");
          continue;
        }
        for (auto& [kind, keys] : tl.items()) {
          std::string kat = at + "." + kind;
          // Numbers that follow the time in each key; 0 marks an unknown timeline kind. A rotate
          // key thus has 2 or 3 elements and a translate key 3 or 4, the last one being the
          // optional curve.
          size_t values = (kind == "rotate" || kind == "alpha") ? 1 : (kind == "translate" || kind == "scale") ? 2 : 0;
          if (!values) { errors.Add(file, kat, "unknown timeline (rotate, translate, scale or alpha)"); continue; }
          if (!keys.is_array() || keys.empty()) { errors.Add(file, kat, "expected a list of keys"); continue; }
          float last = -1;
          for (size_t i = 0; i < keys.size(); ++i) {
            const Json& key = keys[i];
            std::string iat = kat + "[" + std::to_string(i) + "]";
            bool ok = key.is_array() && key.size() >= 1 + values && key.size() <= 2 + values;
            // Testing ok in the loop condition keeps this from indexing a key that is no array or
            // is too short.
            for (size_t q = 0; ok && q <= values; ++q) ok = key[q].is_number();
            if (!ok) {
              errors.Add(file, iat, values == 1 ? "expected [time, degrees, curve?]" : "expected [time, x, y, curve?]");
              continue;
            }
            float t = key[0].get<float>();
            // Equal times are accepted, since only a step backwards is refused. Starting last at
            // -1 lets a first key at 0 pass.
            if (t < last || t < 0) errors.Add(file, iat, "key times must be ascending and not negative");
            if (a.length > 0 && t > a.length + 1e-4f) errors.Add(file, iat, "key after the animation's length");
            last = t;
            Curve c;
            readCurve(key, 1 + values, c, iat);
            if (values == 1) (kind == "rotate" ? line.rotate : line.alpha).push_back({t, key[1].get<float>(), c});
            else (kind == "translate" ? line.translate : line.scale).push_back({t, key[1].get<float>(), key[2].get<float>(), c});
          }
        }
        a.timelines.push_back(std::move(line));
      }
  }
  if (auto ev = j.find("events"); ev != j.end()) {
    if (!ev->is_array()) errors.Add(file, "events", "expected a list of events");
    else
      for (size_t i = 0; i < ev->size(); ++i) {
        const Json& e = (*ev)[i];
        std::string at = "events[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("t") || !e["t"].is_number()) {
          errors.Add(file, at, "expected {\"t\": seconds, \"name\": text}");
          continue;
        }
        EventData ed;
        ed.time = e["t"].get<float>();
        ed.name = e["name"].get<std::string>();
        if (e.contains("int") && e["int"].is_number_integer()) ed.intValue = e["int"].get<int>();
        if (e.contains("float") && e["float"].is_number()) ed.floatValue = e["float"].get<float>();
        if (e.contains("string") && e["string"].is_string()) ed.stringValue = e["string"].get<std::string>();
        if (ed.time < 0 || (a.length > 0 && ed.time > a.length + 1e-4f))
          errors.Add(file, at + ".t", "event time outside 0..length");
        a.events.push_back(std::move(ed));
      }
    // The stable sort keeps file order for events at the same time, which SameTiming depends on
    // because it compares events by position.
    std::stable_sort(a.events.begin(), a.events.end(), [](const EventData& x, const EventData& y) { return x.time < y.time; });
  }
  if (errors.size() != before) return false;
  animations[animName] = std::move(a);
  return true;
}

}  // namespace ink::skel

namespace ink::skel {

// Compares names and times pair by pair, and leaves the int, float and string payloads out. Times
// of 0.5 and 0.50005 count as equal, while two simultaneous events listed in swapped order do not.
bool SameTiming(const AnimationData& original, const AnimationData& standIn) {
  constexpr float kEps = 1e-4f;
  if (std::fabs(original.length - standIn.length) > kEps) return false;
  if (original.events.size() != standIn.events.size()) return false;
  for (size_t i = 0; i < original.events.size(); ++i) {
    const EventData& a = original.events[i];
    const EventData& b = standIn.events[i];
    if (a.name != b.name || std::fabs(a.time - b.time) > kEps) return false;
  }
  return true;
}

const AnimationData* ResolveAnimation(const SkeletonData& data, const SkinData* skin, const std::string& name,
                                      std::string* problem) {
  const AnimationData* original = data.FindAnimation(name);
  if (!skin || skin->animations.empty()) return original;
  auto it = skin->animations.find(name);
  if (it == skin->animations.end()) return original;
  const AnimationData* standIn = data.FindAnimation(it->second);
  if (!standIn) {
    if (problem) *problem = "no animation \"" + it->second + "\"";
    return original;
  }
  if (original && !SameTiming(*original, *standIn)) {
    if (problem) *problem = "\"" + it->second + "\" does not keep the length and events of \"" + name + "\"";
    return original;
  }
  return standIn;
}

}  // namespace ink::skel
