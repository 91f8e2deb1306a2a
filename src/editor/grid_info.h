#pragma once

namespace marchland::editor {

/// A rectangle of cells, and whether things may be placed on it.
struct GridInfo {
    int isplace = 0;
    int Xmin = 0;
    int Xmax = 0;
    int Ymin = 0;
    int Ymax = 0;
};

}  // namespace marchland::editor
