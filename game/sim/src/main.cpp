// plimo-sim: runs the game's engine without a window, on a virtual clock,
// fed by a script of input events, printing what happens as JSON Lines.
#include "Replay.h"
#include "game/replay/Script.h"
#include "SimOptions.h"
#include "Simulation.h"
#include "common/OneLine.h"
#include "common/Texts.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using plimo::sim::SimText;

int BadUsage(const std::string& message) {
    std::cerr << "plimo-sim: " << message << SimText(PLIMO_TEXT("Sim", " (plimo-sim --help を見てください)")) << "\n";
    return 2;
}

// Output that never arrived (a full disk, a closed pipe) is a failure.
int Finish(int status) {
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::cerr << "plimo-sim: " << SimText(PLIMO_TEXT("Sim", "標準出力に書き込めません")) << "\n";
        return 2;
    }
    return status;
}

// The reasons the replay and script readers give follow the locale as this
// program's own lines do; the engine's texts, which the JSON carries, stay.
std::string ReaderText(const char* context, const char* source) {
    if (std::string_view(context) != "Replay") return source;
    return plimo::sim::SimText(source, context);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace plimo::sim;
    std::ios::sync_with_stdio(false);
    plimo::SetTextTranslation(ReaderText);

    SimOptions options;
    std::string error;
    if (!ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error))
        return BadUsage(error);
    if (options.help) {
        std::cout << kUsage;
        return Finish(0);
    }

    if (options.replayPath) return Finish(RunReplay(options, std::cout, std::cerr));

    std::vector<plimo::replay::ScriptEvent> events;
    if (options.scriptPath) {
        const std::string& path = *options.scriptPath;
        std::ifstream file;
        std::istream* in = &std::cin;
        if (path != "-") {
            file.open(path, std::ios::binary);
            if (!file) {
                std::cerr << "plimo-sim: " << plimo::OneLine(plimo::TextArg(SimText(PLIMO_TEXT("Sim", "スクリプト %1 を読めません")), {path})) << '\n';
                return 2;
            }
            in = &file;
        }
        if (!plimo::replay::ParseScript(*in, events, error)) {
            std::cerr << "plimo-sim: " << plimo::OneLine(path == "-" ? SimText(PLIMO_TEXT("Sim", "標準入力")) : path) << ": "
                      << plimo::OneLine(error) << '\n';
            return 2;
        }
    }

    return Finish(RunSimulation(options, events, std::cout, std::cerr));
}
