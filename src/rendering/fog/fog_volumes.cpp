/*
 * Creates the parameters of the fog volumes with their defaults and registers them under their
 * names. The FogVolume constructor runs first and declares the four common settings, then the
 * derived constructor adds its own. HeightFogPass and MaskFogPass look up their volume when they
 * execute and copy the values into their materials.
 */
#include "rendering/fog/fog_volumes.h"

#include "platform/scene/type_table.h"

namespace marchland {

void FogVolume::Describe(TypeTable<FogVolume>& type) {
    type.Name("FogVolume")
        .Base<VolumeComponent>()
        .Field<&FogVolume::EnableEffect>("EnableEffect")
        .Field<&FogVolume::FogStartHeight>("FogStartHeight")
        .Field<&FogVolume::FogIntensity>("FogIntensity")
        .Field<&FogVolume::FogColor>("FogColor");
}

FogVolume::FogVolume() {
    // IsActive returns this value, so a fog stays off until a volume enables it.
    Declare(EnableEffect, false);
    // The height fog hands this to its material as "_FogStartHeight", the mask fog as
    // "_sFadeHeight".
    Declare(FogStartHeight, 0.0f);
    // The height fog hands this to its material as "_FogIntensity", the mask fog as "_sFadePower".
    Declare(FogIntensity, 0.5f);
    Declare(FogColor, WHITE);
}

void HeightFogVolume::Describe(TypeTable<HeightFogVolume>& type) {
    type.Name("HeightFogVolume")
        .Base<FogVolume>()
        .Field<&HeightFogVolume::FogHeight>("FogHeight")
        .Field<&HeightFogVolume::BlurEdge>("BlurEdge")
        .Field<&HeightFogVolume::FogA>("FogA")
        .Field<&HeightFogVolume::FogFeq>("FogFeq");
}

HeightFogVolume::HeightFogVolume() {
    Declare(FogHeight, 10.0f);
    Declare(BlurEdge, 0.5f);
    Declare(FogA, 0.5f);
    Declare(FogFeq, 0.5f);
}

void CityMaskFogVolume::Describe(TypeTable<CityMaskFogVolume>& type) {
    type.Name("CityMaskFogVolume")
        .Base<FogVolume>()
        .Field<&CityMaskFogVolume::FogEndHeight>("FogEndHeight")
        .Field<&CityMaskFogVolume::FogNoiseAmount>("FogNoiseAmount")
        .Field<&CityMaskFogVolume::FogSpeedX>("FogSpeedX")
        .Field<&CityMaskFogVolume::FogSpeedZ>("FogSpeedZ")
        .Field<&CityMaskFogVolume::FogNoiseSize>("FogNoiseSize")
        .Field<&CityMaskFogVolume::FogUpColor>("FogUpColor")
        .Field<&CityMaskFogVolume::FogBlinkColor>("FogBlinkColor")
        .Field<&CityMaskFogVolume::BlinkSpd>("BlinkSpd");
}

CityMaskFogVolume::CityMaskFogVolume() {
    Declare(FogEndHeight, 1.0f);
    Declare(FogNoiseAmount, 1.0f);
    Declare(FogSpeedX, 0.1f);
    // Reaches the material as "_NoiseSpeedY", next to "_NoiseSpeedX" from FogSpeedX.
    Declare(FogSpeedZ, 0.1f);
    // Reaches the material as "_MapUnitSize".
    Declare(FogNoiseSize, 100.0f);
    Declare(FogUpColor, WHITE);
    Declare(FogBlinkColor, WHITE);
    Declare(BlinkSpd, 1.0f);
}

}  // namespace marchland
