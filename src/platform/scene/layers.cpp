#include "platform/scene/layers.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/service.h"

namespace marchland {

Layers::Layers() {
    _names[DEFAULT] = "Default";
    _names[NO_RAYCAST] = "NoRaycast";
    _names[UI] = "UI";
}

int Layers::Define(std::string_view name) {
    constexpr int FIRST_FREE = 8;
    if (Find(name) < 0) {
        const auto free = std::find(_names.begin() + FIRST_FREE, _names.end(), "");
        if (free == _names.end()) Fail("no layer is left for \"{}\"", name);
        *free = name;
    }
    return Find(name);
}

int Layers::Find(std::string_view name) const {
    const auto found = std::find(_names.begin(), _names.end(), name);
    return name.empty() || found == _names.end() ? -1 : static_cast<int>(found - _names.begin());
}

LayerMask LayerBit(std::string_view name) { return LayerBit(Service<Layers>().Find(name)); }

}  // namespace marchland
