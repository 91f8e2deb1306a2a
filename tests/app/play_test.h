#pragma once

#include <gmock/gmock.h>

#include "core/files/protection.h"
#include "platform/base/text.h"
#include "support/process.h"

namespace marchland {

/// A package and a data folder, for the built program to play.
class PlayTest : public testing::Test {
protected:
    /// Adds a script to the package, under its XOR layer.
    void Script(const std::string& path, const std::string& source) const {
        folder.Write("assets/" + path, ToggleXorLayer(source));
    }

    /// Without a window, in frames of a tenth of a second.
    Command PlayCommand(const std::vector<std::string>& options = {}) const {
        Command command = Marchland({"play", package, "--data", folder / "data", "--headless", "--fixed-step", "0.1"});
        command.words.insert(command.words.end(), options.begin(), options.end());
        return command;
    }
    Outcome Play(const std::vector<std::string>& options = {}) const { return RunProgram(PlayCommand(options)); }

    /// The lines of output that came after main.lua was found.
    static std::vector<std::string> Printed(const Outcome& outcome) {
        const std::string_view output = outcome.output;
        const std::size_t found = output.find("Main.lua path : ");
        if (found == output.npos) return {};
        const std::vector<std::string_view> lines = Split(output.substr(found), '\n');
        return {lines.begin() + 1, lines.end() - 1};
    }

    TempFolder folder;
    std::string package = folder / "assets";
};

}  // namespace marchland
