#pragma once

#include <map>
#include <string>

namespace marchland {

/// The bytes of files, by their paths within a folder.
using PackageFiles = std::map<std::string, std::string>;

/// An Error when two folders are the same, or lie one within the other.
void RequireApart(const std::string& one, const std::string& other);

/// A folder that the packer owns. Filling it replaces all it held, so it has to be missing, empty, or marked as the
/// work of an earlier run.
class PackageFolder {
public:
    /// An Error when the folder is not the packer's to replace, or when it and `source` lie one within the other.
    PackageFolder(const std::string& path, const std::string& source);

    /// A failure leaves what was there before.
    void Replace(const PackageFiles& files) const;

private:
    std::string _path;
};

}  // namespace marchland
