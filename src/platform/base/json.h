#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace marchland {

/// A JSON value. An object keeps its members in order, repeated names included. Asking a value for what it is not
/// throws an Error: "expected a number, got a text".
class Json {
public:
    using Array = std::vector<Json>;
    using Members = std::vector<std::pair<std::string, Json>>;

    Json() = default;
    Json(bool value) : _value(value) {}
    Json(int value) : _value(std::int64_t{value}) {}
    Json(std::int64_t value) : _value(value) {}
    Json(double value) : _value(value) {}
    Json(const char* value) : _value(std::string(value)) {}
    Json(std::string value) : _value(std::move(value)) {}
    Json(Array value) : _value(std::move(value)) {}
    Json(Members value) : _value(std::move(value)) {}

    /// Takes time linear in the text, which may begin with a byte-order mark. Malformed text and nesting deeper than
    /// any document needs are Errors.
    static Json Parse(std::string_view text);
    /// One member or element a line, two blanks a level, no final line end. Empty containers are "{}" and "[]".
    std::string Indented(std::string_view lineEnd = "\n") const;

    bool IsNull() const { return std::holds_alternative<std::monostate>(_value); }
    bool IsNumber() const {
        return std::holds_alternative<std::int64_t>(_value) || std::holds_alternative<double>(_value);
    }
    bool IsText() const { return std::holds_alternative<std::string>(_value); }
    /// Whether AsInt() takes it.
    bool IsInt() const;
    bool IsArray() const { return std::holds_alternative<Array>(_value); }
    bool IsObject() const { return std::holds_alternative<Members>(_value); }

    bool AsBool() const;
    /// A whole number that fits.
    std::int32_t AsInt() const;
    std::int64_t AsInt64() const;
    /// A number that is finite as a float.
    float AsFloat() const;
    const std::string& AsText() const;
    const Array& AsArray() const;
    const Members& AsObject() const;

    /// The object's last member of that name, or none. The search is linear.
    const Json* Find(std::string_view name) const;

private:
    class Writer;

    template <class T>
    const T& As(const char* expected) const;

    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Members> _value;
};

}  // namespace marchland
