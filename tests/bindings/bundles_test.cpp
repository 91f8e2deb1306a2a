/*
 * Takes a bundle from disk through loading, pooling and disposal, all from Lua, and checks that
 * the C++ manager sees the same state. The manifest has to be read by Init before a bundle can be
 * loaded, and requests complete only while Update is called.
 */
#include "bindings/script_test.h"
#include "core/bundles/ab_manager.h"
#include "core/files/file_util.h"
#include "core/pool/object_pool_item.h"
#include "platform/scene/type_table.h"
#include "support/bundle_files.h"

namespace marchland {
namespace {

using BundleScriptTest = ScriptTest;

TEST_F(BundleScriptTest, AScriptLoadsPoolsAndReleases) {
    RegisterType<ObjectPoolItem>();
    WriteManifest(folder.Path());
    WriteBundle(folder.Path(), "a.ab", {{"a.txt", "hello"}, {"Scout", R"({"type": "Template", "object": {}})"}});
    FileUtil::Instance().SetSearchPath({folder.Path() + "/"});
    EXPECT_THAT(ErrorOf("ABManager.Instance:LoadBundle('a.ab')"), testing::HasSubstr("no manifest"));

    RunScript(R"(
        bundles, pool = ABManager.Instance, ObjectPoolManager.GetInstance()
        bundles:Init(function()
            bundles:LoadBundle("a.ab", function(loaded) bundle = loaded end)
            bundles:LoadAsset("a.ab", "a.txt", function(loaded) text = loaded end)
            pool:GetObjFromPool("a.ab", "Scout", 5, function(object) scout = object end)
        end))");
    // Update is called by hand on each turn. The wait ends on the pooled object, the last of the
    // three requests made.
    RunUntil([&] {
        RunScript("bundles:Update()");
        return Eval<bool>("scout ~= nil");
    });
    EXPECT_EQ(Show("bundle.name, text.text, bundle:LoadAsset('a.txt') == text"), "a.ab, hello, true");

    // The new hash is written through the Lua view of the map, and the C++ check below finds it in
    // the manager itself.
    RunScript(R"(
        item = scout:GetComponent("ObjectPoolItem")
        item:Recycle()
        bundles.abNameToHash["a.ab"] = "a_1.ab"
        bundles:DisposeBundle("a.ab"))");
    EXPECT_EQ(Show("item.KeyName, scout.active, bundles:KRVTGetBundle('a.ab')"), "Scout, false, nil");
    EXPECT_EQ(ABManager::Instance().abNameToHash.at("a.ab"), "a_1.ab");
    // Disposing of the bundle destroyed its text asset, though the script still holds a reference.
    EXPECT_THAT(ErrorOf("return text.text"), testing::HasSubstr("destroyed"));
    // The recycled object outlives its bundle: the pool hands the same scout out again, now
    // active.
    RunScript("pool:GetObjFromPool('a.ab', 'Scout', 1) assert(scout.active) pool:ClearAll()");
}

}  // namespace
}  // namespace marchland
