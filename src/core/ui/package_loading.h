#pragma once

#include <string>

#include "platform/base/callback.h"
#include "platform/ui/packages.h"

// Adding UI packages to the toolkit. Each callback gets the package's name, once the package can be used.
namespace marchland::FunctionUtil {

/// From bundles; from loose files while GlobalVars says not to use bundles.
void AddPackage(const std::string& name, const std::string& folder, const Callback<const std::string&>& callback);

/// From the bundles "ui/<name in lower case>_desc.ab" and "ui/<the same>.ab". It takes a reference to each, which the
/// scripts give back. When one of them cannot be loaded there is no package and no callback.
void LoadUIBundle(const std::string& name, const Callback<const std::string&>& callback);

/// At once, from "<folder><name>_fui.bytes" and the images beside it. An Error when there is no such descriptor.
void LoadUIFile(const std::string& name, const std::string& folder, const Callback<const std::string&>& callback);

/// A loose file of a package: a TextAsset for the extension "_fui.bytes", else a texture; none when it is missing.
/// Only the authoring environment and a desktop player have loose files, each in its "Assets" folder.
ui::Packages::Resource LoadPackFile(const std::string& name, const std::string& extension);

}  // namespace marchland::FunctionUtil
