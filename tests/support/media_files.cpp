/*
 * Has ffmpeg generate its pictures with filters, so no input file is needed.
 */
#include "support/media_files.h"

#include "support/process.h"

namespace marchland {

std::string MakeVideo(const TempFolder& folder, const std::string& name, const std::vector<std::string>& options) {
    // Two clips of 0.5 s at 10 pictures a second make the ten pictures. The padding adds 24 black
    // rows below the 24 coloured ones.
    const std::string pictures =
        "color=red:66x24:10:0.5[first];color=blue:66x24:10:0.5[second];[first][second]concat,pad=66:48";
    Command command{{"ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i", pictures}};
    command.words.insert(command.words.end(), options.begin(), options.end());
    // The output comes last, since ffmpeg applies the options before it to it. The file exists by
    // then, hence the "-y".
    command.words.push_back(folder.Write(name, ""));
    OutputOf(command);
    return folder / name;
}

}  // namespace marchland
