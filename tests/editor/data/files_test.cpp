/*
 * Checks the editor's files from end to end: layers saved and loaded as JSON, the scene list, and
 * the Lua modules exported to a list of folders. Several tests compare whole files byte for byte,
 * including line ends and order, and others hand the modules to a real Lua interpreter. The
 * fixture fills the layers with cells inside and beyond a map of side 61.
 */
#include "editor/data/config_files.h"
#include "editor/data/layer_files.h"
#include "editor/data/lua_export.h"
#include "editor/data/scene_list.h"
#include "support/current_folder.h"
#include "support/engine_test.h"
#include "support/process.h"

namespace marchland::editor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

class EditorFiles : public EngineTest {
protected:
    /// Each layer but the LT one also has a cell beyond the map.
    EditorFiles() {
        layers.SetSize(61);
        // 30008 is set before 30007 so that sorting by key would show in the files. 610000 is 61
        // times 10000, one step past the last column of the map.
        for (const CellKey key : {30008, 30007, 610000}) layers.cfgMap.Set(key, 1);
        layers.bigCfgMap.Set(30014, "3,1,2,5");
        layers.bigCfgMap.Set(150015, "5");
        // The quote and the backslash need escaping in JSON, while the Chinese character is
        // written as it is.
        layers.bigCfgMap.Set(16, "\"沙\\");
    }

    // The folders are created first, because an export does not create a missing one.
    std::vector<ExportFolder> Folders(const std::vector<std::string>& names) const {
        std::vector<ExportFolder> folders;
        for (const std::string& name : names) {
            MakeFolders(name);
            folders.push_back({name});
        }
        return folders;
    }

    // The words in a folder's path matter, so paths count from here, and the temporary folder's name stays out of them.
    CurrentFolder inside{folder.Path()};
    MapLayers layers;
};

TEST_F(EditorFiles, LayersAreSavedByteForByteAndLoadWithoutTheCellsBeyondTheMap) {
    EXPECT_THAT(SaveLayers("Config/", "2001", layers), IsEmpty());
    // Saving keeps the cells beyond the map and the order in which they were set. The cells are
    // dropped on loading, further down.
    EXPECT_EQ(ReadFile("Config/sceneObj_2001Cfg.json"),
              "{\r\n  \"30008\": 1,\r\n  \"30007\": 1,\r\n  \"610000\": 1\r\n}");
    EXPECT_EQ(ReadFile("Config/sceneBigObj_2001Cfg.json"),
              "{\r\n  \"30014\": \"3,1,2,5\",\r\n  \"150015\": \"5\",\r\n  \"16\": \"\\\"沙\\\\\"\r\n}");
    EXPECT_EQ(ReadFile("Config/Lt_2001Cfg.json"), "{}");
    EXPECT_EQ(console.Lines(LogType::Info), std::vector<std::string>(3, "Gen Config success!"));

    const MapLayers loaded = LoadLayers("Config/", "2001", 61);
    EXPECT_THAT(loaded.cfgMap.Entries(), ElementsAre(Pair(30008, 1), Pair(30007, 1)));
    EXPECT_THAT(loaded.bigCfgMap.Entries(), ElementsAre(Pair(30014, "3,1,2,5"), Pair(150015, "5")));
}

TEST_F(EditorFiles, LayersAreReadLenientlyButNeverInPart) {
    // The byte order mark is skipped, and so are keys that name no cell: "x", "-1" and, for a side
    // of 10, "10". "07" means the same cell as "7", and the later value wins.
    EXPECT_THAT(ParseNumberLayer("\xEF\xBB\xBF{\"7\":1, \"x\":2, \"-1\":3, \"07\":4, \"10\":5}", 10).Entries(),
                ElementsAre(Pair(7, 4)));
    // An empty file, blank space or null counts as a layer without cells.
    for (const char* blank : {"", " \r\n", "\xEF\xBB\xBF", "null"}) {
        EXPECT_THAT(ParseTextLayer(blank, 10).Entries(), IsEmpty());
    }
    // One bad value refuses the whole layer, even under a key like "x" that would otherwise be
    // skipped. 3000000000 does not fit a signed 32-bit number.
    for (const char* bad : {"[]", "{\"7\":1", "{\"7\":\"1\"}", "{\"7\":1.5}", "{\"x\":null}", "{\"7\":3000000000}"}) {
        folder.Write("Lt_5Cfg.json", bad);
        EXPECT_THAT(FailureOf([] { LoadLayers("./", "5", 10); }), HasSubstr("Lt_5Cfg.json")) << bad;
    }
}

TEST_F(EditorFiles, TheSceneListKeepsItsOrderAndIsListedByNumber) {
    SceneList list = ParseSceneList(R"({"999": ["", "12"], "2001": ["沙漠", "13"], "1001": ["a", "1"]})");
    // The ids are compared as numbers, highest first. Compared as text, 999 would come ahead of
    // both others.
    EXPECT_THAT(SortedIds(list), ElementsAre("2001", "1001", "999"));
    EXPECT_EQ(LabelOf("999", list["999"]), "999");
    list.erase("1001");
    // Formatting follows the order of the file that was read, not the sorted order.
    EXPECT_EQ(FormatSceneList(list),
              "{\r\n  \"999\": [\r\n    \"\",\r\n    \"12\"\r\n  ],\r\n"
              "  \"2001\": [\r\n    \"沙漠\",\r\n    \"13\"\r\n  ]\r\n}");
    // An id has to be digits, and its value a list of exactly two texts.
    for (const char* bad : {R"({"../x": ["a", "1"]})", R"({"1": ["a"]})", R"({"1": ["a", 1]})", R"({"1": "a"})"}) {
        EXPECT_THROW(ParseSceneList(bad), Error) << bad;
    }
}

