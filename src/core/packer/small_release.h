#pragma once

#include <string>
#include <vector>

#include "core/packer/packer.h"

namespace marchland {

/// Packed content as a small package and its content server hold it. A bundle's hash is the MD5 of its file.
class SmallRelease {
public:
    /// The bundles whose names fit one of the `shipped` patterns go into the package. An Error for a pattern that fits
    /// none. `content` must outlive this.
    SmallRelease(const PackedContent& content, const std::vector<std::string>& shipped);

    PackageFiles ToPackage() const;

    /// Adds the release to a folder that a static web server serves, also while it does. Earlier releases stay, for the
    /// players who still have their manifests. The shipped bundles go there too: an older package may lack them.
    void PublishTo(const std::string& folder) const;

private:
    struct File {
        std::string name;
        const std::string* bytes;
        bool ships;
    };

    const PackedContent& _content;
    std::vector<File> _files;
    std::string _hashManifest;
};

}  // namespace marchland
