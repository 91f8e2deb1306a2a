/*
 * Registers the media components and connects three audio file extensions with AudioClip.
 */
#include "platform/media/media_types.h"

#include "platform/assets/asset_formats.h"
#include "platform/base/service.h"
#include "platform/media/audio_clip.h"
#include "platform/media/video_player.h"
#include "platform/media/web_view.h"
#include "platform/scene/type_table.h"

namespace marchland {

void RegisterMediaTypes() {
    RegisterType<VideoPlayer, WebView>();
    for (const char* extension : {".wav", ".mp3", ".ogg"}) {
        Service<AssetFormats>().Add(extension, [](const std::string&, std::string_view bytes) -> Handle<Asset> {
            // No type is passed, so the content decides and not the extension: Ogg data in a
            // ".wav" file still decodes.
            return AudioClip::Decode(bytes);
        });
    }
}

}  // namespace marchland
