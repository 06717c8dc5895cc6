#pragma once
// The save profile's JSON form. Each profile record declares its members once, in file order:
//
//   template <class V> void Members(V& v) { v("lastUpdated", lastUpdated)("deathCount", deathCount); }
//
// and the same declaration writes the record (members in that order) and reads it back. Reading is
// lenient where old files need it (a missing member keeps its start value, unknown members are ignored)
// and strict where a value is damaged (a wrong type or an out-of-range number is a failure naming the
// member), so a damaged file is rolled back instead of half-read.
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace tricircuit {

using OrderedJson = nlohmann::ordered_json;

// A profile text that does not hold a readable record; the message names the member.
struct ProfileFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ProfileJsonWriter;
class ProfileJsonReader;

template <class T>
concept ProfileRecord = requires(T& t, ProfileJsonWriter& w, ProfileJsonReader& r) {
    t.Members(w);
    t.Members(r);
};

// A record that keeps the members it does not know (written by a later version of the game, or by
// hand), so that a save writes them back instead of dropping them.
template <class T>
concept KeepsUnknownMembers = requires(T& t) {
    { t.unknownMembers } -> std::same_as<OrderedJson&>;
};

// A value type with its own JSON form (the serialisable dictionary).
template <class T>
concept ProfileValue = requires(const T& t, T& m, const OrderedJson& j, const std::string& where) {
    { t.ToProfileJson() } -> std::same_as<OrderedJson>;
    m.FromProfileJson(j, where);
};

class ProfileJsonWriter {
public:
    explicit ProfileJsonWriter(OrderedJson& out) : out_(out) {}

    template <class T>
    ProfileJsonWriter& operator()(const char* name, const T& member) {
        out_[name] = Write(member);
        return *this;
    }

    template <class T>
    static OrderedJson Write(const T& value) {
        if constexpr (ProfileRecord<T>) {
            OrderedJson out = OrderedJson::object();
            ProfileJsonWriter writer(out);
            // Members() only reads the record when it is handed a writer.
            const_cast<T&>(value).Members(writer);
            if constexpr (KeepsUnknownMembers<T>)
                for (auto it = value.unknownMembers.begin(); it != value.unknownMembers.end(); ++it)
                    if (!out.contains(it.key())) out[it.key()] = it.value();
            return out;
        } else if constexpr (ProfileValue<T>) {
            return value.ToProfileJson();
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            return OrderedJson{{"x", WriteFloat(value.x)}, {"y", WriteFloat(value.y)}, {"z", WriteFloat(value.z)}};
        } else if constexpr (std::is_same_v<T, float>) {
            return WriteFloat(value);
        } else {
            return value;
        }
    }

    template <class T>
    static OrderedJson Write(const std::vector<T>& list) {
        OrderedJson out = OrderedJson::array();
        for (const T& e : list) out.push_back(Write(e));
        return out;
    }

private:
    // Floats are written in their shortest exact form ("0.1", not "0.10000000149011612").
    static OrderedJson WriteFloat(float value);

    OrderedJson& out_;
};

class ProfileJsonReader {
public:
    ProfileJsonReader(const OrderedJson& in, std::string where) : in_(in), where_(std::move(where)) {}

    template <class T>
    ProfileJsonReader& operator()(const char* name, T& member) {
        known_.push_back(name);
        auto it = in_.find(name);
        if (it != in_.end()) Read(*it, member, where_.empty() ? std::string(name) : where_ + "." + name);
        return *this;
    }

    template <class T>
    static void Read(const OrderedJson& j, T& value, const std::string& where) {
        if constexpr (ProfileRecord<T>) {
            Expect(j.is_object(), where, "an object", j);
            ProfileJsonReader reader(j, where);
            value.Members(reader);
            if constexpr (KeepsUnknownMembers<T>) value.unknownMembers = reader.UnknownMembers();
        } else if constexpr (ProfileValue<T>) {
            value.FromProfileJson(j, where);
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            Expect(j.is_object(), where, "an object with x, y and z", j);
            ProfileJsonReader reader(j, where);
            reader("x", value.x)("y", value.y)("z", value.z);
        } else if constexpr (std::is_same_v<T, bool>) {
            Expect(j.is_boolean(), where, "true or false", j);
            value = j.get<bool>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            Expect(j.is_string(), where, "a string", j);
            value = j.get<std::string>();
        } else if constexpr (std::is_floating_point_v<T>) {
            Expect(j.is_number(), where, "a number", j);
            const double d = j.get<double>();
            Expect(std::isfinite(d) && std::fabs(d) <= std::numeric_limits<T>::max(), where, "a number in range", j);
            value = static_cast<T>(d);
        } else {
            static_assert(std::is_integral_v<T>, "no profile form for this member type");
            value = static_cast<T>(ReadInteger(j, where, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        }
    }

    template <class T>
    static void Read(const OrderedJson& j, std::vector<T>& list, const std::string& where) {
        Expect(j.is_array(), where, "an array", j);
        list.clear();
        list.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            T item{};
            Read(j[i], item, where + "[" + std::to_string(i) + "]");
            list.push_back(std::move(item));
        }
    }

    // Throws a ProfileFormatError "where: expected what, found <type>" unless ok.
    static void Expect(bool ok, const std::string& where, const char* what, const OrderedJson& found);

private:
    // The members of the object read that no declaration named, in file order.
    OrderedJson UnknownMembers() const;
    static std::int64_t ReadInteger(const OrderedJson& j, const std::string& where, std::int64_t min, std::int64_t max);

    const OrderedJson& in_;
    std::string where_;
    std::vector<const char*> known_;  // the names declared so far
};

// The whole profile text of a record: pretty-printed, members in declaration order.
template <ProfileRecord T>
std::string ToProfileText(const T& record) {
    return ProfileJsonWriter::Write(record).dump(4, ' ', false, OrderedJson::error_handler_t::replace);
}

// Parses a profile text; throws ProfileFormatError with the place of the fault.
OrderedJson ParseProfileText(const std::string& text);

template <ProfileRecord T>
T FromProfileText(const std::string& text) {
    T record;
    ProfileJsonReader::Read(ParseProfileText(text), record, "");
    return record;
}

}  // namespace tricircuit
