/*
 * Checks from Lua that the bound services are the very objects C++ uses. Scripts change a switch,
 * a search path or a singleton's flag, and the tests read the result back from Lua or from the
 * native instance.
 */
#include "bindings/script_test.h"
#include "core/http/web_request.h"
#include "core/services/global_vars.h"
#include "rendering/fog/render_data_manager.h"

namespace marchland {
namespace {

using ServiceBindings = ScriptTest;

TEST_F(ServiceBindings, ScriptsAndFrameworkShareTheSwitches) {
    RunScript("G = GlobalVars");
    EXPECT_EQ(Show("G.IsUseAB, G.DEBUG, G.DEBUG_LOG_FILE, G.DEBUG_GC, G.LANFGUAGE_TYPE, G.C_VERSION, G.IS_SMALL, "
                   "#G.SMALL_CNDURL, G.IsGoogleScrollOpen, G.LANFGUAGE_MAP.zh"),
              "true, false, false, false, 1, 3, false, 0, 1, nil");
    // The second write goes through a nested map, so it would be lost if the script had been given
    // a copy.
    RunScript("G.DEBUG = true; G.LANFGUAGE_MAP.zh = true");
    EXPECT_TRUE(GlobalVars::Instance().DEBUG);
    EXPECT_TRUE(GlobalVars::Instance().LANFGUAGE_MAP.at("zh"));
}

TEST_F(ServiceBindings, FileBytesKeepTheirZerosAndAMissingFileIsNil) {
    // The explicit length of 3 keeps the bytes after the zero, where a plain C string would end.
    folder.Write("a", {"1\0002", 3});
    // The first lookup comes before the search path is set, and its miss is remembered. Clearing
    // only "b" leaves that miss in place, so before is false. Clearing everything lets "a" be
    // found.
    RunScript(R"(
        files = FileUtil.Instance
        files:GetFullPath("a")
        files:SetSearchPath({App.persistentDataPath .. "/"})
        files:ClearCachePath("b")
        before = files:IsFileExist("a")
        files:ClearCachePath()
        FileUtil.isLocalTest = 1)");
    EXPECT_EQ(Show(R"(before, files:GetBytesByFullPath(files:GetFullPath("a")) == "1\0002", files:GetLuaBytes("b"))"),
              "false, true, nil");
}

TEST_F(ServiceBindings, EverySceneSingletonTellsWhetherItOutlivesItsScene) {
    EXPECT_EQ(Show("CWebRequest.Instance.Persistent, RenderDataManager.Instance.Persistent"), "false, false");
    RunScript("CWebRequest.Instance.Persistent = true");
    // The flag belongs to one singleton: setting it here leaves the other's false.
    EXPECT_TRUE(CWebRequest::Instance()->Persistent);
    EXPECT_FALSE(RenderDataManager::Instance()->Persistent);
}

}  // namespace
}  // namespace marchland
