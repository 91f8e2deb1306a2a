#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/media/decoder.h"

namespace marchland {

/// A decoded sound; in a bundle, a ".wav", ".mp3" or ".ogg" asset. The platform has no sound output.
class AudioClip final : public Asset {
public:
    explicit AudioClip(Sound sound) : _sound(std::move(sound)) {}

    /// An Error when the bytes are damaged or not of that type.
    static Handle<AudioClip> Decode(std::string_view bytes, AudioType type = AudioType::Unknown);

    int Channels() const { return _sound.channels; }
    /// Samples a second, in each channel.
    int Frequency() const { return _sound.frequency; }
    /// In each channel.
    int SampleCount() const { return static_cast<int>(_sound.samples.size()) / _sound.channels; }
    /// In seconds.
    float Length() const { return static_cast<float>(SampleCount()) / static_cast<float>(Frequency()); }
    /// From -1 to 1, the channels interleaved.
    const std::vector<float>& Samples() const { return _sound.samples; }

private:
    Sound _sound;
};

}  // namespace marchland
