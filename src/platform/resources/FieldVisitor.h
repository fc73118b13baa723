/*
 * Moves data between JSON and C++ objects through one Reflect method per type, which serves both
 * reading and writing. Each visited field goes through FromJson or ToJson, which pick the
 * conversion at compile time and recurse through lists, maps and nested records. Problems are
 * collected and reading goes on, so one pass can report several. Node references can't be resolved
 * while a tree is half built, so Ref queues a PendingRef for the template builder to assign later.
 * CheckUnknownKeys relies on the keys visited so far and has to follow Reflect.
 */
#pragma once
// Reads (and writes) the fields of components and data records from JSON.
//
// A record lists its fields once:
//   void Reflect(FieldVisitor& v) { v("speed", speed); v("hits", hitList); v.Ref("body", body); }
// Reading reports a mistyped field, an unknown key, and in strict mode (data
// assets) a missing one, each with the file and the field's path.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/resources/AssetErrors.h"

namespace ink {

class GameObject;
class Transform;

using Json = nlohmann::json;

enum class FieldOpt { Default, Optional, Required };

// Enumerations may be written by member name when they specialise this.
template <class E> struct EnumNames {
  static constexpr bool defined = false;
};
// The list is variadic because the commas between {value, "name"} pairs would otherwise split it
// into separate macro arguments. The specialisation has to be visible before a visitor first
// handles E.
#define INK_ENUM_NAMES(E, ...)                                                        \
  template <> struct ink::EnumNames<E> {                                              \
    static constexpr bool defined = true;                                             \
    static const std::vector<std::pair<E, const char*>>& List() {                     \
      static const std::vector<std::pair<E, const char*>> l = {__VA_ARGS__};          \
      return l;                                                                       \
    }                                                                                 \
  };

template <class T, class = void> struct HasReflect : std::false_type {};
// Chosen when a call to Reflect with a FieldVisitor& compiles; void_t drops this specialisation
// otherwise. Writing class FieldVisitor here declares the name ahead of its definition.
template <class T>
struct HasReflect<T, std::void_t<decltype(std::declval<T&>().Reflect(std::declval<class FieldVisitor&>()))>>
    : std::true_type {};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T> struct IsStringMap<std::map<std::string, T>> : std::true_type {};

// A node reference waiting for its template to be fully built.
struct PendingRef {
  // Relative to the template root; empty or "." means the root itself.
  std::string path;
  std::string field;
  std::function<bool(GameObject* target)> assign;  // false: target lacks the wanted component
};

class FieldVisitor {
 public:
  enum class Mode { Read, Write };

  FieldVisitor(Mode mode, Json& node, AssetErrors* errors, std::string file, std::string path = {},
               bool strict = false)
      : mode_(mode), node_(node), errors_(errors), file_(std::move(file)), path_(std::move(path)), strict_(strict) {}

  bool reading() const { return mode_ == Mode::Read; }
  bool strict() const { return strict_; }
  const std::string& file() const { return file_; }
  Json& node() { return node_; }
  void SetPendingRefs(std::vector<PendingRef>* refs) { refs_ = refs; }
  // Keys the record does not visit but accepts ("type", "extends", ...).
  void AllowKey(const char* key) { visited_.insert(key); }

  // Reads or writes one field. When reading, an absent key or a mistyped scalar leaves value as it
  // was, so the member's initialiser acts as the default.
  template <class T>
  FieldVisitor& operator()(const char* name, T& value, FieldOpt opt = FieldOpt::Default) {
    visited_.insert(name);
    if (mode_ == Mode::Write) {
      node_[name] = ToJson(value);
      return *this;
    }
    if (!node_.is_object()) return *this;
    auto it = node_.find(name);
    if (it == node_.end()) {
      // With strict_ set, an absent Default field is an error and an Optional one is not; without
      // it, only Required fields are reported.
      bool required = opt == FieldOpt::Required || (strict_ && opt != FieldOpt::Optional);
      if (required) Error(name, "missing field");
      return *this;
    }
    FromJson(*it, value, Join(name));
    return *this;
  }

