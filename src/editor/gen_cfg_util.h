#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/data/scene_list.h"

namespace marchland::editor {

/// The project's list of maps, and which of them is the current one. A service.
class GenCfgUtil {
public:
    static GenCfgUtil& Instance();

    /// Reads the list, and the id that was chosen last. A file that cannot be used is an Error that names it.
    void GenSceneMapIdCfg();
    /// Derives `itemList`, `valueList` and `sceneMapChooseIdx` from the list.
    void UpdateComboBoxData();
    /// Adds a map, or replaces its size and remarks, and makes it the current one. When the list's file cannot be
    /// used or written it is an Error, and nothing changes.
    void AddNewSceneMapInfo(const std::string& id, const std::string& size, const std::string& tips);
    /// Does nothing without a config folder.
    void WriteFileAndCommit() const;

    /// Makes the map at that place in `valueList` the current one, also for later runs.
    void Choose(int index);
    /// The entry of the current map. An Error when it has none, or an id or size with which it cannot be opened.
    const SceneInfo& CurrentInfo() const;

    SceneList sceneMapIdCfg;
    /// The labels and the ids of the maps, the largest id first.
    std::vector<std::string> itemList;
    std::vector<std::string> valueList;
    int sceneMapChooseIdx = 0;
    /// None until the stored one has been read.
    std::optional<std::string> sceneMapId;
    std::map<int, int> shanmaiPosCfg;

private:
    /// The file holds something that is not in `sceneMapIdCfg`, and must not be written over.
    bool _fileIsUnusable = false;
};

}  // namespace marchland::editor
