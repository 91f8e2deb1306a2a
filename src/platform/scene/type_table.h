#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/json.h"
#include "platform/base/object.h"
#include "platform/base/packed_numbers.h"
#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/math/matrix.h"

// How documents fill objects, and how objects are copied. A class lists its name and its scene-set fields once,
//
//     void TerrainTag::Describe(TypeTable<TerrainTag>& type) {
//         type.Name("TerrainTag").Field<&TerrainTag::_terrainTag>("_terrainTag");
//     }
//
// and is made known with RegisterType<TerrainTag>(). A field is a number, flag, text, enumeration, vector, colour,
// rectangle, quaternion or matrix; a Handle; a plain record with a Describe() of its own; a list or array of any of
// these; or of a type for which a ReadField() overload is declared beside it. Include this header in sources only:
// component.h and asset.h declare TypeTable.
namespace marchland {

/// Finds what a reference in a document ("bundle#asset", "#asset", "@Keep/Gate") names.
class References {
public:
    virtual ~References() = default;
    /// An Error when it names nothing.
    virtual Handle<Object> Resolve(const std::string& reference) = 0;
};

/// From the objects of an original to their counterparts in its copy.
using Counterparts = std::unordered_map<const Object*, Object*>;

struct FieldInfo {
    std::string name;
    std::function<void(void* record, const Json& value, References& references)> read;
    std::function<void(const void* from, void* to, const Counterparts& counterparts)> copy;
};

struct TypeInfo {
    std::string name;
    const std::type_info* cppType = nullptr;
    std::vector<FieldInfo> fields;
    /// Runs when a document has filled the fields. May be none.
    void (*finish)(void* record) = nullptr;
    /// None for a plain record, and for a class that cannot be made without arguments.
    Handle<Object> (*make)() = nullptr;
    /// Whether the object is of this class or one derived from it. None for a plain record.
    bool (*matches)(const Object& object) = nullptr;
};

template <class T>
class TypeTable;
template <class T>
concept Described = requires(TypeTable<T>& type) {
    T::Describe(type);
};
template <Described T>
const TypeInfo& TypeOf();

void RegisterType(const TypeInfo& type);
/// Lets documents and scripts name the classes, until the engine goes. Registering one twice is harmless.
template <Described... Types>
void RegisterType() {
    (RegisterType(TypeOf<Types>()), ...);
}
/// An Error when no such type is registered.
const TypeInfo& FindType(std::string_view name);
/// None when the object's own class is not registered.
const TypeInfo* FindType(const Object& object);

/// Fills a record from a JSON object, passing over "type". An unknown member or a wrong value is an Error that begins
/// with the path of the field: "lods: [2]: mesh: ...".
void ReadFields(const TypeInfo& type, void* record, const Json& members, References& references);
/// The same for an object of a registered class. A component also takes "enabled".
void ReadFields(Object& object, const Json& members, References& references);
/// Makes the object that a JSON object describes: of the class that its "type" names, which is no component.
Handle<Object> ReadObject(const Json& members, References& references);

void ReadField(bool& field, const Json& value, References& references);
void ReadField(int& field, const Json& value, References& references);
void ReadField(float& field, const Json& value, References& references);
void ReadField(std::string& field, const Json& value, References& references);
void ReadField(Vector2& field, const Json& value, References& references);
void ReadField(Vector3& field, const Json& value, References& references);
void ReadField(Vector4& field, const Json& value, References& references);
void ReadField(Color& field, const Json& value, References& references);
void ReadField(Rect& field, const Json& value, References& references);
void ReadField(Matrix4& field, const Json& value, References& references);

namespace detail {

template <class T>
bool Matches(const Object& object) {
    if constexpr (std::is_same_v<T, Object>) {
        return true;
    } else {
        return dynamic_cast<const T*>(&object) != nullptr;
    }
}
/// Null is none, a text is a reference, and an object is written out in place. A reference to a scene object also
/// stands for its first component of the wanted class.
Handle<Object> ReadReference(const Json& value, References& references, const std::type_info& wanted,
                             bool (*matches)(const Object&));
void RequireElementCount(const Json& array, std::size_t count);
/// In a handler: throws the failure again, an Error with the element's place before its text.
[[noreturn]] void FailAtElement(std::size_t index);

template <class T>
struct IsSequence : std::false_type {};
template <class T, class Allocator>
struct IsSequence<std::vector<T, Allocator>> : std::true_type {};
template <class T, std::size_t N>
struct IsSequence<std::array<T, N>> : std::true_type {};

/// The numbers that a document's enumeration is checked against. A value outside them is refused as unknown.
inline constexpr int LOWEST_ENUM_NUMBER = -64;
inline constexpr int HIGHEST_ENUM_NUMBER = 255;

/// Whether the value has a name in its enumeration. The compiler spells a value in a function's signature by its name
/// when it has one, and as a cast of its number, "(Kind)7", when it has none.
template <auto Value>
constexpr bool IsNamedValue() {
    constexpr std::string_view spelled = __PRETTY_FUNCTION__;
    constexpr std::size_t at = spelled.rfind("Value = ");
    static_assert(at != std::string_view::npos, "the compiler spells signatures in an unknown way");
    return spelled[at + std::string_view("Value = ").size()] != '(';
}
/// Element i tells whether the number LOWEST_ENUM_NUMBER + i is a value of T.
template <class T, int... Offsets>
constexpr std::array<bool, sizeof...(Offsets)> NamedNumbers(std::integer_sequence<int, Offsets...>) {
    return {IsNamedValue<static_cast<T>(LOWEST_ENUM_NUMBER + Offsets)>()...};
}
template <class T>
inline constexpr auto NAMED_NUMBERS =
    NamedNumbers<T>(std::make_integer_sequence<int, HIGHEST_ENUM_NUMBER - LOWEST_ENUM_NUMBER + 1>());
[[noreturn]] void RefuseEnumNumber(int number, const std::type_info& type, std::span<const bool> named);

/// How many numbers an element of a list is, when the list may be packed numbers; else none.
template <class T>
constexpr std::size_t PackedWidth() {
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
        return 1;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return 2;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return 3;
    } else if constexpr (std::is_same_v<T, Vector4> || std::is_same_v<T, Color> || std::is_same_v<T, Rect>) {
        return 4;
    } else if constexpr (std::is_same_v<T, Matrix4>) {
        return 16;
    } else {
        return 0;
    }
}

/// A colour, rectangle or matrix from packed floats, in the order that its array in a document lists them.
template <class T>
T FromFloats(const float* numbers) {
    if constexpr (std::is_same_v<T, Matrix4>) {
        Matrix4 matrix;
        for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = numbers[i];
        return matrix;
    } else {
        return {numbers[0], numbers[1], numbers[2], numbers[3]};
    }
}

void RequireCount(std::size_t got, std::size_t count);

template <class T>
void ReadPacked(T& field, std::string_view text) {
    using Element = typename T::value_type;
    constexpr std::size_t WIDTH = PackedWidth<Element>();
    const std::size_t count = PackedCount(text, WIDTH);
    if constexpr (requires { field.clear(); }) {
        field = T(count);
    } else {
        RequireCount(count, field.size());
    }
    if constexpr (std::is_same_v<Element, int>) {
        static_assert(std::is_same_v<int, std::int32_t>);
        UnpackInts(text, WIDTH, field);
    } else if constexpr (std::is_same_v<Element, Color> || std::is_same_v<Element, Rect>) {
        std::vector<float> numbers(count * WIDTH);
        UnpackFloats(text, WIDTH, numbers);
        for (std::size_t i = 0; i < count; ++i) field[i] = FromFloats<Element>(&numbers[i * WIDTH]);
    } else {
        // Vectors and matrices are their numbers, in the order of the document.
        static_assert(sizeof(Element) == WIDTH * sizeof(float));
        UnpackFloats(text, WIDTH, {reinterpret_cast<float*>(field.data()), count * WIDTH});
    }
}

template <class T>
void Redirect(Handle<T>& field, const Counterparts& counterparts) {
    const auto found = counterparts.find(field.Get());
    if (found != counterparts.end()) field = static_cast<T*>(found->second);
}
template <class T>
void Redirect(T& field, const Counterparts& counterparts) {
    if constexpr (IsSequence<T>::value) {
        for (auto& element : field) Redirect(element, counterparts);
    } else if constexpr (Described<T>) {
        for (const FieldInfo& member : TypeOf<T>().fields) member.copy(&field, &field, counterparts);
    }
}

}  // namespace detail

