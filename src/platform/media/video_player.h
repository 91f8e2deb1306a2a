#pragma once

#include <memory>
#include <string>

#include "platform/base/event.h"
#include "platform/scene/component.h"

namespace marchland {

class Material;
class Texture2D;
class VideoStream;

/// Decodes a video into a texture at the file's own pace, whatever the time scale. Its sound is not played.
/// The picture stands still while the component is not running.
class VideoPlayer final : public Component {
public:
    static void Describe(TypeTable<VideoPlayer>& type);

    VideoPlayer();
    ~VideoPlayer() override;

    /// A path in the file system or inside the package, never a network address.
    const std::string& Url() const { return _url; }
    /// Stops what was playing.
    void SetUrl(std::string url);

    /// Opens the file after this call has returned, which ends in `prepared` or `failed`.
    void Prepare();
    /// Prepares first when it must. After the end it starts over.
    void Play();
    void Pause() { _wantsToPlay = false; }
    /// Closes the file. The last picture stays.
    void Stop();

    bool IsPreparing() const { return _preparing; }
    bool IsPrepared() const { return _stream != nullptr; }
    bool IsPlaying() const { return _wantsToPlay && IsPrepared(); }
    /// The seconds played.
    double Time() const { return _time; }
    /// In seconds; 0 until prepared.
    double Length() const;
    /// Holds the current picture, and is black before the first. The same object for all that this player plays.
    Texture2D& GetTexture();

    /// Gets the picture as its "_MainTex". May be none.
    Handle<Material> material;
    bool loop = false;
    bool playOnStart = false;

    Event<VideoPlayer&> prepared;
    /// When the last picture has had its time; at the end of every pass of a loop.
    Event<VideoPlayer&> endReached;
    /// With a message that names the file. The player has stopped.
    Event<VideoPlayer&, const std::string&> failed;

private:
    void OnStart() override;
    void OnFrame() override;
    void Teardown() override;

    /// Runs a step that reads the file; false when it failed, and `failed` has been told.
    bool Attempt(void (VideoPlayer::*step)());
    void Open();
    void ShowFirstPicture();
    void Advance();
    void ShowPicture();

    std::string _url;
    std::unique_ptr<VideoStream> _stream;
    Handle<Texture2D> _texture;
    double _time = 0;
    double _shownUntil = 0;
    bool _preparing = false;
    bool _wantsToPlay = false;
    bool _atEnd = false;
};

}  // namespace marchland
