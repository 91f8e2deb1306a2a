#pragma once

#include <string>

#include "platform/base/json.h"

namespace marchland {

/// Small values that survive a restart, kept in the persistent data folder. A service. Each change is stored at once.
/// A value of the other kind reads as missing.
class Preferences {
public:
    Preferences();

    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetText(const std::string& key, const std::string& fallback = {}) const;
    void SetInt(const std::string& key, int value);
    void SetText(const std::string& key, const std::string& value);

private:
    /// Reads the file each time, as the game and the editor may share it.
    Json Load() const;
    void Set(const std::string& key, Json value);

    std::string _path;
};

}  // namespace marchland
