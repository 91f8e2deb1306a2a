#pragma once

#include <filesystem>
#include <string>

namespace marchland {

/// Makes a folder the process's current one, for as long as this lives.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& path) { std::filesystem::current_path(path); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;
    ~CurrentFolder() { std::filesystem::current_path(_former); }

private:
    std::filesystem::path _former = std::filesystem::current_path();
};

}  // namespace marchland