/// An enumeration is read as the number of one of its values.
template <class T>
void ReadField(T& field, const Json& value, References& references) requires std::is_enum_v<T> {
    static_assert(!std::is_convertible_v<T, int>, "a document's enumeration is scoped, so that each number has a type");
    static_assert(std::is_signed_v<std::underlying_type_t<T>> && sizeof(std::underlying_type_t<T>) >= 2,
                  "a document's enumeration holds every number that it is checked against");
    int number = 0;
    ReadField(number, value, references);
    const auto& named = detail::NAMED_NUMBERS<T>;
    const bool known = number >= detail::LOWEST_ENUM_NUMBER && number <= detail::HIGHEST_ENUM_NUMBER &&
                       named[number - detail::LOWEST_ENUM_NUMBER];
    if (!known) detail::RefuseEnumNumber(number, typeid(T), named);
    field = static_cast<T>(number);
}

template <Described T>
void ReadField(T& field, const Json& value, References& references) {
    ReadFields(TypeOf<T>(), &field, value, references);
}

template <class T>
void ReadField(Handle<T>& field, const Json& value, References& references) {
    field = detail::ReadReference(value, references, typeid(T), detail::Matches<T>).template As<T>();
}

template <class T>
void ReadField(T& field, const Json& value, References& references) requires detail::IsSequence<T>::value {
    if constexpr (detail::PackedWidth<typename T::value_type>() > 0) {
        if (value.IsText() && IsPackedNumbers(value.AsText())) return detail::ReadPacked(field, value.AsText());
    }
    const Json::Array& elements = value.AsArray();
    if constexpr (requires { field.clear(); }) {
        field = T(elements.size());
    } else {
        detail::RequireElementCount(value, field.size());
    }
    // A record may hold thousands of elements, so the place of a failure is worked out only once it happens.
    std::size_t i = 0;
    try {
        for (; i < elements.size(); ++i) ReadField(field[i], elements[i], references);
    } catch (...) {
        detail::FailAtElement(i);
    }
}

