/*
 * Reads JSON text into Json values, writes them back as indented text, and converts a value to the
 * type that a caller asks for. For reading, nlohmann's parser sends its events to a Builder, which
 * keeps a stack of open containers and hands each finished one to its parent. For writing, a
 * Writer goes down the value and appends to a single string. Failures leave through Fail(), so the
 * callers here test no results.
 */
#include "platform/base/json.h"

#include <cmath>
#include <iterator>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/base/error.h"

namespace marchland {
namespace {

/// Destroying and copying a value go down its levels on the stack.
constexpr std::size_t MAX_DEPTH = 256;

/// Puts values together from the parser's events. The parser dictates the names of the methods.
class Builder {
public:
    Json TakeResult() { return std::move(_result); }

    // An empty initializer makes a default Json, which is null.
    bool null() { return Add({}); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(std::int64_t value) { return Add(value); }
    // The parser reports integers without a minus sign here. 9223372036854775807 still fits and
    // stays an integer; one more becomes a double, rounded if need be.
    bool number_unsigned(std::uint64_t value) {
        if (std::in_range<std::int64_t>(value)) return Add(static_cast<std::int64_t>(value));
        return Add(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) { return Add(value); }
    bool string(const std::string& value) { return Add(value); }
    // The parser's interface asks for this method, but only binary formats have such values, never
    // JSON text.
    static bool binary(const nlohmann::json::binary_t&) { return false; }

    bool start_object(std::size_t) { return Open(); }
    // Adds the member with a null value, which the next Add() at this level replaces. Add() relies
    // on this to tell an object from an array.
    bool key(const std::string& name) {
        _open.back().members.emplace_back(name, Json());
        return true;
    }
    bool end_object() { return Close(std::move(_open.back().members)); }
    bool start_array(std::size_t) { return Open(); }
    bool end_array() { return Close(std::move(_open.back().elements)); }

    static bool parse_error(std::size_t, const std::string&, const std::exception& failure) {
        // The parser's text begins with an error code in brackets, and may end with a token of any length.
        constexpr std::size_t LONGEST_MESSAGE = 240;
        const std::string_view message = failure.what();
        // Cuts the bracketed code off at the first blank. Without a blank, npos + 1 wraps to 0 and
        // the text is kept from its start.
        Fail("malformed JSON: {}", message.substr(message.find(' ') + 1, LONGEST_MESSAGE));
    }

private:
    /// An object has a member by the time a value comes; an array never has.
    struct Container {
        Json::Array elements;
        Json::Members members;
    };

    // 256 containers may be open at once; the next one fails before it is added.
    bool Open() {
        if (_open.size() == MAX_DEPTH) Fail("malformed JSON: nested more than {} levels deep", MAX_DEPTH);
        _open.emplace_back();
        return true;
    }
    // Takes the container by value, so its contents have been moved out before pop_back() destroys
    // their place on the stack.
    bool Close(Json container) {
        _open.pop_back();
        return Add(std::move(container));
    }
    // Puts a finished value where it belongs: the result when nothing is open, the end of an open
    // array, or the member that key() has just added.
    bool Add(Json value) {
        if (_open.empty()) {
            _result = std::move(value);
        } else if (_open.back().members.empty()) {
            _open.back().elements.push_back(std::move(value));
        } else {
            _open.back().members.back().second = std::move(value);
        }
        return true;
    }

    std::vector<Container> _open;
    Json _result;
};

// Bytes that are not valid UTF-8 come out as the replacement character; by default dump() would
// throw on them.
std::string Scalar(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

class Json::Writer {
public:
    explicit Writer(std::string_view lineEnd) : _lineEnd(lineEnd) {}

    std::string TakeText() { return std::move(_text); }

    void Write(const Json& json) {
        std::visit([this](const auto& value) { WriteValue(value); }, json._value);
    }

private:
    void Write(const Members::value_type& member) {
        _text += Scalar(member.first) + ": ";
        Write(member.second);
    }

    void WriteValue(std::monostate) { _text += "null"; }
    void WriteValue(std::int64_t value) { _text += std::to_string(value); }
    void WriteValue(const Array& elements) { WriteItems('[', elements, ']'); }
    void WriteValue(const Members& members) { WriteItems('{', members, '}'); }
    // Takes what the overloads above do not: booleans, doubles and strings. As a template it
    // matches a boolean exactly, so none is converted to an integer.
    void WriteValue(const auto& value) { _text += Scalar(value); }

    void WriteItems(char opening, const auto& items, char closing) {
        _text += opening;
        ++_depth;
        for (const auto& item : items) {
            // Elements lie side by side, so only the first has the address of data(); a comma goes
            // before each other one.
            if (&item != items.data()) _text += ',';
            BreakLine();
            Write(item);
        }
        // The level goes down first, so that the closing bracket lines up with the line that
        // opened it. An empty container gets no line break at all.
        --_depth;
        if (!items.empty()) BreakLine();
        _text += closing;
    }
    void BreakLine() { _text.append(_lineEnd).append(2 * _depth, ' '); }

    std::string_view _lineEnd;
    std::string _text;
    std::size_t _depth = 0;
};

Json Json::Parse(std::string_view text) {
    // The parser would take a zero byte for the end of the text.
    if (text.find('\0') != text.npos) Fail("malformed JSON: the text holds a zero byte");
    Builder builder;
    // The returned flag can be ignored: parse_error() throws, and the other events of JSON text
    // return true.
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    return builder.TakeResult();
}

std::string Json::Indented(std::string_view lineEnd) const {
    Writer writer(lineEnd);
    writer.Write(*this);
    return writer.TakeText();
}

template <class T>
const T& Json::As(const char* expected) const {
    // Indexed by the variant's alternative, so the order must match that of _value. The assertion
    // below checks only the count.
    constexpr const char* KINDS[] = {"null", "a boolean", "a number", "a number", "a text", "an array", "an object"};
    static_assert(std::size(KINDS) == std::variant_size_v<decltype(_value)>);
    const T* value = std::get_if<T>(&_value);
    if (!value) Fail("expected {}, got {}", expected, KINDS[_value.index()]);
    return *value;
}

bool Json::AsBool() const { return As<bool>("a boolean"); }
const std::string& Json::AsText() const { return As<std::string>("a text"); }
const Json::Array& Json::AsArray() const { return As<Array>("an array"); }
const Json::Members& Json::AsObject() const { return As<Members>("an object"); }

// A double counts when it is whole and in range: 3.0 does, 2.5 does not. NaN fails the first
// comparison, infinity the range.
bool Json::IsInt() const {
    if (const auto* whole = std::get_if<std::int64_t>(&_value)) return std::in_range<std::int32_t>(*whole);
    const double* value = std::get_if<double>(&_value);
    return value && *value == std::floor(*value) && *value >= std::numeric_limits<std::int32_t>::min() &&
           *value <= std::numeric_limits<std::int32_t>::max();
}

std::int32_t Json::AsInt() const {
    const std::int64_t value = AsInt64();
    if (!std::in_range<std::int32_t>(value)) Fail("expected a 32-bit integer, got {}", value);
    return static_cast<std::int32_t>(value);
}

std::int64_t Json::AsInt64() const {
    const double* value = std::get_if<double>(&_value);
    if (!value) return As<std::int64_t>("a number");
    // The cast below is undefined outside the range, so 2^63 and beyond is refused first. NaN
    // differs from its own floor and fails too.
    if (*value != std::floor(*value) || std::abs(*value) >= 0x1p63) Fail("expected an integer, got {}", *value);
    return static_cast<std::int64_t>(*value);
}

// Every 64-bit integer is within a float's range, so it is only rounded. For doubles, the negated
// comparison below also refuses NaN, which compares false with everything.
float Json::AsFloat() const {
    if (const auto* whole = std::get_if<std::int64_t>(&_value)) return static_cast<float>(*whole);
    const double value = As<double>("a number");
    // From half a step above the largest float on, a number rounds to infinity.
    if (!(std::abs(value) < 0x1.ffffffp127)) Fail("expected a number that fits a float, got {}", value);
    return static_cast<float>(value);
}

// Searches from the end, so {"a":1,"a":2} gives 2 for "a". The pointer leads into this value and
// holds only while its members stay unchanged.
const Json* Json::Find(std::string_view name) const {
    const Members& members = AsObject();
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        if (member->first == name) return &member->second;
    }
    return nullptr;
}

}  // namespace marchland
