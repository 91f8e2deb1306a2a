#pragma once

#include <string>

namespace marchland {

/// Small values that survive a restart, kept in the persistent data folder. A service. Each change is stored at once.
class Preferences {
public:
    Preferences();

    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetText(const std::string& key, const std::string& fallback = {}) const;
    void SetInt(const std::string& key, int value);
    void SetText(const std::string& key, const std::string& value);
};

}  // namespace marchland
