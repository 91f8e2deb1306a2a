#include "core/helpers/play_video.h"

#include "core/files/file_util.h"
#include "core/services/game_logger.h"
#include "core/services/routine_host.h"
#include "platform/media/video_player.h"

namespace marchland::FunctionUtil {
namespace {

void LogVideoError(VideoPlayer&, const std::string& message) {
    GameLogger::LogError("[VideoPlayer] Play Movie Error: " + message);
}

}  // namespace

void PlayVideo(const std::optional<std::string>& videoName, VideoPlayer& player, Callback<VideoPlayer&> complete) {
    if (complete) player.endReached.Add(std::move(complete));
    if (!videoName || videoName->empty()) return GameLogger::LogError("<<<videoName can't be empty !");
    player.failed.Add(LogVideoError);
    RoutineHost::Run(DelayPlayVideo(&player, FileUtil::Instance().GetVideoPath(*videoName)));
}

Routine DelayPlayVideo(Handle<VideoPlayer> player, std::string urlPath) {
    player->SetUrl(std::move(urlPath));
    player->Prepare();
    while (player && player->IsPreparing()) co_await NextFrame();
    if (player && player->IsPrepared()) player->Play();
}

}  // namespace marchland::FunctionUtil