  // Node reference by path below the template root ("BODY/SPRITE"); T is
  // GameObject, Transform or a component type found on that node.
  template <class T> FieldVisitor& Ref(const char* name, T*& ptr) {
    visited_.insert(name);
    if (mode_ == Mode::Write) return *this;
    auto it = node_.find(name);
    // An absent or null reference is no error and leaves ptr unchanged, which lets a template omit
    // optional links.
    if (it == node_.end() || it->is_null()) return *this;
    if (!it->is_string()) {
      Error(name, "expected a node path (string)");
      return *this;
    }
    if (!refs_) {
      Error(name, "node references are only allowed in templates");
      return *this;
    }
    // The address of the pointer is kept, not its value, because the target node may not exist
    // yet. The object holding ptr must not move or be freed until assign has run.
    T** slot = &ptr;
    refs_->push_back({it->get<std::string>(), Join(name), [slot](GameObject* target) { return AssignRef(target, *slot); }});
    return *this;
  }

  // Reports keys that no field visited. Call after Reflect.
  void CheckUnknownKeys() {
    if (mode_ != Mode::Read || !node_.is_object()) return;
    for (auto& [k, v] : node_.items())
      if (!visited_.count(k)) Error(k, "unknown field");
  }

  void Error(const std::string& field, const std::string& problem) {
    if (errors_) errors_->Add(file_, Join(field), problem);
  }

 private:
  std::string Join(const std::string& name) const { return path_.empty() ? name : path_ + "." + name; }
  void ErrorAt(const std::string& fullPath, const std::string& problem) {
    if (errors_) errors_->Add(file_, fullPath, problem);
  }
  static const char* TypeOf(const Json& j) { return j.type_name(); }

  static bool AssignRef(GameObject* target, GameObject*& slot) { slot = target; return true; }
  static bool AssignRef(GameObject* target, Transform*& slot);
  template <class C> static bool AssignRef(GameObject* target, C*& slot);

