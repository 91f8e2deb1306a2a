/*
 * Plays a video by pulling pictures from a VideoStream as time passes and copying the one that is
 * due into a texture. Play and Prepare only set flags and schedule the opening; once there is a
 * stream, OnFrame moves it on. Steps that read the file run through Attempt, which turns an Error
 * into a stopped player and the failed event. _shownUntil holds the time at which the current
 * picture gives way to the next.
 */
#include "platform/media/video_player.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/device/host_activity.h"
#include "platform/graphics/material.h"
#include "platform/graphics/texture.h"
#include "platform/media/decoder.h"
#include "platform/scene/clock.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

std::unique_ptr<VideoStream> OpenVideo(const std::string& url) {
    if (url.empty()) Fail("the address is empty");
    if (IsPackagePath(url)) {
        // A package path without bytes falls through to the same failure as a missing file.
        std::optional<std::string> bytes = Service<Host>().Activity()->getAssetsFileBytes(url);
        if (bytes) return Decoder::Get().OpenVideoBytes(std::move(*bytes));
    } else if (IsFile(url)) {
        return Decoder::Get().OpenVideoFile(url);
    }
    Fail("there is no such file");
}

}  // namespace

void VideoPlayer::Describe(TypeTable<VideoPlayer>& type) {
    type.Name("VideoPlayer")
        .Field<&VideoPlayer::_url>("url")
        .Field<&VideoPlayer::material>("material")
        .Field<&VideoPlayer::loop>("loop")
        .Field<&VideoPlayer::playOnStart>("playOnStart");
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetUrl(std::string url) {
    Stop();
    _url = std::move(url);
}

void VideoPlayer::Prepare() {
    // Repeated calls schedule nothing more, so each opening reports once.
    if (_preparing || IsPrepared()) return;
    _preparing = true;
    CallAfter(0, [this] {
        // Cleared before the event, so that a handler of it finds the preparing over.
        _preparing = false;
        if (Attempt(&VideoPlayer::Open)) prepared.Emit(*this);
    });
}

void VideoPlayer::Play() {
    _wantsToPlay = true;
    Prepare();
}

void VideoPlayer::Stop() {
    // Also drops an opening that is still scheduled, which would otherwise bring the stream back
    // after the stop.
    CancelTimedCalls();
    _stream.reset();
    _time = 0;
    _preparing = _wantsToPlay = _atEnd = false;
}

double VideoPlayer::Length() const { return _stream ? _stream->Duration() : 0; }

Texture2D& VideoPlayer::GetTexture() {
    if (!_texture) {
        Image blank(1, 1);
        blank.SetPixel(0, 0, BLACK);
        _texture = Make<Texture2D>(std::move(blank));
    }
    return *_texture;
}

void VideoPlayer::OnStart() {
    if (playOnStart) Play();
}

void VideoPlayer::OnFrame() {
    if (!IsPlaying() || !Attempt(&VideoPlayer::Advance) || !_atEnd) return;
    // Set before the event, so that a handler calling Play, Pause or Stop has the last word. When
    // looping, _atEnd stays set and the next Advance rewinds.
    _wantsToPlay = loop;
    endReached.Emit(*this);
}

void VideoPlayer::Teardown() {
    Component::Teardown();
    Stop();
}

bool VideoPlayer::Attempt(void (VideoPlayer::*step)()) {
    try {
        (this->*step)();
        return true;
    } catch (const Error& failure) {
        // Stops first, so a handler finds the player at rest and may start it again, even with
        // another address.
        Stop();
        failed.Emit(*this, fmt::format("cannot play \"{}\": {}", _url, failure.what()));
        return false;
    }
}

void VideoPlayer::Open() {
    _stream = OpenVideo(_url);
    ShowFirstPicture();
}

void VideoPlayer::ShowFirstPicture() {
    const std::optional<double> until = _stream->NextPicture();
    if (!until) Fail("it has no picture");
    _time = 0;
    _shownUntil = *until;
    _atEnd = false;
    ShowPicture();
}

void VideoPlayer::Advance() {
    // The rewind waits until playing goes on, and the last picture stays up until then.
    if (_atEnd) {
        _stream->Rewind();
        ShowFirstPicture();
    }
    _time += Service<Clock>().UnscaledDeltaTime();

    // Of the pictures that a long frame passes over, only the last is converted.
    bool changed = false;
    // With pictures of 0.04 seconds and a first frame of 0.1, this decodes the second and third,
    // which last until 0.08 and 0.12, and stops at the third.
    while (!_atEnd && _time + Clock::SLACK >= _shownUntil) {
        const std::optional<double> until = _stream->NextPicture();
        _atEnd = !until;
        changed = changed || until;
        _shownUntil = until.value_or(_shownUntil);
    }
    // Cuts off what the frame ran over, so that Time ends exactly with the last picture.
    if (_atEnd) _time = _shownUntil;
    if (changed) ShowPicture();
}

void VideoPlayer::ShowPicture() {
    Image picture(_stream->Width(), _stream->Height());
    _stream->CopyPicture(picture.Data());
    GetTexture().SetPixels(std::move(picture));
    if (material) material->values.Set(MAIN_TEXTURE, _texture.Get());
}

}  // namespace marchland
