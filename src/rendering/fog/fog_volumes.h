#pragma once

#include "platform/graphics/volume.h"

namespace marchland {

/// The settings that both fogs have.
class FogVolume : public VolumeComponent {
public:
    static void Describe(TypeTable<FogVolume>& type);

    bool IsActive() const override { return EnableEffect->value; }
    bool IsTileCompatible() const override { return false; }

    Handle<BoolParameter> EnableEffect;
    Handle<FloatParameter> FogStartHeight;
    Handle<FloatParameter> FogIntensity;
    Handle<ColorParameter> FogColor;

protected:
    FogVolume();
};

/// The settings of the height fog. What they mean is up to the shader of its material.
class HeightFogVolume final : public FogVolume {
public:
    static void Describe(TypeTable<HeightFogVolume>& type);

    HeightFogVolume();

    Handle<FloatParameter> FogHeight;
    Handle<FloatParameter> BlurEdge;
    Handle<FloatParameter> FogA;
    Handle<FloatParameter> FogFeq;
};

/// The settings of the fog that the fog mask clears. What they mean is up to the shader of its material.
class CityMaskFogVolume final : public FogVolume {
public:
    static void Describe(TypeTable<CityMaskFogVolume>& type);

    CityMaskFogVolume();

    Handle<FloatParameter> FogEndHeight;
    Handle<FloatParameter> FogNoiseAmount;
    Handle<FloatParameter> FogSpeedX;
    Handle<FloatParameter> FogSpeedZ;
    Handle<FloatParameter> FogNoiseSize;
    Handle<ColorParameter> FogUpColor;
    Handle<ColorParameter> FogBlinkColor;
    Handle<FloatParameter> BlinkSpd;
};

}  // namespace marchland
