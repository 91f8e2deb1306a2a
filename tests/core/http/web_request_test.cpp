#include "core/http/web_request.h"

#include "core/http/post_helpers.h"
#include "platform/assets/bundle.h"
#include "platform/base/files.h"
#include "platform/device/desktop_activity.h"
#include "platform/graphics/texture.h"
#include "platform/media/audio_clip.h"
#include "support/bundle_files.h"
#include "support/engine_test.h"
#include "support/nginx.h"
#include "support/noise.h"
#include "support/scripted_server.h"

namespace marchland {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

/// A callback that notes what it is given.
template <class T>
struct Heard : std::vector<T> {
    auto Listener() {
        return [this](const auto& value) { this->emplace_back(value); };
    }
};

class WebRequestTest : public EngineTest {
protected:
    template <class T>
    T Await(Heard<T>& heard) {
        RunUntil([&] { return !heard.empty(); });
        EXPECT_EQ(heard.size(), 1u);
        const T value = heard.front();
        heard.clear();
        return value;
    }

    CWebRequest& web = CWebRequest::RequireInstance();
    Heard<std::string> texts;
    Heard<std::string> failures;
};

TEST_F(WebRequestTest, TextAndUploadsEndInTheRightCallback) {
    const Nginx nginx({"location /closed { return 403; }"});
    nginx.root.Write("news.txt", "捷报");

    web.Get(nginx.Url("news.txt"), texts.Listener(), failures.Listener());
    EXPECT_EQ(Await(texts), "捷报");
    web.Get(nginx.Url("closed"), texts.Listener(), failures.Listener());
    EXPECT_EQ(Await(failures), "HTTP/1.1 403 Forbidden");
    EXPECT_THAT(texts, IsEmpty());

    Heard<bool> taken;
    web.KRVTUploadByPut(nginx.Url("save"), Noise(1000), taken.Listener());
    EXPECT_TRUE(Await(taken));
    EXPECT_EQ(ReadFile(nginx.root / "save"), Noise(1000));
    web.KRVTUploadByPut(nginx.Url("closed"), "", taken.Listener());
    EXPECT_FALSE(Await(taken));
}

TEST_F(WebRequestTest, AListOfTextsIsPostedAsAForm) {
    const ScriptedServer backEnd({ScriptedServer::Answer("200 OK", "welcome")});
    const Nginx nginx({fmt::format("location / {{ proxy_pass {}; }}", backEnd.Url())});

    EXPECT_THAT(FailureOf([&] {
                    FunctionUtil::RequestByPost(nginx.Url("login"), {"user", "li", "rank"}, {}, {});
                }),
                HasSubstr("has no value"));
    FunctionUtil::RequestByPost(nginx.Url("login"), {"user", "li", "rank", "3"}, texts.Listener(), {});
    EXPECT_EQ(Await(texts), "welcome");
    EXPECT_THAT(backEnd.Requests(), ElementsAre(AllOf(StartsWith("POST /login "), EndsWith("\r\n\r\nuser=li&rank=3"))));
}

TEST_F(WebRequestTest, TheJsonPostBlocksUntilTheAnswerBegins) {
    const ScriptedServer server(
        {{"HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\nnever ends", true}, ScriptedServer::Answer("500 Oops", "")});

    FunctionUtil::SendToWeiXin(server.Url("hook"), R"({"text": "敌袭"})");
    EXPECT_THAT(server.Requests(), ElementsAre(AllOf(StartsWith("POST /hook "), EndsWith(R"({"text": "敌袭"})"),
                                                     HasSubstr("Content-Type: application/json\r\n"))));
    EXPECT_THAT(FailureOf([&] { FunctionUtil::SendToWeiXin(server.Url("hook"), "{}"); }), HasSubstr("500 Oops"));
    EXPECT_THAT(console.Lines(LogType::Info), ElementsAre("成功"));
}

TEST_F(WebRequestTest, ImagesComeFromTheWebTheDiskAndThePackage) {
    Image image(8, 4);
    image.SetPixel(7, 0, {1, 0, 0, 1});
    const Nginx nginx;
    const std::string file = nginx.root.Write("flag.png", image.EncodePng());
    const auto package = std::make_shared<DesktopActivity>(
        WriteBundle(folder.Path(), "game.apk", {{"assets/flag.png", image.EncodePng()}}), DesktopActivity::Answers());
    Service<Host>().Attach(package);

    const std::pair<std::string, bool> cases[] = {
        {nginx.Url("flag.png"), false},
        {"file://" + file, false},
        {package->DataPath() + "/flag.png", false},
        {"file://" + file, true},
        {file, true},
        {package->DataPath() + "/flag.png", true},
    };
    Heard<Handle<Texture2D>> textures;
    for (const auto& [url, sync] : cases) {
        SCOPED_TRACE(url);
        web.GetLoadedTexture(url, textures.Listener(), sync);
        EXPECT_EQ(textures.size(), sync ? 1u : 0u);
        const Handle<Texture2D> texture = Await(textures);
        EXPECT_EQ(texture->Width(), 8);
        EXPECT_EQ(texture->Pixels().Pixel(7, 0), image.Pixel(7, 0));
        EXPECT_TRUE(texture->IsCompressed());
    }

    for (const std::string& url : {nginx.Url("none.png"), "file://" + file + "x", package->DataPath() + "/none.png"}) {
        web.GetLoadedTexture(url, textures.Listener());
        EXPECT_THAT(AwaitErrors(), ElementsAre(EndsWith(" " + url)));
    }
    EXPECT_THAT(FailureOf([&] { web.GetLoadedTexture(file + "x", textures.Listener(), true); }), HasSubstr(file));
    web.GetLoadedTexture(package->DataPath() + "/none.png", textures.Listener(), true);
    EXPECT_THAT(textures, IsEmpty());

    nginx.root.Write("broken.png", "no image");
    // Its header says 20000 by 20000 pixels.
    nginx.root.Write("huge.png", image.EncodePng().replace(16, 8, std::string("\0\0\x4E\x20\0\0\x4E\x20", 8)));
    for (const char* name : {"broken.png", "huge.png"}) {
        web.GetLoadedTexture(nginx.Url(name), textures.Listener());
        EXPECT_EQ(Await(textures)->Width(), 1);
    }
    EXPECT_THAT(console.Lines(LogType::Warning),
                ElementsAre(HasSubstr("broken.png"),
                            AllOf(HasSubstr("huge.png"), HasSubstr("20000 by 20000 pixels"), HasSubstr("16384"))));
}

TEST_F(WebRequestTest, ABundleArrivesLoadedOrAsNone) {
    const Nginx nginx;
    WriteBundle(nginx.root.Path(), "event.ab", {{"rules.txt", "hold the gate"}});
    nginx.root.Write("broken.ab", "no bundle");

    Heard<Handle<Bundle>> bundles;
    web.KRVTGetRemoteBundle(nginx.Url("event.ab"), bundles.Listener());
    EXPECT_EQ(Await(bundles)->ReadBytes("rules.txt"), "hold the gate");
    for (const char* name : {"broken.ab", "none.ab"}) {
        web.KRVTGetRemoteBundle(nginx.Url(name), bundles.Listener());
        EXPECT_EQ(Await(bundles), nullptr) << name;
    }
}

TEST_F(WebRequestTest, AnAudioClipArrivesDecodedOrAsAnErrorLine) {
    const Nginx nginx;
    Heard<Handle<AudioClip>> clips;
    const std::pair<const char*, AudioType> cases[] = {
        {"horn.wav", AudioType::Wav}, {"horn.mp3", AudioType::Mpeg}, {"horn.ogg", AudioType::OggVorbis}};
    for (const auto& [name, type] : cases) {
        OutputOf({{"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "sine=duration=0.5", nginx.root / name}});
        web.KRVTGetAudioClip(nginx.Url(name), clips.Listener(), type);
        EXPECT_NEAR(Await(clips)->Length(), 0.5f, 0.05f) << name;
    }

    nginx.root.Write("broken.wav", "no sound");
    for (const char* name : {"broken.wav", "none.wav"}) {
        web.KRVTGetAudioClip(nginx.Url(name), clips.Listener(), AudioType::Wav);
        EXPECT_THAT(AwaitErrors(), ElementsAre(EndsWith(" " + nginx.Url(name))));
    }
    EXPECT_THAT(clips, IsEmpty());
}

}  // namespace
}  // namespace marchland
