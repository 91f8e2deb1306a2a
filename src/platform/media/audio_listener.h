#pragma once

#include "platform/scene/component.h"

namespace marchland {

/// Marks the object from which the scene is heard. The platform plays no sound, so it does nothing more.
class AudioListener final : public Component {
public:
    static void Describe(TypeTable<AudioListener>& type);
};

}  // namespace marchland
