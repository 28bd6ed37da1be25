/*
 * Turns plimo-sim's command line into SimOptions and gives the texts for its messages.
 * ParseCommandLine walks the arguments once, taking at most one non-option as the stage file and
 * reading each value option's next argument. After the loop it refuses --replay combined with
 * anything the replay supplies itself. Errors come back as one translated line in error with a
 * false return; SimText picks English when the environment asks for it.
 */
#include "SimOptions.h"

#include "common/Language.h"
#include "common/Texts.h"

#include <charconv>
#include <string_view>

namespace plimo::sim {

const char* const kUsage =
    "usage: plimo-sim [--script FILE] [--ms N] [--seed N] [--total N] [--unlock LIST]\n"
    "                 [--music] [--stage-folder DIR] [--records FILE] [STAGEFILE]\n"
    "       plimo-sim --replay FILE [--ms N]\n"
    "\n"
    "  --records FILE  read the stage records in FILE (none when it does not exist)\n"
    "                  and write them back with the records the run makes, as the\n"
    "                  game keeps them; a run that makes none leaves FILE as it was\n";

namespace {

template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects trailing text: "12x" parses 12 but leaves end at "x", so it is refused; a value
    // outside Number's range gives an error code.
    return ec == std::errc() && end == text.data() + text.size();
}

// Sets one unlock flag by name; returns false for any other name, including the empty one left by
// two commas in a row.
bool SetUnlock(std::string_view name, Progress& p) {
    if (name == "smile") p.smile = true;
    else if (name == "speed") p.speedSet = true;
    else if (name == "select") p.stageSelect = true;
    else if (name == "gravity") p.gravitySet = true;
    else if (name == "zerog") p.zeroGStage = true;
    else if (name == "reverse") p.reverse = true;
    else return false;
    return true;
}

// Splits on commas, so "smile,reverse" sets two flags. "smile," is refused after smile is already
// set, and an empty list sets nothing and succeeds.
bool ParseUnlocks(const std::string& list, Progress& p, std::string& error) {
    std::string_view rest(list);
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string_view name = rest.substr(0, comma);
        if (!SetUnlock(name, p)) {
            error = TextArg(SimText(PLIMO_TEXT("Sim", "--unlock: \"%1\" というフラグはありません (smile, speed, select, gravity, zerog, reverse のどれかです)")),
                            {name});
            return false;
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
        if (rest.empty()) {
            error = SimText(PLIMO_TEXT("Sim", "--unlock: リストがカンマで終わっています"));
            return false;
        }
    }
    return true;
}

}  // namespace

std::string SimText(const char* source, const char* context) {
    return LanguageOfEnvironment() == Language::English ? EnglishText(context, source) : source;
}

bool ParseCommandLine(const std::vector<std::string>& args, SimOptions& o, std::string& error) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" counts as a stage file name, and after "--" every argument does, even one
        // that starts with a dash.
        const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (!isOption) {
            if (o.stageFile) {
                error = TextArg(SimText(PLIMO_TEXT("Sim", "ステージファイルが二つ以上あります (\"%1\" と \"%2\")")), {*o.stageFile, arg});
                return false;
            }
            o.stageFile = arg;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (arg == "--music") {
            o.progress.music = true;
            continue;
        }
        // These options consume the next argument, so a value that starts with a dash is taken as
        // the value, not as an option.
        const bool takesValue = arg == "--script" || arg == "--ms" || arg == "--seed" ||
                                arg == "--total" || arg == "--unlock" || arg == "--stage-folder" ||
                                arg == "--replay" || arg == "--records";
        if (!takesValue) {
            error = TextArg(SimText(PLIMO_TEXT("Sim", "知らないオプションです: %1")), {arg});
            return false;
        }
        if (i + 1 >= args.size()) {
            error = TextArg(SimText(PLIMO_TEXT("Sim", "%1 には値が要ります")), {arg});
            return false;
        }
        const std::string& value = args[++i];
        if (arg == "--script") {
            o.scriptPath = value;
        } else if (arg == "--replay") {
            o.replayPath = value;
        } else if (arg == "--records") {
            if (value.empty()) {
                error = SimText(PLIMO_TEXT("Sim", "--records: ファイル名が空です"));
                return false;
            }
            o.recordsPath = value;
        } else if (arg == "--ms") {
            o.msGiven = true;
            // Negative times are refused; a number too large for o.ms makes from_chars fail.
            if (!ParseNumber(value, o.ms) || o.ms < 0) {
                error = TextArg(SimText(PLIMO_TEXT("Sim", "--ms: \"%1\" はミリ秒の整数ではありません")), {value});
                return false;
            }
        } else if (arg == "--seed") {
            if (!ParseNumber(value, o.seed)) {
                error = TextArg(SimText(PLIMO_TEXT("Sim", "--seed: \"%1\" は 0～4294967295 の数ではありません")), {value});
                return false;
            }
        } else if (arg == "--total") {
            // Parsed as int first so the range check against kMaxTotal happens before narrowing to
            // int16_t.
            int total = 0;
            if (!ParseNumber(value, total) || total < 0 || total > kMaxTotal) {
                error = TextArg(SimText(PLIMO_TEXT("Sim", "--total: \"%1\" は 0～5000 の数ではありません")), {value});
                return false;
            }
            o.progress.total = static_cast<std::int16_t>(total);
        } else if (arg == "--unlock") {
            if (!ParseUnlocks(value, o.progress, error)) return false;
        } else if (arg == "--stage-folder") {
            if (value.empty()) {
                error = SimText(PLIMO_TEXT("Sim", "--stage-folder: フォルダ名が空です"));
                return false;
            }
            o.stageFolder = value;
        }
    }
    // Checked after the loop so the order of the options does not matter.
    if (o.replayPath && o.recordsPath) {
        error = SimText(PLIMO_TEXT("Sim", "--replay は記録を作りません: --records はスクリプトで動かすときだけ使えます"));
        return false;
    }
    // A replay carries its own script and stage, so any of these options alongside it is refused.
    // --seed, --total and --unlock are still accepted, but PlayReplay takes those values from the
    // recording.
    if (o.replayPath && (o.scriptPath || o.stageFile || o.stageFolder)) {
        error = SimText(PLIMO_TEXT(
            "Sim", "--replay にはスクリプトもステージファイルもステージフォルダも付けられません: リプレイが自分のものを持っています"));
        return false;
    }
    return true;
}

}  // namespace plimo::sim
