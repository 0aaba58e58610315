/*
 * Holds one dynamically typed value: `_type` tells which storage is live, with scalars in a union,
 * text in a string and containers behind unique_ptr. The pointers let a Value own containers of
 * Values although the class is incomplete in its own body, and copying clones them deeply. Scalar
 * conversions go through asDouble() and asInt(), whose results the narrower accessors cast.
 * Equality compares kinds first, so INTEGER 1 and DOUBLE 1.0 differ.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

class Value;

using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

// A dynamic value: a scalar, a text, or a vector or map of further values.
// The as* accessors convert between the scalar kinds; a container accessor on
// another kind gives an empty container.
class Value {
public:
    // The numbers are part of the interface: callers switch on getType().
    enum class Type {
        NONE = 0,
        BYTE = 1,
        INTEGER = 2,
        UNSIGNED = 3,
        FLOAT = 4,
        DOUBLE = 5,
        BOOLEAN = 6,
        STRING = 7,
        VECTOR = 8,
        MAP = 9,
        INT_KEY_MAP = 10,
    };

    static const Value Null;

    Value() = default;
    explicit Value(unsigned char v) : _type(Type::BYTE) { _number.byteVal = v; }
    explicit Value(int v) : _type(Type::INTEGER) { _number.intVal = v; }
    explicit Value(unsigned int v) : _type(Type::UNSIGNED) { _number.unsignedVal = v; }
    explicit Value(float v) : _type(Type::FLOAT) { _number.floatVal = v; }
    explicit Value(double v) : _type(Type::DOUBLE) { _number.doubleVal = v; }
    explicit Value(bool v) : _type(Type::BOOLEAN) { _number.boolVal = v; }
    // A null pointer becomes an empty text. Without this overload a string literal would pick the
    // bool constructor, since pointer to bool is a standard conversion and outranks the one to
    // std::string.
    explicit Value(const char* v) : _type(Type::STRING), _string(v ? v : "") {}
    explicit Value(std::string v) : _type(Type::STRING), _string(std::move(v)) {}
    explicit Value(ValueVector v) : _type(Type::VECTOR), _vector(std::make_unique<ValueVector>(std::move(v))) {}
    explicit Value(ValueMap v) : _type(Type::MAP), _map(std::make_unique<ValueMap>(std::move(v))) {}
    explicit Value(ValueMapIntKey v)
        : _type(Type::INT_KEY_MAP), _intKeyMap(std::make_unique<ValueMapIntKey>(std::move(v))) {}

    // The default member initializers run before the body, so the assignment starts from a valid
    // null value.
    Value(const Value& other) { *this = other; }
    Value(Value&& other) noexcept { *this = std::move(other); }
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value() = default;

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::NONE; }
    void clear() { *this = Value(); }

    // Wraps modulo 256 after the conversion to int: INTEGER 300 gives 44 and -1 gives 255.
    unsigned char asByte() const { return static_cast<unsigned char>(asInt()); }
    int asInt() const;
    // An UNSIGNED above the int range survives the detour, as the two casts cancel out: 4000000000
    // becomes -294967296 and then 4000000000 again.
    unsigned int asUnsignedInt() const { return static_cast<unsigned int>(asInt()); }
    float asFloat() const { return static_cast<float>(asDouble()); }
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    ValueVector& asValueVector() { return container(_vector, Type::VECTOR); }
    const ValueVector& asValueVector() const { return container(_vector, Type::VECTOR); }
    ValueMap& asValueMap() { return container(_map, Type::MAP); }
    const ValueMap& asValueMap() const { return container(_map, Type::MAP); }
    ValueMapIntKey& asIntKeyMap() { return container(_intKeyMap, Type::INT_KEY_MAP); }
    const ValueMapIntKey& asIntKeyMap() const { return container(_intKeyMap, Type::INT_KEY_MAP); }

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    // A value of the container's own kind owns it; any other kind hands out a
    // shared empty one (asserted for the mutable form).
    template <class C>
    C& container(std::unique_ptr<C>& slot, Type kind) {
        ENGINE_ASSERT(_type == kind, "Value holds another kind");
        if (_type != kind) {
            // One scratch object exists per container type, shared by all values. Clearing it on
            // each call drops what an earlier caller wrote, so a reference to it must not be kept.
            static C scratch;
            scratch.clear();
            return scratch;
        }
        return *slot;
    }
    template <class C>
    const C& container(const std::unique_ptr<C>& slot, Type kind) const {
        static const C empty;
        return _type == kind && slot ? *slot : empty;
    }

    Type _type = Type::NONE;
    // Only the member that `_type` names may be read. Assignment copies the union as a whole,
    // whichever member is live.
    union {
        unsigned char byteVal;
        int intVal;
        unsigned int unsignedVal;
        float floatVal;
        double doubleVal;
        bool boolVal;
    } _number{};
    std::string _string;
    std::unique_ptr<ValueVector> _vector;
    std::unique_ptr<ValueMap> _map;
    std::unique_ptr<ValueMapIntKey> _intKeyMap;
};

// Defined out here because a static member of the class's own type cannot be initialized while
// that type is incomplete.
inline const Value Value::Null;

inline Value& Value::operator=(const Value& other) {
    if (this == &other) return *this;
    _type = other._type;
    _number = other._number;
    _string = other._string;
    _vector = other._vector ? std::make_unique<ValueVector>(*other._vector) : nullptr;
    _map = other._map ? std::make_unique<ValueMap>(*other._map) : nullptr;
    _intKeyMap = other._intKeyMap ? std::make_unique<ValueMapIntKey>(*other._intKeyMap) : nullptr;
    return *this;
}

inline Value& Value::operator=(Value&& other) noexcept {
    if (this == &other) return *this;
    _type = other._type;
    _number = other._number;
    _string = std::move(other._string);
    _vector = std::move(other._vector);
    _map = std::move(other._map);
    _intKeyMap = std::move(other._intKeyMap);
    // The moved-from pointers are null, so the source must stop claiming a container kind;
    // otherwise the mutable accessor would dereference an empty slot.
    other._type = Type::NONE;
    return *this;
}

// A text that does not start with a number gives 0 through atof, as do containers and NONE.
inline double Value::asDouble() const {
    switch (_type) {
        case Type::BYTE: return _number.byteVal;
        case Type::INTEGER: return _number.intVal;
        case Type::UNSIGNED: return _number.unsignedVal;
        case Type::FLOAT: return _number.floatVal;
        case Type::DOUBLE: return _number.doubleVal;
        case Type::BOOLEAN: return _number.boolVal ? 1.0 : 0.0;
        case Type::STRING: return std::atof(_string.c_str());
        default: return 0.0;
    }
}

// INTEGER, UNSIGNED and STRING return directly; the other kinds pass through asDouble() and the
// clamp. DOUBLE -2.7 gives -2 and 3e10 gives 2147483647, whereas UNSIGNED 4294967295 wraps to -1
// instead of saturating.
inline int Value::asInt() const {
    switch (_type) {
        case Type::INTEGER: return _number.intVal;
        case Type::UNSIGNED: return static_cast<int>(_number.unsignedVal);
        case Type::STRING: return std::atoi(_string.c_str());
        default: {
            // Truncation toward zero; out of range saturates instead of being undefined.
            const double number = asDouble();
            // NaN fails both range comparisons below and would reach the cast, which is undefined
            // for it.
            if (std::isnan(number)) return 0;
            if (number <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
            if (number >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
            return static_cast<int>(number);
        }
    }
}

// Containers are false even when they have elements. A text is compared exactly and not read as a
// number, so "0.0" and "False" are both true.
inline bool Value::asBool() const {
    switch (_type) {
        case Type::BOOLEAN: return _number.boolVal;
        case Type::STRING: return !(_string.empty() || _string == "0" || _string == "false");
        case Type::VECTOR:
        case Type::MAP:
        case Type::INT_KEY_MAP:
        case Type::NONE: return false;
        default: return asDouble() != 0.0;
    }
}

inline std::string Value::asString() const {
    // Large enough for the longest output: a %.14g text such as -1.2345678901234e-308 takes 21
    // characters plus the terminator.
    char text[32];
    switch (_type) {
        case Type::STRING: return _string;
        case Type::BOOLEAN: return _number.boolVal ? "true" : "false";
        case Type::BYTE:
        case Type::INTEGER: std::snprintf(text, sizeof text, "%d", asInt()); return text;
        case Type::UNSIGNED: std::snprintf(text, sizeof text, "%u", _number.unsignedVal); return text;
        case Type::FLOAT:
        // Fourteen significant digits hide the usual rounding noise of doubles, so 0.1 + 0.2
        // prints as 0.3, but a FLOAT 0.1 shows its widened value, 0.10000000149012. The text
        // therefore need not convert back to the identical double.
        case Type::DOUBLE: std::snprintf(text, sizeof text, "%.14g", asDouble()); return text;
        default: return std::string();
    }
}

inline bool Value::operator==(const Value& other) const {
    if (_type != other._type) return false;
    switch (_type) {
        case Type::NONE: return true;
        case Type::STRING: return _string == other._string;
        case Type::VECTOR: return asValueVector() == other.asValueVector();
        case Type::MAP: return asValueMap() == other.asValueMap();
        case Type::INT_KEY_MAP: return asIntKeyMap() == other.asIntKeyMap();
        case Type::BOOLEAN: return _number.boolVal == other._number.boolVal;
        // BYTE, INTEGER, UNSIGNED and FLOAT fit a double exactly, so nothing is lost by comparing
        // there. A NaN value is unequal even to its own copy.
        default: return asDouble() == other.asDouble();
    }
}

}  // namespace engine
