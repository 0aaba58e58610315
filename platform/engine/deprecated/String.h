#pragma once

#include <cstdlib>
#include <string>

#include "engine/base/Create.h"
#include "engine/base/Ref.h"

namespace engine {

// A text boxed as an engine object for the older containers.
class __String : public Ref {
public:
    static __String* create(const std::string& text) { return createAutoreleased<__String>(text); }

    bool init(const std::string& text) {
        _string = text;
        return true;
    }
    const char* getCString() const { return _string.c_str(); }
    int length() const { return static_cast<int>(_string.length()); }
    int intValue() const { return std::atoi(_string.c_str()); }
    double doubleValue() const { return std::atof(_string.c_str()); }
    bool boolValue() const { return !(_string.empty() || _string == "0" || _string == "false"); }

    std::string _string;
};

}  // namespace engine
