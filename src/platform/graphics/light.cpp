/*
 * Keeps a light in Running<Light> from OnEnable() to OnDisable(); Main() takes the front of that
 * list, so the next light moves up when the first is disabled.
 */
#include "platform/graphics/light.h"

#include "platform/scene/running.h"
#include "platform/scene/type_table.h"

namespace marchland {

void Light::Describe(TypeTable<Light>& type) {
    type.Name("Light")
        .Field<&Light::color>("color")
        .Field<&Light::intensity>("intensity")
        .Field<&Light::shadows>("shadows");
}

Light* Light::Main() {
    const auto& lights = Running<Light>::All();
    return lights.empty() ? nullptr : lights.front();
}

void Light::OnEnable() { Running<Light>::Add(*this); }
void Light::OnDisable() { Running<Light>::Remove(*this); }

}  // namespace marchland
