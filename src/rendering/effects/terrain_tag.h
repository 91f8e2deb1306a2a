#pragma once

#include <string>

#include "platform/scene/component.h"

namespace marchland {

/// Tells scripts what kind of ground its object is.
class TerrainTag final : public Component {
public:
    static void Describe(TypeTable<TerrainTag>& type);

    std::string _terrainTag;
};

}  // namespace marchland
