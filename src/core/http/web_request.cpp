#include "core/http/web_request.h"

#include <optional>

#include "core/http/external_image.h"
#include "core/http/resumable_download.h"
#include "core/services/game_logger.h"
#include "platform/assets/bundle.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/device/host_activity.h"
#include "platform/graphics/texture.h"
#include "platform/media/audio_clip.h"
#include "platform/net/http_form.h"
#include "platform/net/http_transfer.h"
#include "platform/scene/off_thread.h"
#include "platform/scene/type_table.h"

namespace marchland {
namespace {

using TextCallback = CWebRequest::TextCallback;
using Failure = std::optional<std::string>;

constexpr std::string_view FILE_SCHEME = "file://";

std::string PathOf(const std::string& url) { return url.substr(url.starts_with(FILE_SCHEME) ? FILE_SCHEME.size() : 0); }

/// Keeps the text of the work's failure. Also after one it goes on in a later frame, so that a callback which tries
/// again never runs inside the call that it made.
Routine Attempt(Routine work, Failure* failure) {
    try {
        co_await std::move(work);
    } catch (const std::exception& error) {
        *failure = error.what();
    }
    if (*failure) co_await NextFrame();
}

/// The bytes at a web address or a local one.
Routine Fetch(std::string url, std::string* bytes) {
    if (IsPackagePath(url)) {
        const std::shared_ptr<HostActivity> host = Service<Host>().Activity();
        std::optional<std::string> found;
        co_await OffThread([&] { found = host->getAssetsFileBytes(url); });
        if (!found) Fail("the package holds no such file");
        *bytes = std::move(*found);
    } else if (url.starts_with(FILE_SCHEME)) {
        co_await OffThread([&] { *bytes = ReadFile(PathOf(url)); });
    } else {
        HttpTransfer transfer({url});
        co_await transfer.UntilDone();
        if (transfer.HasFailed()) Fail("{}", transfer.Failure());
        *bytes = transfer.TakeBytes();
    }
}

Routine FetchImage(std::string url, Image* image) {
    std::string bytes;
    co_await Fetch(url, &bytes);
    co_await OffThread([&] { *image = DecodeOrBlank(bytes, url); });
}

Routine FetchSound(std::string url, AudioType type, Sound* sound) {
    std::string bytes;
    co_await Fetch(url, &bytes);
    co_await OffThread([&] { *sound = Decoder::Get().DecodeSound(bytes, type); });
}

Routine FetchBundle(std::string url, Handle<Bundle>* bundle) {
    std::string bytes;
    co_await Fetch(url, &bytes);
    *bundle = Bundle::FromBytes(url, std::move(bytes));
}

void LogFailure(const std::string& failure, const std::string& url) { GameLogger::LogError(failure + " " + url); }

void DeliverTexture(Image image, const Callback<Texture2D*>& callback) {
    const Handle<Texture2D> texture = Make<Texture2D>(std::move(image));
    texture->Compress();
    callback(texture.Get());
}

Routine RequestText(HttpRequest request, TextCallback success, TextCallback failure) {
    const HttpTransfer transfer(std::move(request));
    co_await transfer.UntilDone();
    if (transfer.HasFailed()) {
        failure(transfer.Failure());
    } else {
        success(transfer.Text());
    }
}

Routine Upload(HttpRequest request, Callback<bool> callback) {
    const HttpTransfer transfer(std::move(request));
    co_await transfer.UntilDone();
    callback(!transfer.HasFailed());
}

Routine RequestTexture(std::string url, Callback<Texture2D*> callback) {
    Image image;
    Failure failure;
    co_await Attempt(FetchImage(url, &image), &failure);
    if (failure) {
        LogFailure(*failure, url);
    } else {
        DeliverTexture(std::move(image), callback);
    }
}

Routine RequestBundle(std::string url, Callback<Bundle*> callback) {
    Handle<Bundle> bundle;
    Failure failure;
    co_await Attempt(FetchBundle(url, &bundle), &failure);
    callback(bundle.Get());
}

Routine RequestAudioClip(std::string url, AudioType type, Callback<AudioClip*> callback) {
    Sound sound;
    Failure failure;
    co_await Attempt(FetchSound(url, type, &sound), &failure);
    if (failure) {
        LogFailure(*failure, url);
    } else {
        callback(Make<AudioClip>(std::move(sound)).Get());
    }
}

Routine DownloadInto(std::string url, std::string folder, bool resume, Callback<float, float> progress) {
    const std::string target = DownloadTarget(url, folder);
    co_await DownloadResumably(url, target, resume, progress);
}

Routine RequestFile(std::string url, Routine download, TextCallback error, TextCallback completion) {
    Failure failure;
    co_await Attempt(std::move(download), &failure);
    if (failure) {
        error(*failure);
    } else {
        completion(url);
    }
}

}  // namespace

void CWebRequest::Describe(TypeTable<CWebRequest>& type) {
    type.Name("CWebRequest").Field<&CWebRequest::Persistent>("Persistent");
}

void CWebRequest::Get(std::string url, TextCallback success, TextCallback failure) {
    StartRoutine(RequestText({std::move(url)}, std::move(success), std::move(failure)));
}

void CWebRequest::Post(std::string url, const HttpForm& form, TextCallback success, TextCallback failure) {
    StartRoutine(RequestText(form.PostTo(std::move(url)), std::move(success), std::move(failure)));
}

void CWebRequest::KRVTUploadByPut(std::string url, std::string bytes, Callback<bool> callback) {
    StartRoutine(
        Upload({.url = std::move(url), .method = HttpMethod::Put, .body = std::move(bytes)}, std::move(callback)));
}

void CWebRequest::GetLoadedTexture(std::string url, Callback<Texture2D*> callback, bool sync) {
    if (!sync) {
        StartRoutine(RequestTexture(std::move(url), std::move(callback)));
        return;
    }
    const std::optional<std::string> bytes =
        IsPackagePath(url) ? Service<Host>().Activity()->getAssetsFileBytes(url) : ReadFile(PathOf(url));
    if (bytes) DeliverTexture(DecodeOrBlank(*bytes, url), callback);
}

void CWebRequest::KRVTGetRemoteBundle(std::string url, Callback<Bundle*> callback) {
    StartRoutine(RequestBundle(std::move(url), std::move(callback)));
}

void CWebRequest::KRVTGetAudioClip(std::string url, Callback<AudioClip*> callback, AudioType type) {
    StartRoutine(RequestAudioClip(std::move(url), type, std::move(callback)));
}

void CWebRequest::DownloadFile(std::string url, std::string folder, Callback<float, float> progress, TextCallback error,
                               TextCallback completion, bool breakpoint) {
    Routine download = DownloadInto(url, std::move(folder), breakpoint, std::move(progress));
    StartRoutine(RequestFile(std::move(url), std::move(download), std::move(error), std::move(completion)));
}

}  // namespace marchland
