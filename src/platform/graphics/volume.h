#pragma once

#include <vector>

#include "platform/assets/asset.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace marchland {

/// One setting of a volume. It counts only while it overrides.
template <class T>
class VolumeParameter final : public Object {
public:
    explicit VolumeParameter(T value = {}, bool overrides = false) : value(value), overrides(overrides) {}

    T value;
    bool overrides;
};

using BoolParameter = VolumeParameter<bool>;
using FloatParameter = VolumeParameter<float>;
using ColorParameter = VolumeParameter<Color>;

/// The settings of one effect. A derived class holds each as a Handle to a parameter and lists it in its Describe();
/// in a document the parameter is written as its bare value, and then overrides.
class VolumeComponent : public Asset {
public:
    static void Describe(TypeTable<VolumeComponent>& type);

    /// Whether the effect would draw with these settings.
    virtual bool IsActive() const = 0;
    virtual bool IsTileCompatible() const = 0;

    bool active = true;

protected:
    /// The constructor calls this for each parameter, which gets its default and takes part in blending.
    template <class T>
    void Declare(Handle<VolumeParameter<T>>& parameter, T defaultValue);
};

/// Applies its components to every camera while it runs.
class Volume final : public Component {
public:
    static void Describe(TypeTable<Volume>& type);

    std::vector<Handle<VolumeComponent>> components;
    /// A higher one is applied later, and so wins.
    float priority = 0;
    /// How far its overrides pull the values, from 0 to 1.
    float weight = 1;
};

/// The running volumes, blended.
class VolumeStack {
public:
    /// The blended settings of that class, `active` as in the volume applied last; none when no volume has any.
    template <class T>
    T* Find() const;
};

}  // namespace marchland
