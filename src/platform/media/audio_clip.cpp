/*
 * Decodes sound bytes through the shared Decoder and puts in front of an Error's reason that an
 * audio clip was being read.
 */
#include "platform/media/audio_clip.h"

#include "platform/base/error.h"

namespace marchland {

Handle<AudioClip> AudioClip::Decode(std::string_view bytes, AudioType type) {
    try {
        return Make<AudioClip>(Decoder::Get().DecodeSound(bytes, type));
    } catch (const Error& failure) {
        Fail("cannot decode the audio clip: {}", failure.what());
    }
}

}  // namespace marchland
