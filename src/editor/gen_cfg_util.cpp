/*
 * Keeps the list of maps and the current choice, in step with the scene list file and a stored
 * preference. GenSceneMapIdCfg() fills the list, UpdateComboBoxData() derives the chooser's rows
 * from it, and CurrentInfo() checks an entry before a map is opened from it.
 */
#include "editor/gen_cfg_util.h"

#include <algorithm>

#include "editor/data/commits.h"
#include "editor/data/config_files.h"
#include "editor/editor_manager.h"
#include "platform/base/service.h"
#include "platform/device/preferences.h"

namespace marchland::editor {
namespace {

constexpr const char* PREFERENCE = "SceneMapId";

}  // namespace

GenCfgUtil& GenCfgUtil::Instance() { return Service<GenCfgUtil>(); }

void GenCfgUtil::GenSceneMapIdCfg() {
    // The preference only fills a gap, so reading the list again does not undo a choice made
    // since.
    if (!sceneMapId) sceneMapId = Service<Preferences>().GetText(PREFERENCE);
    const std::optional<std::string> folder = ConfigFolder();
    if (!folder) return;
    std::optional<SceneList> list;
    try {
        list = ReadIfPresent(*folder + std::string(SCENE_LIST_FILE), ParseSceneList);
    } catch (...) {
        // The file stays as it is until a read succeeds, so that a save does not overwrite what it could not read.
        _fileIsUnusable = true;
        throw;
    }
    _fileIsUnusable = false;
    // A missing file is no failure: the list in memory stays as it is.
    if (!list) return;
    sceneMapIdCfg = std::move(*list);
    UpdateComboBoxData();
}

// Both lists share one order, so an index means the same map in each, and Choose() relies on that.
// When the current id is none or not in the list, the old index stays.
void GenCfgUtil::UpdateComboBoxData() {
    valueList = SortedIds(sceneMapIdCfg);
    itemList.clear();
    for (const std::string& id : valueList) itemList.push_back(LabelOf(id, sceneMapIdCfg.at(id)));
    const auto current = std::find(valueList.begin(), valueList.end(), sceneMapId);
    if (current != valueList.end()) sceneMapChooseIdx = static_cast<int>(current - valueList.begin());
}

void GenCfgUtil::AddNewSceneMapInfo(const std::string& id, const std::string& size, const std::string& tips) {
    // It may have been mended meanwhile.
    if (_fileIsUnusable) GenSceneMapIdCfg();
    // The change is made on a copy that replaces this object only after the file is written. If
    // the write throws, the list, the choice and the preference all stay as they were. An id that
    // is already listed gets the new size and tips.
    GenCfgUtil changed = *this;
    changed.sceneMapId = id;
    changed.sceneMapIdCfg[id] = {tips, size};
    changed.UpdateComboBoxData();
    changed.WriteFileAndCommit();
    *this = std::move(changed);
    Service<Preferences>().SetText(PREFERENCE, id);
}

void GenCfgUtil::WriteFileAndCommit() const {
    const std::optional<std::string> folder = ConfigFolder();
    // Without a config folder nothing is written, and a new map lives only in memory.
    if (!folder) return;
    const std::string path = *folder + std::string(SCENE_LIST_FILE);
    if (_fileIsUnusable) Fail("\"{}\" could not be read, and is left as it is", path);
    ReplaceFile(path, FormatSceneList(sceneMapIdCfg));
    EditorManager::Commit(FolderOf(path), SCENE_LIST_MESSAGE);
}

void GenCfgUtil::Choose(int index) {
    // An index outside the list throws here, before the choice or the preference changes.
    sceneMapId = valueList.at(index);
    sceneMapChooseIdx = index;
    Service<Preferences>().SetText(PREFERENCE, *sceneMapId);
}

const SceneInfo& GenCfgUtil::CurrentInfo() const {
    // No choice is looked up as an empty id, so it ends in the same advice to pick a map as an id
    // that is not listed.
    const std::string id = sceneMapId.value_or("");
    const auto found = sceneMapIdCfg.find(id);
    if (found == sceneMapIdCfg.end()) Fail("{} has no map {}: pick one from the list", SCENE_LIST_FILE, id);
    if (!IsSceneId(id)) Fail("{}: the id \"{}\" is not a whole number without a sign", SCENE_LIST_FILE, id);
    if (!ParseMapSize(found->second.size)) {
        Fail("{}: the size of map {} is \"{}\", not a number from 1 to {}", SCENE_LIST_FILE, id, found->second.size,
             KEY_STRIDE);
    }
    return found->second;
}

}  // namespace marchland::editor
