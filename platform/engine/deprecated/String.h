#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Create.h"
#include "engine/base/Ref.h"

namespace engine {

// A text boxed as an engine object for the older containers; its bytes may
// hold zero bytes, which end the text getCString gives.
class __String : public Ref {
public:
    static __String* create(const std::string& text) { return createAutoreleased<__String>(text); }
    static __String* createWithData(const unsigned char* data, std::size_t length) {
        return create(std::string(reinterpret_cast<const char*>(data), length));
    }
    // Null when the file is missing.
    static __String* createWithContentsOfFile(const std::string& fileName);

    bool init(const std::string& text) {
        _string = text;
        return true;
    }
    const char* getCString() const { return _string.c_str(); }
    int length() const { return static_cast<int>(_string.length()); }
    int intValue() const { return std::atoi(_string.c_str()); }
    unsigned int uintValue() const { return static_cast<unsigned int>(std::strtoul(_string.c_str(), nullptr, 10)); }
    float floatValue() const { return static_cast<float>(doubleValue()); }
    double doubleValue() const { return std::atof(_string.c_str()); }
    bool boolValue() const { return !(_string.empty() || _string == "0" || _string == "false"); }
    // As strcmp of the two texts.
    int compare(const char* text) const { return std::strcmp(_string.c_str(), text); }
    // True for a __String of the same bytes.
    virtual bool isEqual(const Ref* object) const {
        const auto* other = dynamic_cast<const __String*>(object);
        return other && other->_string == _string;
    }

    std::string _string;
};

}  // namespace engine