TEST_F(EditorFiles, ModulesAreWrittenByteForByteAndLuaFindsTheCells) {
    // Unlike the JSON files, the modules leave out the cells beyond the map.
    ExportModules(Folders({"cfg"}), "2001", layers);
    EXPECT_EQ(ReadFile("cfg/MapNotPlace_2001Cfg.lua"),
              "local MapNotPlace_2001Cfg = \r\n{\r\n[30008]=1,\r\n[30007]=1,\r\n}\r\nreturn MapNotPlace_2001Cfg");
    EXPECT_EQ(
        ReadFile("cfg/MapDivide_2001Cfg.lua"),
        "local MapDivide_2001Cfg = \r\n{\r\n[30014]={3,1,2,5},\r\n[150015]={5,},\r\n}\r\nreturn MapDivide_2001Cfg");
    // Lua looks up cfg.MapNotPlace_2001Cfg as a path below the current folder, so the module's
    // file name and folder are tested too.
    EXPECT_EQ(OutputOf({{"lua5.4", "-e", R"(print(require("cfg.MapNotPlace_2001Cfg")[30007],
                                                  table.unpack(require("cfg.MapDivide_2001Cfg")[30014])))"}}),
              "1\t3\t1\t2\t5\n");
}

TEST_F(EditorFiles, TheWordsInAFolderDecideWhatItGets) {
    // Upper and lower case differ: a/Lua goes without the big module, while b/lua gets both. The
    // folder named old keeps d/old/Lua out of the commit.
    const struct {
        std::string path;
        bool small, big, committed;
    } cases[] = {{"a/Lua", true, false, true},
                 {"b/lua", true, true, true},
                 {"d/old/Lua", true, false, false},
                 {"e/Golden", false, false, false}};
    const std::vector<ExportFolder> folders = ParseFolderList("\xEF\xBB\xBF a/Lua  b/lua d/old/Lua e/Golden ");
    // The rows below index this list, so a wrong count has to end the test here.
    ASSERT_EQ(folders.size(), std::size(cases));
    for (const auto& each : cases) MakeFolders(each.path);
    ExportModules(folders, "7", layers);
    for (const auto& each : cases) {
        EXPECT_EQ(IsFile(each.path + "/MapNotPlace_7Cfg.lua"), each.small) << each.path;
        EXPECT_EQ(IsFile(each.path + "/MapDivide_7Cfg.lua"), each.big) << each.path;
        // The row is taken by reference, so its distance from the start of the array is its index.
        EXPECT_EQ(folders[&each - cases].IsCommitted(), each.committed) << each.path;
    }
}

TEST_F(EditorFiles, AMissingFolderEndsTheExport) {
    Folders({"a", "b"});
    // Only spaces divide the list, so the line end stays part of the last name, and no folder is
    // called that.
    EXPECT_THAT(FailureOf([&] { ExportModules(ParseFolderList("a b\r\n"), "7", layers); }),
                HasSubstr("b\r\n/MapNotPlace_7Cfg.lua"));
    EXPECT_TRUE(IsFile("a/MapNotPlace_7Cfg.lua"));
    // The first kind of module goes to each folder in turn before the second kind is begun, so the
    // failure at b comes before any MapDivide file.
    EXPECT_FALSE(IsFile("a/MapDivide_7Cfg.lua"));
}

TEST_F(EditorFiles, OnlyListsOfWholeNumbersReachAModule) {
    const std::vector<ExportFolder> folders = Folders({"cfg"});
    // One comma at the end, negative numbers, leading zeros and a space before a number are
    // accepted, and Lua runs each result to prove that it parses.
    for (const char* good : {"1,2,3,7,", "-1,0,007, 8"}) {
        layers.bigCfgMap.Set(30014, good);
        ExportModules(folders, "7", layers);
        OutputOf({{"lua5.4", "cfg/MapDivide_7Cfg.lua"}});
    }
    const std::string earlier = ReadFile("cfg/MapDivide_7Cfg.lua");
    // The text of a cell goes into a Lua table, where os.exit() would be run as code and
    // "1},[2]={3" would add a cell. Two commas at the end are refused although one is fine.
    for (const char* bad : {"", ",", "1,,3", "1,2,,", "+1", "--1", "1.5", "0x10", "1,2,3,os.exit()", "1},[2]={3"}) {
        layers.bigCfgMap.Set(30014, bad);
        EXPECT_THAT(FailureOf([&] { ExportModules(folders, "7", layers); }), HasSubstr("30014")) << bad;
        // The cells are checked before the file is opened for writing, so the earlier module stays
        // whole.
        EXPECT_EQ(ReadFile("cfg/MapDivide_7Cfg.lua"), earlier);
    }
}

}  // namespace
}  // namespace marchland::editor
