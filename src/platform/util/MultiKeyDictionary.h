#pragma once
// A map from K1 to maps from K2 to V. Indexing with K1 creates the inner map on
// first use; ContainsKey(k1, k2) is true only when both levels hold the keys.
#include <map>

namespace ink {

template <class K1, class K2, class V>
class MultiKeyDictionary : public std::map<K1, std::map<K2, V>> {
 public:
  using Inner = std::map<K2, V>;
  using std::map<K1, Inner>::map;

  bool ContainsKey(const K1& k1) const { return this->find(k1) != this->end(); }
  bool ContainsKey(const K1& k1, const K2& k2) const {
    auto it = this->find(k1);
    return it != this->end() && it->second.find(k2) != it->second.end();
  }
  // nullptr when either key is missing; never inserts.
  V* TryGet(const K1& k1, const K2& k2) {
    auto it = this->find(k1);
    if (it == this->end()) return nullptr;
    auto jt = it->second.find(k2);
    return jt == it->second.end() ? nullptr : &jt->second;
  }
  const V* TryGet(const K1& k1, const K2& k2) const { return const_cast<MultiKeyDictionary*>(this)->TryGet(k1, k2); }
  // Removes one entry; the inner map goes when it empties.
  bool Remove(const K1& k1, const K2& k2) {
    auto it = this->find(k1);
    if (it == this->end() || it->second.erase(k2) == 0) return false;
    if (it->second.empty()) this->erase(it);
    return true;
  }
};

}  // namespace ink
