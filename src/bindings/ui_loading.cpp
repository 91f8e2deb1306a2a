/*
 * Gives Lua the GameLoader widget and the functions that load UI packages. The functions join the
 * FunctionUtil table that BindUiHelpers() also fills, so a name added here must not clash with one
 * there.
 */
#include "bindings/families.h"
#include "core/ui/game_loader.h"
#include "core/ui/package_loading.h"

namespace marchland {
namespace {

// Lets a script leave the folder out: the helper takes a plain string, so a missing value is
// replaced before the call.
void AddPackage(const std::string& name, const std::optional<std::string>& folder,
                const Callback<const std::string&>& callback) {
    FunctionUtil::AddPackage(name, folder.value_or(""), callback);
}

}  // namespace

void BindUiLoading(lua::Binder& lua) {
    lua.Class<GameLoader, ui::Loader>("GameLoader")
        .New<>()
        .Field<&GameLoader::prePath>("prePath")
        .Field<&GameLoader::autoFree>("autoFree")
        .Field<&GameLoader::sync>("sync");

    lua.Table("FunctionUtil")
        .Static<&AddPackage>("AddPackage")
        .Static<&FunctionUtil::LoadUIBundle>("LoadUIBundle")
        .Static<&FunctionUtil::LoadUIFile>("LoadUIFile");
}

}  // namespace marchland