/// What a class's Describe() fills in.
template <class T>
class TypeTable {
public:
    explicit TypeTable(TypeInfo& info) : _info(info) {}

    TypeTable& Name(std::string name) {
        _info.name = std::move(name);
        return *this;
    }

    /// Takes over the fields of a base class.
    template <Described B>
    TypeTable& Base() {
        for (const FieldInfo& field : TypeOf<B>().fields) {
            _info.fields.push_back({field.name,
                                    [&field](void* record, const Json& value, References& references) {
                                        field.read(static_cast<B*>(&Of(record)), value, references);
                                    },
                                    [&field](const void* from, void* to, const Counterparts& counterparts) {
                                        field.copy(static_cast<const B*>(&Of(from)), static_cast<B*>(&Of(to)),
                                                   counterparts);
                                    }});
        }
        return *this;
    }

    template <auto Member>
    TypeTable& Field(const char* name) {
        return Add(
            name,
            [](void* record, const Json& value, References& references) {
                ReadField(Of(record).*Member, value, references);
            },
            [](const void* from, void* to, const Counterparts& counterparts) {
                Of(to).*Member = Of(from).*Member;
                detail::Redirect(Of(to).*Member, counterparts);
            });
    }

    /// A field behind a pair of accessors. The getter gives one of the types that a field can have.
    template <auto Getter, auto Setter>
    TypeTable& Property(const char* name) {
        return Add(
            name,
            [](void* record, const Json& value, References& references) {
                auto field = (Of(record).*Getter)();
                ReadField(field, value, references);
                (Of(record).*Setter)(std::move(field));
            },
            [](const void* from, void* to, const Counterparts& counterparts) {
                auto field = (Of(from).*Getter)();
                detail::Redirect(field, counterparts);
                (Of(to).*Setter)(std::move(field));
            });
    }

    /// A method to run when a document has filled the fields: it checks them, throwing an Error, or derives from them.
    template <auto Method>
    TypeTable& Finish() {
        _info.finish = [](void* record) { (Of(record).*Method)(); };
        return *this;
    }

private:
    static T& Of(void* record) { return *static_cast<T*>(record); }
    static const T& Of(const void* record) { return *static_cast<const T*>(record); }

    TypeTable& Add(const char* name, void (*read)(void*, const Json&, References&),
                   void (*copy)(const void*, void*, const Counterparts&)) {
        _info.fields.push_back({name, read, copy});
        return *this;
    }

    TypeInfo& _info;
};

template <Described T>
const TypeInfo& TypeOf() {
    static const TypeInfo described = [] {
        TypeInfo info;
        info.cppType = &typeid(T);
        if constexpr (std::is_base_of_v<Object, T>) {
            info.matches = detail::Matches<T>;
            if constexpr (std::is_default_constructible_v<T>) info.make = [] { return Handle<Object>(Make<T>()); };
        }
        TypeTable<T> table(info);
        T::Describe(table);
        return info;
    }();
    return described;
}

}  // namespace marchland
