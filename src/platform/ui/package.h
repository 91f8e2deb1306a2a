#pragma once

#include <memory>

#include "platform/ui/blueprint.h"
#include "platform/ui/packages.h"

namespace marchland::ui {

/// One added package: it builds its items and fetches its images. Lists and combo boxes keep it after its removal, to
/// go on making their rows.
class Package : public std::enable_shared_from_this<Package> {
public:
    Package(Descriptor descriptor, std::string prefix, Packages::ResourceCallback fetch);

    /// An Error when there is no such item.
    Handle<Widget> Create(std::string_view item);
    /// Fetched on first use; none, after one console error, when its file is missing. An Error for an unknown name.
    Texture* GetImage(std::string_view image);
    /// Lets go of the images as their modes say, and fetches no more.
    void Release();

private:
    Handle<Widget> Build(const Blueprint& blueprint, BuildSite& site);
    void Fill(Widget& widget, const Blueprint& blueprint, BuildSite& site);
    Packages::Resource Fetch(const std::string& file) const;

    Descriptor _descriptor;
    std::string _prefix;
    Packages::ResourceCallback _fetch;
    std::map<std::string, Packages::Resource> _fetched;
};

}  // namespace marchland::ui