  // Converts j into out according to T; at is the full path used in messages. bool is tested
  // before the integral branch because std::is_integral holds for bool too, and numbers would then
  // be accepted in place of true and false.
  template <class T> void FromJson(const Json& j, T& out, const std::string& at) {
    if constexpr (std::is_same_v<T, bool>) {
      if (j.is_boolean()) out = j.get<bool>();
      else ErrorAt(at, std::string("expected true or false, got ") + TypeOf(j));
    } else if constexpr (std::is_enum_v<T>) {
      if (j.is_number_integer()) {
        const int64_t n = j.get<int64_t>();
        if constexpr (EnumNames<T>::defined) {  // named enumerations accept only their members
          for (auto& [e, name] : EnumNames<T>::List())
            if (static_cast<int64_t>(e) == n) { out = e; return; }
          ErrorAt(at, "unknown value " + std::to_string(n));
          return;
        }
        out = static_cast<T>(n);
      } else if (j.is_string()) {
        if constexpr (EnumNames<T>::defined) {
          for (auto& [e, n] : EnumNames<T>::List())
            if (j.get<std::string>() == n) { out = e; return; }
          ErrorAt(at, "unknown value \"" + j.get<std::string>() + "\"");
        } else {
          ErrorAt(at, "expected an integer");
        }
      } else {
        ErrorAt(at, std::string("expected an integer or a name, got ") + TypeOf(j));
      }
    } else if constexpr (std::is_integral_v<T>) {
      // Out-of-range values are reported, not wrapped (and a huge float is never cast).
      using L = std::numeric_limits<T>;
      // nlohmann::json stores parsed non-negative integers as unsigned, so this branch takes them
      // first; a value above the int64_t maximum could not be read through the signed branch
      // below. For uint8_t, 255 passes and 256 is reported.
      if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u <= static_cast<uint64_t>(L::max())) out = static_cast<T>(u);
        else ErrorAt(at, "value " + std::to_string(u) + " out of range");
      } else if (j.is_number_integer()) {
        const int64_t n = j.get<int64_t>();
        // The n < 0 test comes before the cast because a negative number turned into uint64_t
        // would look huge. For int8_t, -128 passes and -129 fails the first test. For an unsigned
        // type the minimum is 0, so -1 is rejected there.
        if (n >= static_cast<int64_t>(L::min()) && (n < 0 || static_cast<uint64_t>(n) <= static_cast<uint64_t>(L::max())))
          out = static_cast<T>(n);
        else ErrorAt(at, "value " + std::to_string(n) + " out of range");
      } else if (j.is_number_float()) {
        const double d = j.get<double>();
        // 2^63 and 2^64 are exact doubles: compare below them, never at L::max() rounded up.
        const double hi = std::is_signed_v<T> && sizeof(T) == 8 ? 9223372036854775808.0
                          : sizeof(T) == 8                      ? 18446744073709551616.0
                                                                : static_cast<double>(L::max()) + 1.0;
        // A float holding a whole number is accepted: 3.0 becomes 3, while 3.5 is reported. The
        // range test uses >= hi: for int8_t hi is 128.0, so 127.0 fits and 128.0 does not.
        if (!(d == std::trunc(d))) ErrorAt(at, std::string("expected an integer, got ") + j.dump());
        else if (d < static_cast<double>(L::min()) || d >= hi) ErrorAt(at, "value " + j.dump() + " out of range");
        else out = static_cast<T>(d);
      } else {
        ErrorAt(at, std::string("expected an integer, got ") + TypeOf(j));
      }
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!j.is_number()) {
        ErrorAt(at, std::string("expected a number, got ") + TypeOf(j));
      } else {
        const double d = j.get<double>();
        // Checked in double before narrowing: 1e39 is a finite double but lies beyond the largest
        // float, so a float field reports it and keeps its old value.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
          ErrorAt(at, "value " + j.dump() + " out of range");
        else out = static_cast<T>(d);
      }
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (j.is_string()) out = j.get<std::string>();
      else ErrorAt(at, std::string("expected a string, got ") + TypeOf(j));
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>) {
      // Components that the JSON leaves out become 0, not the field's earlier value: [1, 2] read
      // into a Vector3 gives (1, 2, 0), and {"y": 5} gives (0, 5, 0).
      float c[3] = {0, 0, 0};
      constexpr size_t need = std::is_same_v<T, Vector2> ? 2 : 3;
      if (j.is_array() && (j.size() == need || (need == 3 && j.size() == 2)) &&
          std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); })) {
        for (size_t i = 0; i < j.size(); ++i) c[i] = j[i].get<float>();
      } else if (j.is_object()) {
        const char* keys[] = {"x", "y", "z"};
        for (size_t i = 0; i < need; ++i) {
          auto it = j.find(keys[i]);
          if (it == j.end()) continue;
          if (it->is_number()) c[i] = it->get<float>();
          else ErrorAt(at + "." + keys[i], std::string("expected a number, got ") + TypeOf(*it));
        }
      } else {
        ErrorAt(at, "expected [x, y" + std::string(need == 3 ? ", z]" : "]"));
        return;
      }
      if constexpr (std::is_same_v<T, Vector2>) out = {c[0], c[1]};
      else out = {c[0], c[1], c[2]};
    } else if constexpr (std::is_same_v<T, Color>) {
      if (j.is_string()) {
        if (!ParseColor(j.get<std::string>(), out)) ErrorAt(at, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      } else if (j.is_array() && (j.size() == 3 || j.size() == 4) &&
                 std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); })) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) c[i] = j[i].get<float>();
        out = {c[0], c[1], c[2], c[3]};
      } else {
        ErrorAt(at, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] numbers");
      }
    } else if constexpr (IsVector<T>::value) {
      if (!j.is_array()) { ErrorAt(at, std::string("expected a list, got ") + TypeOf(j)); return; }
      out.clear();
      // Sized once before the elements are read, because Ref keeps addresses of pointers inside
      // them; growing the vector element by element could move them. A list in JSON replaces the
      // old contents instead of adding to them.
      out.resize(j.size());
      for (size_t i = 0; i < j.size(); ++i) FromJson(j[i], out[i], at + "[" + std::to_string(i) + "]");
    } else if constexpr (IsStringMap<T>::value) {
      if (!j.is_object()) { ErrorAt(at, std::string("expected an object, got ") + TypeOf(j)); return; }
      out.clear();
      for (auto& [k, v] : j.items()) FromJson(v, out[k], at + "." + k);
    } else if constexpr (std::is_same_v<T, Json>) {
      out = j;
    } else if constexpr (HasReflect<T>::value) {
      if (!j.is_object()) { ErrorAt(at, std::string("expected an object, got ") + TypeOf(j)); return; }
      // The nested record gets its own visited set, so unknown keys are checked level by level,
      // while errors and pending references go to the same lists as the parent's.
      FieldVisitor sub(Mode::Read, const_cast<Json&>(j), errors_, file_, at, strict_);  // read mode never writes
      sub.refs_ = refs_;
      out.Reflect(sub);
      sub.CheckUnknownKeys();
    } else {
      // sizeof(T) == 0 depends on T, so the assertion fires only when an unsupported type reaches
      // this branch, not whenever the header is compiled.
      static_assert(sizeof(T) == 0, "FieldVisitor: unsupported field type");
    }
  }

  template <class T> static Json ToJson(const T& v) {
    if constexpr (std::is_enum_v<T>) {
      return static_cast<int64_t>(v);
    } else if constexpr (std::is_same_v<T, Vector2>) {
      return Json::array({v.x, v.y});
    } else if constexpr (std::is_same_v<T, Vector3>) {
      return Json::array({v.x, v.y, v.z});
    } else if constexpr (std::is_same_v<T, Color>) {
      return Json::array({v.r, v.g, v.b, v.a});
    } else if constexpr (IsVector<T>::value) {
      Json a = Json::array();
      for (auto& e : v) a.push_back(ToJson(e));
      return a;
    } else if constexpr (IsStringMap<T>::value) {
      Json o = Json::object();
      for (auto& [k, e] : v) o[k] = ToJson(e);
      return o;
    } else if constexpr (HasReflect<T>::value) {
      Json o = Json::object();
      FieldVisitor sub(Mode::Write, o, nullptr, {});
      const_cast<T&>(v).Reflect(sub);
      return o;
    } else {
      return Json(v);
    }
  }

 public:
  static bool ParseColor(const std::string& s, Color& out);

 private:
  Mode mode_;
  Json& node_;
  AssetErrors* errors_;
  std::string file_;
  std::string path_;
  bool strict_;
  std::set<std::string> visited_;
  // Null unless SetPendingRefs was called, which makes Ref report an error.
  std::vector<PendingRef>* refs_ = nullptr;
};

