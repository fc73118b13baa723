#pragma once
// A data table: rows of record type T in authored order, searchable by the
// record field named in primaryKeyName. Tables are read-only after loading.
#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/resources/FieldVisitor.h"

namespace ink {

// The primary key resolved to a record field on the first search and kept.
// Records list their fields only through Reflect, so the accessor reads the
// named field from the record's serialised form.
struct PrimaryKeyInfo {
  bool resolved = false;
  bool valid = false;
  std::string name;
};

template <class T>
class BNDataTable {
 public:
  using Record = T;

  std::vector<T> records;
  std::string primaryKeyName;
  mutable PrimaryKeyInfo primaryKeyInfo;

  // The first row, in table order, whose key equals value; nullptr when none
  // does or the key cannot be compared with value.
  template <class V> const T* GetRecord(const V& value) const {
    int i = NormalSearch(0, static_cast<int>(records.size()), value);
    return i < 0 ? nullptr : &records[static_cast<size_t>(i)];
  }

  // Position of the first equal key from index while below length, or -1.
  template <class V> int NormalSearch(int index, int length, const V& value) const {
    if (!ResolveKey()) return -1;
    int end = std::min(length, static_cast<int>(records.size()));
    for (int i = std::max(index, 0); i < end; ++i) {
      Json row = WriteRecord(records[static_cast<size_t>(i)]);
      auto it = row.find(primaryKeyInfo.name);
      if (it == row.end()) return -1;
      int c = Compare(*it, value);
      if (c == kIncomparable) {
        log::Error("table search: key \"{}\" of row {} cannot be compared with the value searched for",
                   primaryKeyInfo.name, i);
        return -1;
      }
      if (c == 0) return i;
    }
    return -1;
  }

  void Reflect(FieldVisitor& v) {
    v.AllowKey("type");
    v("primaryKeyName", primaryKeyName);
    v("records", records);
  }

 private:
  static constexpr int kIncomparable = 2;

  bool ResolveKey() const {
    if (primaryKeyInfo.resolved && primaryKeyInfo.name == primaryKeyName) return primaryKeyInfo.valid;
    primaryKeyInfo.resolved = true;
    primaryKeyInfo.name = primaryKeyName;
    Json probe = WriteRecord(T{});
    primaryKeyInfo.valid = probe.contains(primaryKeyName);
    if (!primaryKeyInfo.valid) log::Error("table search: the records have no primary key field \"{}\"", primaryKeyName);
    return primaryKeyInfo.valid;
  }

  // -1, 0, 1 like an ordered comparison; kIncomparable for unlike types.
  template <class V> static int Compare(const Json& key, const V& value) {
    if constexpr (std::is_enum_v<V>) {
      return Compare(key, static_cast<int64_t>(value));
    } else if constexpr (std::is_same_v<V, bool>) {
      if (!key.is_boolean()) return kIncomparable;
      return Order(key.get<bool>(), value);
    } else if constexpr (std::is_integral_v<V>) {
      if (!key.is_number_integer()) return kIncomparable;
      return Order(key.get<int64_t>(), static_cast<int64_t>(value));
    } else if constexpr (std::is_floating_point_v<V>) {
      if (!key.is_number()) return kIncomparable;
      return Order(key.get<double>(), static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<V, std::string>) {
      if (!key.is_string()) return kIncomparable;
      return Order(key.get<std::string>(), std::string(value));
    } else {
      static_assert(sizeof(V) == 0, "BNDataTable: unsupported key type");
    }
  }
  template <class A> static int Order(const A& a, const A& b) { return a < b ? -1 : (b < a ? 1 : 0); }
};

}  // namespace ink
