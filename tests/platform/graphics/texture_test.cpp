/*
 * Moves pixels between files, textures, texture arrays, render targets and the pool of temporary
 * targets, and checks what comes back. Most cases blit a source into a small target through Drawn
 * and read that, so upload and sampling are tested together. Rows count upwards from the bottom
 * throughout. Bad sizes, areas, slices and passes must end in an error with a telling message. The
 * sample image holds zero bytes, so it is built with an explicit length; without one the string
 * would stop at the first zero.
 */
#include "platform/base/files.h"
#include "platform/graphics/temporary_targets.h"
#include "support/drawing_test.h"
#include "support/process.h"

namespace marchland {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;
using TextureTest = DrawingTest;

/// One pixel wide, red above blue, as an outside tool wrote it.
const std::string RED_OVER_BLUE(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x02\x08"
    "\x02\x00\x00\x00\x16\xe3\x21\x70\x00\x00\x00\x10\x49\x44\x41\x54\x08\xd7\x63\xf8\xcf\xc0\xc0\xc0\xc0"
    "\xf0\x1f\x00\x08\x00\x01\xff\xcc\x08\xd3\xc9\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    73);

Image Drawn(Texture& source, Material* material = nullptr, int side = 4) {
    RenderTexture target({side, side});
    Graphics::Blit(source, target, material);
    return target.ReadPixels();
}

TEST_F(TextureTest, FilesRenderTexturesAndQuadsAgreeOnWhichWayIsUp) {
    // Decoding, encoding and decoding again would reveal a flip in either direction. In an image
    // two pixels high the upper row is y = 1.
    const auto texture = Make<Texture2D>(Image::Decode(Image::Decode(RED_OVER_BLUE).EncodePng()));
    EXPECT_THAT(texture->Pixels().Pixel(0, 1), IsColor(RED));
    const auto material = Make<Material>(BuiltinShader("Unlit/Transparent"));
    material->values.Set(ValueId("_MainTex"), texture.Get());
    AddQuad({0, 0, 32, 64}, *material);

    Camera& camera = AddPixelCamera();
    const auto target = camera.targetTexture = Make<RenderTexture>(TargetDescription{64, 64});
    camera.Render();
    // The camera draws to the screen from here on; otherwise it would render into the very texture
    // that the quad shows next.
    camera.targetTexture = nullptr;
    EXPECT_THAT(target->ReadPixels({2, 60, 1, 1}).Pixel(0, 0), IsColor(RED));

    material->values.Set(ValueId("_MainTex"), target.Get());
    const Image picture = DrawFrame();
    EXPECT_THAT(picture.Pixel(2, 60), IsColor(RED));
    EXPECT_THAT(picture.Pixel(2, 2), IsColor(BLUE));
    // The target's left half holds the picture and its right half is black. Squeezed onto a quad
    // 32 wide, x = 30 reads the target near x = 61, in the black half.
    EXPECT_THAT(picture.Pixel(30, 2), IsColor(BLACK));
}

TEST_F(TextureTest, BadImagesAndAreasAreErrors) {
    std::string huge = RED_OVER_BLUE;
    // The width is stored with its highest byte first at 16, so a 1 in byte 17 adds 65536 to it.
    huge[17] = 1;
    for (const std::string& bytes : {std::string(), std::string("GIF89a"), RED_OVER_BLUE.substr(0, 45), huge}) {
        EXPECT_THAT(FailureOf([&] { Image::Decode(bytes); }), HasSubstr("image"));
    }
    RenderTexture target({4, 4});
    // The second area ends at x = 5 in a target of 4. NaN fails every comparison, and 1e30 does
    // not fit an int, so the limits have to be checked on the floats before any conversion.
    for (const Rect area : {Rect{-1, 0, 2, 2}, Rect{3, 0, 2, 2}, Rect{0, NAN, 1, 1}, Rect{0, 0, 1e30f, 1}}) {
        EXPECT_THAT(FailureOf([&] { target.ReadPixels(area); }), HasSubstr("reaches outside"));
    }
}

TEST_F(TextureTest, AnImageLargerThanAnyTextureIsRefusedByItsSize) {
    OutputOf({{"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i", "color=red:8x8", "-frames:v", "1",
               folder / "red.jpg"}});
    const std::string jpeg = ReadFile(folder / "red.jpg");
    // The sizes lie in the header's first chunk, and in the first frame's header after its length and precision.
    const auto declaring = [](std::string bytes, std::size_t at, const std::string& size) {
        // The new bytes replace as many old ones, so the rest of the file keeps its place. The PNG
        // chunk's checksum no longer matches, yet the error must still be about the size.
        return bytes.replace(at, size.size(), size);
    };
    // The two marker bytes, two of length and one of precision make 5. A JPEG frame gives its
    // height before its width, so 0, 8, 255, 255 means 65535 wide and 8 high.
    const std::size_t frame = jpeg.find("\xFF\xC0") + 5;
    const std::pair<std::string, const char*> cases[] = {
        {declaring(RED_OVER_BLUE, 16, "\0\0\x4E\x20\0\0\x4E\x20"s), "20000 by 20000"},
        {declaring(RED_OVER_BLUE, 16, "\0\0\x40\x01"s), "16385 by 2"},
        {declaring(RED_OVER_BLUE, 16, "\x80\0\0\0"s), "2147483648 by 2"},
        {declaring(jpeg, frame, "\x4E\x20\x4E\x20"), "20000 by 20000"},
        {declaring(jpeg, frame, "\0\x08\xFF\xFF"s), "65535 by 8"},
    };
    for (const auto& [bytes, size] : cases) {
        EXPECT_EQ(
            FailureOf([&] { Image::Decode(bytes); }),
            fmt::format("the image is {} pixels, and no device takes a texture wider or higher than 16384", size));
    }
}

TEST_F(TextureTest, ChangedAndCompressedPixelsAreDrawn) {
    Texture2D texture(FilledImage(8, 8, RED), true);
    EXPECT_THAT(Drawn(texture).Pixel(1, 1), IsColor(RED));
    texture.SetPixels(FilledImage(16, 16, {0, 1, 0, 0.6f}));
    EXPECT_THAT(Drawn(texture).Pixel(1, 1), IsColor({0, 1, 0, 0.6f}));

    // The texture has just been drawn, so its plain pixels are on the device and counted. The
    // later reading also follows a draw, so that it sees the compressed ones.
    const std::int64_t plainBytes = Graphics::DeviceBytes();
    texture.Compress();
    EXPECT_THAT(Drawn(texture).Pixel(1, 1), IsColor({0, 1, 0, 0.6f}));
    // Without device support for block compression the memory must not shrink, but the colour has
    // to be right either way.
    EXPECT_EQ(Graphics::DeviceBytes() < plainBytes, Graphics::Info().supportsBlockCompression);
    // 5 is not a multiple of the 4 by 4 blocks that such formats use; new pixels make the texture
    // a plain one again.
    texture.SetPixels(FilledImage(5, 5, BLUE));
    EXPECT_FALSE(texture.IsCompressed());
    EXPECT_THAT(Drawn(texture).Pixel(1, 1), IsColor(BLUE));
}

TEST_F(TextureTest, AShaderPicksASliceOfAnArrayByArraysOfValues) {
    const Handle<Material> material = MaterialOf(R"(@pass
        @fragment
        uniform sampler2DArray _Slices;
        uniform float _Flags[3];
        uniform mat4 _Matrices[3];
        uniform int _Cell;
        in vec2 uv;
        void main() {
            vec3 place = vec3(uv, _Flags[_Cell]);
            float smallest = textureLod(_Slices, place, 2.0).r;
            fragmentColor = vec4(textureLod(_Slices, place, 0.0).r, smallest, _Matrices[_Cell][3].x, 1);
        })");
    Texture2D source(FilledImage(4, 4, {0.2f, 1, 1, 1}));
    // Nothing is set yet: the missing array reads as white, and the matrix adds nothing to blue.
    EXPECT_THAT(Drawn(source, material.Get()).Pixel(0, 0), IsColor({1, 1, 0, 1}));

    TextureArray slices(4, 3);
    slices.CopyIntoSlice(source, 1);
    // Only the top row turns white, and only after slice 1 was filled, so slice 1 has to keep 0.2
    // everywhere.
    for (int x = 0; x < 4; ++x) source.EditPixels().SetPixel(x, 3, WHITE);
    slices.CopyIntoSlice(source, 2);
    ValueBlock& globals = Service<ShaderGlobals>().values;
    globals.Set(ValueId("_Slices"), &slices);
    // Two elements for an array of three are accepted. `_Cell` is not set and reads as 0, which
    // picks slice 1.
    globals.Set(ValueId("_Flags"), std::vector<float>{1, 2});
    globals.Set(ValueId("_Matrices"), std::vector{Matrix4(), Compose({0.6f, 0, 0}, {}, Vector3(1))});
    EXPECT_THAT(Drawn(source, material.Get()).Pixel(0, 3), IsColor({0.2f, 0.2f, 0, 1}));
    globals.Set(ValueId("_Cell"), 1.0f);
    // Cell 1 picks slice 2. Its smallest level is the mean of 16 pixels: (12 * 0.2 + 4 * 1) / 16 =
    // 0.4. Blue is the x of the second matrix's translation.
    EXPECT_THAT(Drawn(source, material.Get()).Pixel(0, 3), IsColor({1, 0.4f, 0.6f, 1}));

    EXPECT_THAT(FailureOf([&] { slices.CopyIntoSlice(source, 3); }), HasSubstr("no slice 3"));
    EXPECT_THAT(FailureOf([&] { slices.CopyIntoSlice(*PlainTexture("white"), 0); }), HasSubstr("does not fit"));
}

TEST_F(TextureTest, ABlitRunsThePassItNamesEvenFromATextureIntoItself) {
    const Handle<Material> material = MaterialOf(R"(
        uniform sampler2D _MainTex;
        @pass
        @fragment
        void main() { fragmentColor = vec4(1); }
        @pass
        @fragment
        in vec2 uv;
        void main() { fragmentColor = texture(_MainTex, uv).brga; })");
    RenderTexture target({4, 4});
    Graphics::Clear(target, RED);
    // Sampling a texture while rendering into it is undefined in GL, so this needs a copy in
    // between. Pass 1 turns red into green, where pass 0 would give white.
    Graphics::Blit(target, target, material.Get(), 1);
    EXPECT_THAT(target.ReadPixels().Pixel(3, 3), IsColor(GREEN));
    EXPECT_THAT(FailureOf([&] { Graphics::Blit(target, target, material.Get(), 2); }), HasSubstr("no pass 2"));
    EXPECT_EQ(Service<TemporaryTargets>().TakenCount(), 0);
}

TEST_F(TextureTest, ThePoolReusesWhatFitsAndFreesWhatLiesIdle) {
    auto& pool = Service<TemporaryTargets>();
    const Handle<RenderTexture> first = pool.Take({4, 4});
    pool.GiveBack(*first);
    // The size matches but the format does not, so the free target must be passed over. This one
    // is not given back, and is the 1 still counted at the end.
    EXPECT_NE(pool.Take({4, 4, TargetFormat::Depth}), first);
    EXPECT_EQ(pool.Take({4, 4}), first);
    // A target that is taken survives any wait; its idle time starts when it is given back.
    RunFrames(100);
    pool.GiveBack(*first);
    RunFrames(100);
    // The handle is still held here, but it tests false once the pool has destroyed its target.
    EXPECT_FALSE(first);
    EXPECT_EQ(pool.TakenCount(), 1);
}

}  // namespace

}  // namespace marchland
