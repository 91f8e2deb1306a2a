#pragma once

#include <string>
#include <string_view>

namespace marchland {

/// A new, empty folder that goes with this object.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& Path() const { return _path; }
    std::string operator/(const std::string& relative) const { return _path + "/" + relative; }
    /// Makes the file with its folders, and returns its path.
    std::string Write(const std::string& relative, std::string_view bytes) const;

private:
    std::string _path;
};

}  // namespace marchland
