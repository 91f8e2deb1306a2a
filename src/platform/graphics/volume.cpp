#include "platform/graphics/volume.h"

#include "platform/scene/running.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

bool IsExactly(const Handle<VolumeComponent>& component, const std::type_info& type) {
    const VolumeComponent* target = component.Get();
    return target && typeid(*target) == type;
}

}  // namespace

bool Blended(bool, bool to, float) { return to; }
float Blended(float from, float to, float weight) { return from * (1 - weight) + to * weight; }

Color Blended(Color from, Color to, float weight) {
    return {Blended(from.r, to.r, weight), Blended(from.g, to.g, weight), Blended(from.b, to.b, weight),
            Blended(from.a, to.a, weight)};
}

void VolumeComponent::Describe(TypeTable<VolumeComponent>& type) {
    type.Name("VolumeComponent").Field<&VolumeComponent::active>("active");
}

void Volume::Describe(TypeTable<Volume>& type) {
    type.Name("Volume")
        .Field<&Volume::components>("components")
        .Field<&Volume::priority>("priority")
        .Field<&Volume::weight>("weight");
}

VolumeComponent* Volume::FindComponent(std::string_view typeName) const {
    const TypeInfo& type = FindType(typeName);
    for (const Handle<VolumeComponent>& component : components) {
        if (component && type.matches && type.matches(*component)) return component.Get();
    }
    return nullptr;
}

void Volume::OnEnable() { Running<Volume>::Add(*this); }
void Volume::OnDisable() { Running<Volume>::Remove(*this); }

VolumeComponent& VolumeStack::ResultFor(const std::type_info& type, Handle<VolumeComponent> (*make)()) const {
    for (const Handle<VolumeComponent>& result : _results) {
        if (!IsExactly(result, type)) continue;
        for (const auto& parameter : result->_parameters) parameter.blend(nullptr, 1);
        return *result;
    }
    return *_results.emplace_back(make());
}

VolumeComponent* VolumeStack::Blend(const std::type_info& type, Handle<VolumeComponent> (*make)()) const {
    VolumeComponent* result = nullptr;
    Running<Volume>::SortInto(_volumes, &Volume::priority);
    for (const Volume* volume : _volumes) {
        const float weight = Clamp01(volume->weight);
        for (const Handle<VolumeComponent>& component : volume->components) {
            if (weight == 0 || !IsExactly(component, type)) continue;
            if (!result) result = &ResultFor(type, make);
            result->active = component->active;
            for (std::size_t i = 0; i < result->_parameters.size(); ++i) {
                result->_parameters[i].blend(component->_parameters[i].handle, weight);
            }
        }
    }
    return result;
}

}  // namespace marchland
