#pragma once
// Designer fields: each component (or designer struct) declares its fields once, by name, in
// DeclareFields(FieldSet&). The same declaration reads a scene file, writes a component for cloning and
// lists the operations that buttons and delayed calls reach by name.
//
//   void LevelManager::DeclareFields(FieldSet& f) {
//       f("startPosition", startPosition)("levelNoText", levelNoText);
//       f.Operation("OnNext", &LevelManager::OnNext);
//   }
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.hpp"

namespace engine {

using Json = nlohmann::json;

// Raised by a codec for a value it cannot read; the field set adds the file, object and field.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a read needs to resolve references and report trouble.
class LoadContext {
public:
    std::string file;           // the scene or prefab file being read
    std::string objectPath;     // the object whose component is being read
    std::string componentType;  // the component being read
    // Resolves a path of object names ('/'-separated) from the root of the file being read.
    std::function<GameObject*(const std::string&)> resolvePath;
    // Resolves a run-time object id (clones refer to objects outside the copied tree this way).
    std::function<GameObject*(std::uint64_t)> resolveId;
    // Reference fix-ups, run once every object of the file exists.
    std::vector<std::function<void()>> fixups;
    std::vector<std::string> errors;
    std::vector<std::string> fieldStack;  // the field being read, nested structs included
    // Layer numbers by name (assets/layers.json), for layers and layer masks written as names.
    const std::map<std::string, int>* layerNames = nullptr;
    // The engine loading the file, for fields that prepare what they name (sounds); none in plain parses.
    Engine* engine = nullptr;

    void Fail(const std::string& message);
    // "file: object 'path', component 'Type', field 'name': "
    std::string Where() const;
};

struct WriteContext {};

class FieldSet {
public:
    enum class Mode { Read, Write, Operations };

    FieldSet(const Json& in, LoadContext& context, Component* owner = nullptr);
    FieldSet(Json& out, Component* owner = nullptr);
    // Looks for the operation named `operation` among those the component declares (first one wins).
    FieldSet(const std::string& operation, Component* owner);

    Mode mode() const { return mode_; }

    template <class T>
    FieldSet& operator()(const char* name, T& member);
    // A field read and written by a codec other than its type's (such as LayerMaskCodec).
    template <class Codec, class T>
    FieldSet& With(const char* name, T& member);

    template <class C>
    FieldSet& Operation(const char* name, void (C::*fn)()) {
        if (Wants(name))
            Keep(fn, [](Component* self, const void* stored, const Json&) {
                (static_cast<C*>(self)->*Stored<void (C::*)()>(stored))();
            });
        return *this;
    }
    // An object argument is written as its path from the roots of the loaded scene (inactive objects too).
    template <class C>
    FieldSet& Operation(const char* name, void (C::*fn)(GameObject*)) {
        if (Wants(name))
            Keep(fn, [](Component* self, const void* stored, const Json& arg) {
                (static_cast<C*>(self)->*Stored<void (C::*)(GameObject*)>(stored))(ObjectArgument(arg));
            });
        return *this;
    }
    template <class C, class A>
    FieldSet& Operation(const char* name, void (C::*fn)(A)) {
        if (Wants(name))
            Keep(fn, [](Component* self, const void* stored, const Json& arg) {
                using Arg = std::remove_cvref_t<A>;
                (static_cast<C*>(self)->*Stored<void (C::*)(A)>(stored))(arg.is_null() ? Arg{} : arg.get<Arg>());
            });
        return *this;
    }
    // Calls the operation found (after DeclareFields has returned); false when there was none.
    bool CallFound(const Json& argument) const {
        if (!found_) return false;
        found_(owner_, foundFn_, argument);
        return true;
    }

