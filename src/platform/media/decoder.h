#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marchland {

/// How a sound is stored. Unknown stands for whichever of the others the bytes turn out to be.
enum class AudioType { Unknown = 0, Wav = 1, Mpeg = 2, OggVorbis = 3 };

struct Sound {
    int channels = 1;
    /// Samples a second, in each channel.
    int frequency = 44100;
    /// From -1 to 1, the channels interleaved.
    std::vector<float> samples;
};

/// The pictures of one video, in order. Damage is an Error.
class VideoStream {
public:
    virtual ~VideoStream() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// The seconds that the file says it lasts; 0 when it does not say.
    virtual double Duration() const = 0;

    /// Decodes the next picture and returns the second, counted from the first picture, until which it shows.
    /// None after the last, which stays the current one.
    virtual std::optional<double> NextPicture() = 0;
    /// Writes the current picture as red, green, blue and alpha, row by row upwards.
    virtual void CopyPicture(std::uint8_t* pixels) = 0;
    /// Makes the first picture the next.
    virtual void Rewind() = 0;
};

/// Decodes video and sound. It reads the one file or the bytes that it is given, and follows no reference in them.
/// Failures are Errors that give the reason; the caller knows the name. Any thread may use it.
class Decoder {
public:
    /// The decoder is a module beside the executable, because its libraries would slow every start. The first call
    /// loads it for good.
    static const Decoder& Get();

    virtual std::unique_ptr<VideoStream> OpenVideoFile(const std::string& path) const = 0;
    virtual std::unique_ptr<VideoStream> OpenVideoBytes(std::string bytes) const = 0;
    virtual Sound DecodeSound(std::string_view bytes, AudioType type) const = 0;

protected:
    ~Decoder() = default;
};

}  // namespace marchland

/// The module's one exported symbol.
extern "C" [[gnu::visibility("default")]] const marchland::Decoder* MarchlandDecoder();
