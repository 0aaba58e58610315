#pragma once

#include <map>
#include <string>

namespace engine {

// Typed settings kept in an XML file under the writable path: read on first
// use, written by flush(). A value read as another type than it was set as
// is converted from its text.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Tests only: forgets the store so the next getInstance() reads the file again.
    static void resetInstance();

    bool getBoolForKey(const char* key, bool defaultValue = false) const;
    int getIntegerForKey(const char* key, int defaultValue = 0) const;
    float getFloatForKey(const char* key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const char* key, double defaultValue = 0.0) const;
    std::string getStringForKey(const char* key, const std::string& defaultValue = "") const;

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    // Writes every value to the file; false when it cannot be written.
    bool flush();
    static const std::string& getXMLFilePath();

private:
    UserDefault();
    const std::string* find(const char* key) const;

    std::map<std::string, std::string> _values;
};

}  // namespace engine
