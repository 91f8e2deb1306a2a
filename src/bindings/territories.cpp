/*
 * Exposes JtldManger to Lua, with adapters for calls that take raw bytes, fill output vectors or
 * extend a table owned by the script. Decode and BuildBand are ordinary functions whose arguments
 * and results the binder converts, while InsertTriangles works on the Lua stack by itself.
 * BindTerritories ties them to the class, which scripts reach through Instance.
 */
#include "bindings/families.h"
#include "platform/graphics/mesh.h"
#include "rendering/territory/jtld_manger.h"

namespace marchland {
namespace {

/// Takes nil for an empty buffer.
template <auto Decoder>
int Decode(JtldManger& territories, std::optional<std::string_view> bytes) {
    // One body serves both DecodeData and DecodeData2; the decoder's int result is passed back
    // unchanged.
    return (territories.*Decoder)(bytes.value_or(""));
}

// Turns three output parameters into one returned tuple. The vertices are not part of it, since
// the caller already has them.
auto BuildBand(JtldManger& territories, const std::vector<Vector3>& vertices) {
    // A local Jtld merely holds the three vectors while they are filled, so nothing outlives the
    // call.
    Jtld band;
    territories.KRVTCreateDataWithServerVertices(vertices, band.triangles, band.uvs, band.colors);
    // Moving hands over the buffers without copying them, which is fine because band is about to
    // go out of scope.
    return std::tuple(std::move(band.triangles), std::move(band.uvs), std::move(band.colors));
}

/// Raw, because it appends to the script's own table.
int InsertTriangles(lua_State* state) {
    // The stack holds the manager at 1, the vertices at 2, four integers at 3 to 6 and the table
    // at 7. Adding a parameter shifts this number.
    constexpr int TRIANGLES = 7;
    const auto index = [state](int argument) { return lua::Get<int>(state, argument); };
    // Checked before any triangles are made, so a wrong argument leaves the script's data
    // untouched.
    if (!lua_istable(state, TRIANGLES)) lua::FailMismatch(state, TRIANGLES, "a table");
    std::vector<int> corners;
    lua::Get<JtldManger>(state, 1).InsertTriangles(lua::Get<std::vector<Vector3>>(state, 2), index(3), index(4),
                                                   index(5), index(6), corners);
    // The raw length ignores any __len metamethod. With three entries present, the first corner
    // goes to key 4, because length is raised before it is used.
    auto length = static_cast<lua_Integer>(lua_rawlen(state, TRIANGLES));
    for (const int corner : corners) {
        lua::Push(state, corner);
        // lua_rawseti pops the pushed value, so the stack does not grow with the number of
        // corners. The corners are stored as they are, not shifted to count from 1.
        lua_rawseti(state, TRIANGLES, ++length);
    }
    return 0;
}

}  // namespace

void BindTerritories(lua::Binder& lua) {
    lua.Class<JtldManger>("JtldManger")
        .Instance()
        .Field<&JtldManger::_dirColors>("_dirColors")
        .Field<&JtldManger::_defaultColor>("_defaultColor")
        .Method<&Decode<&JtldManger::DecodeData>>("DecodeData")
        .Method<&Decode<&JtldManger::DecodeData2>>("DecodeData2")
        .Method<&JtldManger::CreateJtldMesh>("CreateJtldMesh")
        .Method<&JtldManger::CreateJtldLodMesh>("CreateJtldLodMesh")
        .Method<&JtldManger::ClearData>("ClearData")
        .Method<&JtldManger::GetDirectColor>("GetDirectColor")
        .Method<&JtldManger::CrossDic>("CrossDic")
        .Method<&BuildBand>("KRVTCreateDataWithServerVertices")
        .RawMethod("InsertTriangles", InsertTriangles);
}

}  // namespace marchland
