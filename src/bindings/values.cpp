/*
 * Binds the small value types to Lua: vectors, quaternion, colour and rectangle. Numbers() turns a
 * value into a GLM vector, Arithmetic does the sum on that vector, and From() turns the result
 * back into the bound type. ClassWithArithmetic() registers the resulting operators, and
 * BindValues() then adds the fields and whatever is particular to a type. Operands are taken by
 * value, so an operator gives a new value and leaves its operands unchanged.
 */
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include "bindings/families.h"
#include "platform/math/color.h"
#include "platform/math/geometry.h"

namespace marchland {
namespace {

// Colours do their arithmetic as vectors.
template <class V>
V Numbers(V vector) {
    return vector;
}
// For these three types the plain overloads win over the template, which would return the value
// unchanged.
Vector4 Numbers(Color color) { return {color.r, color.g, color.b, color.a}; }
// Fixes the order x, y, z, w for printing, independent of how the quaternion stores its parts.
Vector4 Numbers(Quaternion rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }
Vector4 Numbers(Rect rect) { return {rect.x, rect.y, rect.width, rect.height}; }

template <class T>
struct Arithmetic {
    static T Add(T a, T b) { return From(Numbers(a) + Numbers(b)); }
    static T Subtract(T a, T b) { return From(Numbers(a) - Numbers(b)); }
    // Works component by component and is no dot product: (1, 2) * (3, 4) gives (3, 8).
    static T Multiply(T a, T b) { return From(Numbers(a) * Numbers(b)); }
    static T Scale(T a, float factor) { return From(Numbers(a) * factor); }
    // Lua passes operands in written order, so `2 * v` arrives with the number first.
    static T ScaleFromLeft(float factor, T a) { return Scale(a, factor); }
    static T Divide(T a, float divisor) { return From(Numbers(a) / divisor); }
    /// Lua passes the one operand twice.
    static T Negate(T a, T) { return Subtract(T(), a); }

    // Color is rebuilt from its four components, while a vector already has the right type. The
    // branch is chosen at compile time, so the one that doesn't fit T is never instantiated.
    static T From(decltype(Numbers(T())) numbers) {
        if constexpr (std::same_as<T, Color>) {
            return {numbers.x, numbers.y, numbers.z, numbers.w};
        } else {
            return numbers;
        }
    }
};

template <class V>
float Length(V vector) {
    return glm::length(vector);
}

template <class T>
std::string ToText(T value) {
    // Needs a name of its own, because the span below points into it while the text is being
    // built.
    const auto numbers = Numbers(value);
    return fmt::format("({})", fmt::join(std::span(glm::value_ptr(numbers), numbers.length()), ", "));
}

Vector3 Direction(Vector3 vector) { return Normalized(vector); }
float Dot(Vector3 a, Vector3 b) { return glm::dot(a, b); }
Vector3 Cross(Vector3 a, Vector3 b) { return glm::cross(a, b); }

// Scripts give x, y, z, w, but the constructor takes w first.
Quaternion NewQuaternion(float x, float y, float z, float w) { return {w, x, y, z}; }
Quaternion Euler(float x, float y, float z) { return FromEuler({x, y, z}); }
// The right operand acts first: rotating a vector by `a * b` equals rotating it by b and then by
// a.
Quaternion Combine(Quaternion second, Quaternion first) { return second * first; }
Vector3 Rotate(Quaternion rotation, Vector3 vector) { return rotation * vector; }

template <class T>
lua::ClassBuilder<T> ClassWithArithmetic(lua::Binder& lua, const char* name) {
    using Operators = Arithmetic<T>;
    // Three functions share "__mul", told apart by their operand types: value by number, number by
    // value, and value by value.
    return lua.Class<T>(name)
        .template Method<&Operators::Add>("__add")
        .template Method<&Operators::Subtract>("__sub")
        .template Method<&Operators::Scale>("__mul")
        .template Method<&Operators::ScaleFromLeft>("__mul")
        .template Method<&Operators::Multiply>("__mul")
        .template Method<&Operators::Divide>("__div")
        .template Method<&Operators::Negate>("__unm")
        .template Method<&ToText<T>>("__tostring");
}

}  // namespace

void BindValues(lua::Binder& lua) {
    ClassWithArithmetic<Vector2>(lua, "Vector2")
        .New<float, float>(0, 0)
        .Field<&Vector2::x>("x")
        .Field<&Vector2::y>("y")
        .Property<&Length<Vector2>>("length");

    ClassWithArithmetic<Vector3>(lua, "Vector3")
        .New<float, float, float>(0, 0, 0)
        .Field<&Vector3::x>("x")
        .Field<&Vector3::y>("y")
        .Field<&Vector3::z>("z")
        .Property<&Length<Vector3>>("length")
        .Property<&Direction>("normalized")
        .Method<&Dot>("Dot")
        .Method<&Cross>("Cross");

    ClassWithArithmetic<Vector4>(lua, "Vector4")
        .New<float, float, float, float>(0, 0, 0, 0)
        .Field<&Vector4::x>("x")
        .Field<&Vector4::y>("y")
        .Field<&Vector4::z>("z")
        .Field<&Vector4::w>("w");

    // Left out of ClassWithArithmetic() because its product means composing rotations or turning a
    // vector, not multiplying components. The numbers 0, 0, 0, 1 are the identity rotation.
    lua.Class<Quaternion>("Quaternion")
        .Static<&NewQuaternion>("new", 0, 0, 0, 1)
        .Static<&Euler>("Euler")
        .Static<&LookRotation>("LookRotation", WORLD_UP)
        .Field<&Quaternion::x>("x")
        .Field<&Quaternion::y>("y")
        .Field<&Quaternion::z>("z")
        .Field<&Quaternion::w>("w")
        .Property<&ToEuler>("angles")
        .Method<&Combine>("__mul")
        .Method<&Rotate>("__mul")
        .Method<&ToText<Quaternion>>("__tostring");

    // The last number is alpha, so 0, 0, 0, 1 is opaque black.
    ClassWithArithmetic<Color>(lua, "Color")
        .New<float, float, float, float>(0, 0, 0, 1)
        .Field<&Color::r>("r")
        .Field<&Color::g>("g")
        .Field<&Color::b>("b")
        .Field<&Color::a>("a");

    lua.Class<Rect>("Rect")
        .New<float, float, float, float>(0, 0, 0, 0)
        .Field<&Rect::x>("x")
        .Field<&Rect::y>("y")
        .Field<&Rect::width>("width")
        .Field<&Rect::height>("height")
        .Method<&Rect::Contains>("Contains")
        .Method<&ToText<Rect>>("__tostring");
}

}  // namespace marchland