    // Members of the read object that no field declared.
    std::vector<std::string> UnknownMembers(const std::set<std::string>& ignore) const;
    LoadContext& context() { return *context_; }

private:
    static GameObject* ObjectArgument(const Json& argument);
    Mode mode_;
    const Json* in_ = nullptr;
    Json* out_ = nullptr;
    LoadContext* context_ = nullptr;
    Component* owner_ = nullptr;
    // The operation looked for and, once found, its member function kept by value: calling an
    // operation (an invoke, a message, a button) allocates nothing.
    using FoundCall = void (*)(Component*, const void* stored, const Json& argument);
    bool Wants(const char* name) const { return mode_ == Mode::Operations && !found_ && *wanted_ == name; }
    template <class Fn>
    void Keep(Fn fn, FoundCall call) {
        static_assert(sizeof(Fn) <= sizeof(foundFn_));
        std::memcpy(foundFn_, &fn, sizeof(Fn));
        found_ = call;
    }
    template <class Fn>
    static Fn Stored(const void* stored) {
        Fn fn;
        std::memcpy(&fn, stored, sizeof(Fn));
        return fn;
    }
    const std::string* wanted_ = nullptr;
    FoundCall found_ = nullptr;
    alignas(std::max_align_t) unsigned char foundFn_[2 * sizeof(void*)] = {};
    std::set<std::string> consumed_;
};

// A member named "//" (or starting with it) is a note for designers, read by nothing.
inline bool IsDesignerNote(const std::string& member) { return member.starts_with("//"); }

// Reads and writes one field type. Specialised below for plain values, vectors, glm types, enums,
// object and component references and designer structs (anything with DeclareFields).
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
concept DesignerStruct = requires(T t, FieldSet& f) {
    t.DeclareFields(f);
}
&&!std::is_base_of_v<Component, T>;

namespace detail {
// A JSON number as T, exactly or not at all: integers must fit T (a whole number written with a fraction
// or exponent, such as 3.0, is taken), floats must be finite and within T's range.
template <class T>
T ReadNumber(const Json& j) {
    if (!j.is_number()) throw FieldError("expected a number, found " + std::string(j.type_name()));
    if constexpr (std::is_floating_point_v<T>) {
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            throw FieldError(j.dump() + " is beyond the range of a " + (sizeof(T) == 4 ? "float" : "double"));
        return static_cast<T>(d);
    } else {
        const std::string range = " is not a whole number from " + std::to_string(std::numeric_limits<T>::min()) +
                                  " to " + std::to_string(std::numeric_limits<T>::max());
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) throw FieldError(j.dump() + range);
            return static_cast<T>(u);
        }
        if (j.is_number_integer()) {
            const auto n = j.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (n < 0 || static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                    throw FieldError(j.dump() + range);
            } else {
                if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
                    throw FieldError(j.dump() + range);
            }
            return static_cast<T>(n);
        }
        // Compared as doubles: the limits of 64-bit types round up, so the upper bound is exclusive.
        const double d = j.get<double>();
        if (!(d == std::floor(d) && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
              d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0))
            throw FieldError(j.dump() + range);
        return static_cast<T>(d);
    }
}
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& v, LoadContext&) { v = detail::ReadNumber<T>(j); }
    static Json Write(const T& v) { return v; }
};

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& v, LoadContext&) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_unsigned()) v = j.get<std::uint64_t>() != 0;
        else if (j.is_number_integer()) v = j.get<std::int64_t>() != 0;
        else throw FieldError("expected true or false, found " + std::string(j.type_name()));
    }
    static Json Write(const bool& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& v, LoadContext&) {
        if (!j.is_string()) throw FieldError("expected a string, found " + std::string(j.type_name()));
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
};

// The names scene files may write for the values of an enum, as a specialisation with
//     static constexpr std::array<std::pair<std::string_view, int>, N> kNames;
//     static constexpr bool kFlags;  // a set of bits: an array of names stands for their sum
template <class T>
struct EnumNames;

namespace detail {
template <class T>
concept NamedEnum = requires {
    EnumNames<T>::kNames;
};

template <class T>
int EnumValueOf(const Json& name) {
    const std::string text = name.get<std::string>();
    std::string known;
    for (const auto& [n, value] : EnumNames<T>::kNames) {
        if (n == text) return value;
        known += (known.empty() ? "" : ", ") + std::string(n);
    }
    throw FieldError("unknown name '" + text + "' (known: " + known + ")");
}
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const Json& j, T& v, LoadContext&) {
        if constexpr (detail::NamedEnum<T>) {
            if (j.is_string()) {
                v = static_cast<T>(detail::EnumValueOf<T>(j));
                return;
            }
            if (EnumNames<T>::kFlags && j.is_array()) {
                int sum = 0;
                for (const Json& name : j) {
                    if (!name.is_string()) throw FieldError("expected an array of names");
                    sum |= detail::EnumValueOf<T>(name);
                }
                v = static_cast<T>(sum);
                return;
            }
        }
        if (!j.is_number_integer()) throw FieldError("expected an enum number, found " + std::string(j.type_name()));
        v = static_cast<T>(detail::ReadNumber<int>(j));
    }
    static Json Write(const T& v) { return static_cast<int>(v); }
};

