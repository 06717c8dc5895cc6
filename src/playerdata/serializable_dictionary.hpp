#pragma once
// A dictionary that the save profile stores as two parallel lists, "keys" and "values", pairs at equal
// positions. Pairs keep the order in which they were added, so a profile is written in the same order
// every time and reads back equal.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/log.hpp"
#include "playerdata/profile_json.hpp"

namespace tricircuit {

template <class K, class V>
class SerializableDictionary {
public:
    using Pair = std::pair<K, V>;

    std::size_t size() const { return pairs_.size(); }
    bool empty() const { return pairs_.empty(); }
    auto begin() const { return pairs_.begin(); }
    auto end() const { return pairs_.end(); }
    void Clear() {
        pairs_.clear();
        index_.clear();
    }

    bool ContainsKey(const K& key) const { return Find(key) != pairs_.end(); }
    // The value stored under key, or nullptr.
    const V* TryGetValue(const K& key) const {
        auto it = Find(key);
        return it == pairs_.end() ? nullptr : &it->second;
    }
    // Adds a pair at the end; a key that is already present keeps its place and takes the new value.
    void Add(const K& key, const V& value) {
        auto [it, added] = index_.try_emplace(key, pairs_.size());
        if (added) pairs_.emplace_back(key, value);
        else pairs_[it->second].second = value;
    }
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(it->second));
        Reindex();
        return true;
    }

    // The stored form: the lists are refilled from the pairs in their order each time it is written.
    OrderedJson ToProfileJson() const {
        std::vector<K> keys;
        std::vector<V> values;
        for (const auto& [k, v] : pairs_) {
            keys.push_back(k);
            values.push_back(v);
        }
        OrderedJson out = OrderedJson::object();
        out["keys"] = ProfileJsonWriter::Write(keys);
        out["values"] = ProfileJsonWriter::Write(values);
        return out;
    }

    void FromProfileJson(const OrderedJson& j, const std::string& where) {
        ProfileJsonReader::Expect(j.is_object(), where, "an object with keys and values", j);
        std::vector<K> keys;
        std::vector<V> values;
        ProfileJsonReader(j, where)("keys", keys)("values", values);
        SetFromLists(keys, values);
    }

    // Replaces the pairs with those of two parallel lists. Lists of unequal length are reported and the
    // pairs that both lists hold are kept, rather than failing the whole profile.
    void SetFromLists(const std::vector<K>& keys, const std::vector<V>& values) {
        pairs_.clear();
        if (keys.size() != values.size())
            engine::Log::Error("Tried to deserialize a SerializableDictionary, but the amount of keys (" +
                               std::to_string(keys.size()) + ") does not match the number of values (" +
                               std::to_string(values.size()) + ") which indicates that something went wrong");
        const std::size_t n = std::min(keys.size(), values.size());
        for (std::size_t i = 0; i < n; ++i) Add(keys[i], values[i]);
    }

    bool operator==(const SerializableDictionary& other) const { return pairs_ == other.pairs_; }

private:
    auto Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? pairs_.end() : pairs_.begin() + static_cast<std::ptrdiff_t>(it->second);
    }
    void Reindex() {
        index_.clear();
        for (std::size_t i = 0; i < pairs_.size(); ++i) index_.emplace(pairs_[i].first, i);
    }

    std::vector<Pair> pairs_;
    std::unordered_map<K, std::size_t> index_;  // position of each key in pairs_
};

}  // namespace tricircuit
