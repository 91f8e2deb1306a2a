/*
 * Decodes short tones made by ffmpeg and compares their length, channels and samples with the
 * formula that made them. Tone() writes a file into the test's folder and returns its bytes, which
 * go to AudioClip::Decode directly or through a zipped bundle. Bytes that do not fit the stated
 * type have to end in an error.
 */
#include "platform/media/audio_clip.h"

#include <cmath>
#include <numbers>

#include "platform/assets/bundle.h"
#include "platform/base/files.h"
#include "platform/base/zip.h"
#include "platform/media/media_types.h"
#include "support/engine_test.h"
#include "support/process.h"

namespace marchland {
namespace {

using testing::HasSubstr;

class AudioClipTest : public EngineTest {
protected:
    /// Half a second at 22050 Hz: 440 Hz at half strength on the left, silence on the right.
    std::string Tone(const std::string& name) {
        const std::string source = "aevalsrc=0.5*sin(2*PI*440*t)|0:s=22050:d=0.5";
        // ffmpeg picks the container and codec from the extension of the name, so callers choose
        // the format by it.
        OutputOf({{"ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i", source, folder / name}});
        return ReadFile(folder / name);
    }
};

TEST_F(AudioClipTest, HoldsTheSamplesOfEachFormat) {
    const std::pair<const char*, AudioType> formats[] = {
        {"tone.wav", AudioType::Wav}, {"tone.mp3", AudioType::Mpeg}, {"tone.ogg", AudioType::OggVorbis}};
    for (const auto& [name, type] : formats) {
        SCOPED_TRACE(name);
        const auto clip = AudioClip::Decode(Tone(name), type);
        ASSERT_EQ(clip->Channels(), 2);
        EXPECT_EQ(clip->Frequency(), 22050);
        ASSERT_NEAR(clip->Length(), 0.5, 0.02);
        // Frames are interleaved, left then right. Fifty of them span about one period (22050 /
        // 440 = 50.1). Near a zero crossing the sine moves 0.06 a frame, so a decoder delay of
        // even one frame would exceed the 0.05 allowed.
        for (int i = 5000; i < 5050; ++i) {
            EXPECT_NEAR(clip->Samples()[i * 2], 0.5 * std::sin(2 * std::numbers::pi * 440 * i / 22050), 0.05);
            EXPECT_NEAR(clip->Samples()[i * 2 + 1], 0, 0.05);
        }
    }
}

TEST_F(AudioClipTest, RefusesWhatIsNotASoundOfItsType) {
    const std::string wav = Tone("tone.wav");
    // The given type decides, not the bytes: a whole WAV fails as OggVorbis. Thirty bytes end
    // inside the WAV header.
    const std::pair<std::string, AudioType> cases[] = {{"", AudioType::Unknown},
                                                       {"<html>not found</html>", AudioType::Mpeg},
                                                       {wav.substr(0, 30), AudioType::Wav},
                                                       {wav, AudioType::OggVorbis},
                                                       {wav, static_cast<AudioType>(9)}};
    for (const auto& bad : cases) {
        EXPECT_THAT(FailureOf([&] { AudioClip::Decode(bad.first, bad.second); }), HasSubstr("cannot decode"));
    }
}

TEST_F(AudioClipTest, LoadsFromABundle) {
    RegisterMediaTypes();
    const ZipItem items[] = {{"click.ogg", Tone("click.ogg")}};
    const auto bundle = Bundle::FromBytes("sounds.ab", WriteZip(items));
    const auto* clip = dynamic_cast<AudioClip*>(bundle->LoadAsset("click.ogg"));
    // The cast gives null for an asset of another type, so the test has to stop here before the
    // clip is read.
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frequency(), 22050);
}

}  // namespace
}  // namespace marchland
