#pragma once

#include <string>

#include "platform/scene/component.h"

namespace marchland {

/// Names its object as a point that scripts attach things to.
class HolderPoint final : public Component {
public:
    static void Describe(TypeTable<HolderPoint>& type);

    std::string holderName;
    int index = 0;
};

/// Marks a player's model.
class ForFindPlayer final : public Component {
public:
    static void Describe(TypeTable<ForFindPlayer>& type);
};

}  // namespace marchland
