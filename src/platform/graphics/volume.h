#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace marchland {

class Json;
class References;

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

template <class T>
void ReadField(Handle<VolumeParameter<T>>& field, const Json& value, References& references) {
    field = Make<VolumeParameter<T>>(T{}, true);
    ReadField(field->value, value, references);
}

/// A setting pulled towards another by a weight from 0 to 1. A flag follows any pull.
bool Blended(bool from, bool to, float weight);
float Blended(float from, float to, float weight);
Color Blended(Color from, Color to, float weight);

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
    void Declare(Handle<VolumeParameter<T>>& parameter, T defaultValue) {
        parameter = Make<VolumeParameter<T>>(defaultValue);
        const auto blend = [&parameter, defaultValue](const void* other, float weight) {
            if (!parameter) parameter = Make<VolumeParameter<T>>(defaultValue);
            const auto* source = static_cast<const Handle<VolumeParameter<T>>*>(other);
            if (!source) {
                parameter->value = defaultValue;
                parameter->overrides = false;
            } else if (*source && (*source)->overrides) {
                parameter->value = Blended(parameter->value, (*source)->value, weight);
                parameter->overrides = true;
            }
        };
        _parameters.push_back({&parameter, blend});
    }

private:
    friend class VolumeStack;

    struct Declared {
        const void* handle;
        /// Pulls the parameter towards the `handle` of its counterpart in another component; none resets it.
        std::function<void(const void* other, float weight)> blend;
    };

    std::vector<Declared> _parameters;
};

/// Applies its components to every camera while it runs.
class Volume final : public Component {
public:
    static void Describe(TypeTable<Volume>& type);

    /// The first of its components whose class has that name, or none. An Error unless the name is registered.
    VolumeComponent* FindComponent(std::string_view typeName) const;

    std::vector<Handle<VolumeComponent>> components;
    /// A higher one is applied later, and so wins.
    float priority = 0;
    /// How far its overrides pull the values, from 0 to 1.
    float weight = 1;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// The running volumes, blended.
class VolumeStack {
public:
    /// The blended settings of that class, `active` as in the volume applied last; none when no volume has any.
    template <class T>
    T* Find() const {
        return static_cast<T*>(Blend(typeid(T), [] { return Handle<VolumeComponent>(Make<T>()); }));
    }

private:
    VolumeComponent* Blend(const std::type_info& type, Handle<VolumeComponent> (*make)()) const;
    VolumeComponent& ResultFor(const std::type_info& type, Handle<VolumeComponent> (*make)()) const;

    /// One for each class that was asked for, filled anew each time.
    mutable std::vector<Handle<VolumeComponent>> _results;
    mutable std::vector<Volume*> _volumes;
};

}  // namespace marchland