// One layer: its number, or its name in assets/layers.json.
struct LayerCodec {
    static void Read(const Json& j, int& layer, LoadContext& c);
    static Json Write(const int& layer) { return layer; }
};

// A set of layers: the sum of 1 << layer as a number, or the names of its layers (one as a string,
// several in an array).
struct LayerMaskCodec {
    static void Read(const Json& j, std::uint32_t& mask, LoadContext& c);
    static Json Write(const std::uint32_t& mask) { return mask; }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(const Json& j, V& v, LoadContext&) {
        if (!j.is_array() || j.size() != static_cast<std::size_t>(N))
            throw FieldError("expected an array of " + std::to_string(N) + " numbers");
        V read;
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number()) throw FieldError("expected an array of " + std::to_string(N) + " numbers");
            read[i] = detail::ReadNumber<float>(j[i]);
        }
        v = read;
    }
    static Json Write(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<glm::quat> {
    static void Read(const Json& j, glm::quat& q, LoadContext& c) {
        glm::vec3 e;
        FieldCodec<glm::vec3>::Read(j, e, c);
        q = QuatFromEuler(e);
    }
    static Json Write(const glm::quat& q) { return FieldCodec<glm::vec3>::Write(EulerFromQuat(q)); }
};

namespace detail {
// A reference is written as a path of object names from the file's root, or {"$id": n} in clones.
void ResolveObjectRef(const Json& j, LoadContext& c, std::function<void(GameObject*)> assign);
Json WriteObjectRef(const GameObject* o);
std::string ComponentMissing(const GameObject* o);
}  // namespace detail

template <>
struct FieldCodec<GameObject*> {
    static void Read(const Json& j, GameObject*& v, LoadContext& c) {
        v = nullptr;
        detail::ResolveObjectRef(j, c, [&v](GameObject* o) { v = o; });
    }
    static Json Write(GameObject* const& v) { return detail::WriteObjectRef(v); }
};

template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const Json& j, T*& v, LoadContext& c) {
        v = nullptr;
        const std::string where = c.Where();
        detail::ResolveObjectRef(j, c, [&v, &c, where](GameObject* o) {
            if (!o) return;
            v = o->GetComponent<T>();
            if (!v) c.errors.push_back(where + detail::ComponentMissing(o));
        });
    }
    static Json Write(T* const& v) { return detail::WriteObjectRef(v ? v->gameObject() : nullptr); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, LoadContext& c) {
        if (!j.is_array()) throw FieldError("expected an array, found " + std::string(j.type_name()));
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::Read(j[i], v[i], c);
            } catch (const FieldError& e) {
                throw FieldError("element " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    static Json Write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const T& e : v) a.push_back(FieldCodec<T>::Write(e));
        return a;
    }
};

template <DesignerStruct T>
struct FieldCodec<T> {
    static void Read(const Json& j, T& v, LoadContext& c) {
        if (!j.is_object()) throw FieldError("expected an object, found " + std::string(j.type_name()));
        FieldSet f(j, c);
        v.DeclareFields(f);
    }
    static Json Write(const T& v) {
        Json out = Json::object();
        FieldSet f(out);
        const_cast<T&>(v).DeclareFields(f);
        return out;
    }
};

template <class T>
FieldSet& FieldSet::operator()(const char* name, T& member) {
    return With<FieldCodec<T>>(name, member);
}

template <class Codec, class T>
FieldSet& FieldSet::With(const char* name, T& member) {
    switch (mode_) {
        case Mode::Read: {
            auto it = in_->find(name);
            if (it == in_->end()) break;
            consumed_.insert(name);
            context_->fieldStack.push_back(name);
            try {
                Codec::Read(*it, member, *context_);
            } catch (const FieldError& e) {
                context_->Fail(e.what());
            } catch (const Json::exception& e) {
                context_->Fail(e.what());
            }
            context_->fieldStack.pop_back();
            break;
        }
        case Mode::Write: (*out_)[name] = Codec::Write(member); break;
        case Mode::Operations: break;
    }
    return *this;
}

}  // namespace engine