// Reads a whole record from a JSON value; returns false when anything was wrong.
template <class T>
bool ReadRecord(const Json& j, T& out, AssetErrors& errors, const std::string& file, bool strict = true) {
  // errors may already hold messages from earlier reads, so success means that the count didn't
  // grow: 2 before and 3 after returns false. out may then be partly filled.
  size_t before = errors.size();
  FieldVisitor v(FieldVisitor::Mode::Read, const_cast<Json&>(j), &errors, file, {}, strict);  // read mode never writes
  v.AllowKey("extends");
  out.Reflect(v);
  v.CheckUnknownKeys();
  return errors.size() == before;
}

template <class T> Json WriteRecord(const T& rec) {
  Json o = Json::object();
  FieldVisitor v(FieldVisitor::Mode::Write, o, nullptr, {});
  const_cast<T&>(rec).Reflect(v);
  return o;
}

}  // namespace ink

#include "platform/core/GameObject.h"

// Defined after GameObject.h is included because the body calls GetComponent, and GameObject is
// only forward-declared above. False tells the caller that no C component was found on the node;
// slot is then null.
template <class C> bool ink::FieldVisitor::AssignRef(GameObject* target, C*& slot) {
  slot = target ? target->GetComponent<C>() : nullptr;
  return slot != nullptr;
}
