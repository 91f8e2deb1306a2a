#pragma once

#include <string>

#include "core/services/scene_singleton.h"
#include "platform/base/callback.h"

namespace marchland {

class AudioClip;
class Bundle;
class HttpForm;
class Texture2D;
enum class AudioType;

/// The HTTP request service. A request returns at once and ends in a callback in a later frame; any callback may be
/// unset. Requests have no time-out, are never retried, and end without a word when the service is destroyed. The start
/// scene places one that survives scene loads.
///
/// Images, audio clips and bundles may also come from the device: from "file://<path>", or from a "jar" path.
class CWebRequest final : public SceneSingleton<CWebRequest> {
public:
    using TextCallback = Callback<const std::string&>;

    static void Describe(TypeTable<CWebRequest>& type);

    /// `success` gets the body as text, `failure` what went wrong.
    void Get(std::string url, TextCallback success, TextCallback failure);
    void Post(std::string url, const HttpForm& form, TextCallback success, TextCallback failure);
    /// Sends the bytes with no content type. The callback hears whether the server took them.
    void KRVTUploadByPut(std::string url, std::string bytes, Callback<bool> callback);

    /// A PNG or JPEG, compressed where the device allows; bytes that are neither give a blank texture. A failed fetch
    /// is an error line and no callback.
    ///
    /// With `sync` a local file is read, and the callback called, before this returns. A file that is missing is then
    /// an Error, or inside the package just no callback.
    void GetLoadedTexture(std::string url, Callback<Texture2D*> callback, bool sync = false);
    /// The callback gets none after a failure. The bundle stays loaded until it is destroyed.
    void KRVTGetRemoteBundle(std::string url, Callback<Bundle*> callback);
    /// A failed fetch, or bytes that are not of that type, are an error line and no callback.
    void KRVTGetAudioClip(std::string url, Callback<AudioClip*> callback, AudioType type);

    /// Downloads to `folder`, which exists and ends in "/", under the name that ends the address. The bytes gather in
    /// "<name>.temp", which a failure keeps and `breakpoint` goes on from; an older file of the name stays until the
    /// new one is whole. `progress` gets the bytes so far and the total, 0 when unknown; `completion` the address.
    void DownloadFile(std::string url, std::string folder, Callback<float, float> progress, TextCallback error,
                      TextCallback completion, bool breakpoint);
};

}  // namespace marchland
