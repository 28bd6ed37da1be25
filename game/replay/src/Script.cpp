/*
 * Reads the event script that a replay carries, line by line, into ScriptEvent values, and writes
 * and reads the path text used in scripts and replay files. ParseScript skips blank and '#' lines
 * and hands each other line to ParseLine. ParseLine takes the time and the verb and looks the verb
 * up in kVerbs; ParseArgument then reads the argument that the verb's kind calls for. PathText and
 * ReadPathText undo each other for any path without a NUL byte: PathText quotes and escapes only
 * when the plain form would not read back.
 */
#include "game/replay/Script.h"

#include "common/Texts.h"
#include "game/core/Cleater.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace plimo::replay {

namespace {

// Newline is not among these because getline has already removed it; tab, CR, VT and FF all
// separate words here.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Skips leading blanks, returns the word and leaves `s` just after it; at the end of the text the
// word is empty.
std::string_view NextWord(std::string_view& s) {
    s = TrimLeft(s);
    std::size_t n = 0;
    while (n < s.size() && !IsSpace(s[n])) ++n;
    const std::string_view word = s.substr(0, n);
    s.remove_prefix(n);
    return word;
}

// Base 10 and the whole text only: "5" passes, while "5a" and "" fail; a leading '-' is accepted
// for signed types.
template <class Number>
bool ParseNumber(std::string_view text, Number& value) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

struct VerbInfo {
    std::string_view name;
    Verb verb;
    // What may follow the verb: nothing, one key, one integer, one answer mode, or an optional
    // path that takes the rest of the line.
    enum { None, Key, Number, AnswerMode, OptionalPath } arg;
};

// Looked up by exact, case-sensitive name, so "Down" is not "down"; each Verb of the enum appears
// once.
constexpr VerbInfo kVerbs[] = {
    {"down", Verb::Down, VerbInfo::Key},        {"up", Verb::Up, VerbInfo::Key},
    {"start", Verb::Start, VerbInfo::None},     {"stage", Verb::Stage, VerbInfo::Number},
    {"speed", Verb::Speed, VerbInfo::Number},   {"gravity", Verb::Gravity, VerbInfo::Number},
    {"reverse", Verb::Reverse, VerbInfo::None}, {"pause", Verb::Pause, VerbInfo::None},
    {"death", Verb::Death, VerbInfo::None},     {"minimize", Verb::Minimize, VerbInfo::None},
    {"about", Verb::About, VerbInfo::None},     {"music", Verb::Music, VerbInfo::None},
    {"open", Verb::Open, VerbInfo::OptionalPath}, {"diag", Verb::Diag, VerbInfo::None},
    {"answer", Verb::Answer, VerbInfo::AnswerMode}, {"exit", Verb::Exit, VerbInfo::None},
};

// The key codes of the play window's keys.
constexpr int kCodeEnter = 13, kCodeSpace = 32, kCodeLeft = 37, kCodeUp = 38, kCodeRight = 39,
              kCodeDown = 40;

bool KeyCode(std::string_view name, int& code) {
    static constexpr std::pair<std::string_view, int> kKeys[] = {
        {"Enter", kCodeEnter}, {"Space", kCodeSpace}, {"Left", kCodeLeft},
        {"Up", kCodeUp},       {"Right", kCodeRight}, {"Down", kCodeDown},
    };
    for (const auto& [keyName, keyCode] : kKeys) {
        if (name == keyName) {
            code = keyCode;
            return true;
        }
    }
    // Key names are case-sensitive. Otherwise any non-negative decimal code is taken: "65" gives
    // 65, which GameKeyOfCode maps to no game key, and "-1" fails.
    return ParseNumber(name, code) && code >= 0;
}

}  // namespace

std::optional<GameKey> GameKeyOfCode(int code) {
    switch (code) {
        case kCodeEnter:
            return GameKey::Smile;
        case kCodeSpace:
        // Space and Up both give Jump.
        case kCodeUp:
            return GameKey::Jump;
        case kCodeLeft:
            return GameKey::Left;
        case kCodeRight:
            return GameKey::Right;
        case kCodeDown:
            return GameKey::Down;
        default:
            return std::nullopt;
    }
}

namespace {

bool ParseArgument(const VerbInfo& info, std::string_view rest, ScriptEvent& event,
                   std::string& problem) {
    if (info.arg == VerbInfo::OptionalPath) {
        // The path is the rest of the line trimmed at both ends, so an unquoted path may hold
        // inner spaces but no leading or trailing blanks. With nothing after the verb, arg stays
        // empty; otherwise arg holds the decoded path, not the text as written.
        const std::string_view text = TrimRight(TrimLeft(rest));
        if (text.empty()) return true;
        std::string path;
        if (!ReadPathText(text, path)) {
            problem = PLIMO_TR("Replay", "引用符で囲んだパスが壊れています");
            return false;
        }
        event.arg = std::move(path);
        return true;
    }
    // The other kinds take at most one word and anything after it fails, so "down Left Right" is
    // refused.
    const std::string_view word = NextWord(rest);
    if (!TrimLeft(rest).empty()) {
        problem = TextArg(PLIMO_TR("Replay", "\"%1\" の引数は一つまでです"), {info.name});
        return false;
    }
    if (info.arg == VerbInfo::None) {
        if (!word.empty()) {
            problem = TextArg(PLIMO_TR("Replay", "\"%1\" は引数をとりません"), {info.name});
            return false;
        }
        return true;
    }
    // Key, Number and AnswerMode all need a word.
    if (word.empty()) {
        problem = TextArg(PLIMO_TR("Replay", "\"%1\" には引数が要ります"), {info.name});
        return false;
    }
    // arg keeps the word as written, e.g. "Left", while number gets its code, 37.
    event.arg = std::string(word);
    switch (info.arg) {
        case VerbInfo::Key:
            if (KeyCode(word, event.number)) return true;
            problem = TextArg(PLIMO_TR("Replay", "知らないキーです: \"%1\" (Enter, Space, Left, Up, Right, Down かキーコードを使います)"), {word});
            return false;
        case VerbInfo::Number:
            // Any int is taken, negative ones too; stage, speed and gravity are not range-checked
            // here.
            if (ParseNumber(word, event.number)) return true;
            problem = TextArg(PLIMO_TR("Replay", "\"%1\" は数ではありません"), {word});
            return false;
        case VerbInfo::AnswerMode:
            // The answer words are exact and lower case.
            if (word == "accept") event.answer = AnswerMode::Accept;
            else if (word == "decline") event.answer = AnswerMode::Decline;
            else if (word == "timeout") event.answer = AnswerMode::Timeout;
            else {
                problem = TextArg(PLIMO_TR("Replay", "知らない答え方です: \"%1\" (accept, decline, timeout のどれかです)"), {word});
                return false;
            }
            return true;
        default:
            return true;
    }
}

bool ParseLine(std::string_view text, ScriptEvent& event, std::string& problem) {
    const std::string_view timeText = NextWord(text);
    // The time must be a non-negative decimal int64; no upper bound is set here.
    if (!ParseNumber(timeText, event.time) || event.time < 0) {
        problem = TextArg(PLIMO_TR("Replay", "\"%1\" はミリ秒の時刻ではありません"), {timeText});
        return false;
    }
    const std::string_view verbText = NextWord(text);
    if (verbText.empty()) {
        problem = PLIMO_TR("Replay", "イベントに動詞がありません");
        return false;
    }
    for (const VerbInfo& info : kVerbs) {
        if (info.name != verbText) continue;
        event.verb = info.verb;
        event.verbText = std::string(verbText);
        return ParseArgument(info, text, event, problem);
    }
    problem = TextArg(PLIMO_TR("Replay", "知らない動詞です: \"%1\""), {verbText});
    return false;
}

}  // namespace

std::string PathText(const std::string& path) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // A path is written as it is only when reading it back unquoted gives exactly the same path.
    // It must be non-empty, must not start with a quote and must not start or end with a space or
    // tab, which the script reader trims away. It must also hold no byte below 0x20 and no DEL. An
    // empty path therefore becomes two quotes.
    const bool plain =
        !path.empty() && path.front() != '"' && !blank(path.front()) && !blank(path.back()) &&
        std::none_of(path.begin(), path.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    if (plain) return path;
    std::string text = "\"";
    for (const char c : path) {
        switch (c) {
            case '\\': text += "\\\\"; break;
            case '"': text += "\\\""; break;
            case '\n': text += "\\n"; break;
            case '\r': text += "\\r"; break;
            case '\t': text += "\\t"; break;
            default:
                // Other control bytes get two lower-case hex digits, so byte 0x1B is written \x1b;
                // bytes of 0x80 and above pass through unchanged.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    text += "\\x";
                    text += kHex[static_cast<unsigned char>(c) >> 4];
                    text += kHex[c & 0xF];
                } else {
                    text += c;
                }
        }
    }
    return text + "\"";
}

bool ReadPathText(std::string_view text, std::string& path) {
    // A NUL would end the path where the system reads it: another file.
    if (text.find('\0') != std::string_view::npos) return false;
    // Text that does not start with a quote is the path as it stands; an empty text gives an empty
    // path.
    if (text.empty() || text.front() != '"') {
        path = std::string(text);
        return true;
    }
    std::string out;
    // Reading starts after the opening quote, and the closing quote must be the last character.
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            if (i + 1 != text.size()) return false;  // text after the closing quote
            path = std::move(out);
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash at the very end has nothing to escape, so the text fails.
        if (++i == text.size()) return false;
        switch (text[i]) {
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x': {
                unsigned value = 0;
                // \x needs two more characters and room for a closing quote after them. Those two
                // characters must be hex digits, upper or lower case, and a value of 0 is refused
                // like a raw NUL.
                if (i + 2 >= text.size()) return false;
                const auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
                if (ec != std::errc() || end != text.data() + i + 3 || value == 0) return false;
                out += static_cast<char>(value);
                i += 2;
                break;
            }
            // Any other escape letter fails.
            default: return false;
        }
    }
    return false;  // no closing quote
}

// Appends to `events` without clearing it. Error line numbers count every line, blank and comment
// lines included, so they point at the line in the text read.
bool ParseScript(std::istream& in, std::vector<ScriptEvent>& events, std::string& error) {
    std::string line;
    int lineNumber = 0;
    std::int64_t lastTime = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::string_view text = TrimLeft(line);
        // A line of only blanks, or one whose first non-blank character is '#', is skipped.
        if (TrimRight(text).empty() || text.front() == '#') continue;
        ScriptEvent event;
        event.line = lineNumber;
        std::string problem;
        if (!ParseLine(text, event, problem)) {
            error = TextArg(PLIMO_TR("Replay", "%1 行目: %2"), {std::to_string(lineNumber), problem});
            return false;
        }
        // Times may repeat but not fall; the first event may have any non-negative time, because
        // lastTime starts at 0.
        if (event.time < lastTime) {
            error = TextArg(PLIMO_TR("Replay", "%1 行目: 時刻 %2 が前のイベントの時刻 %3 より前です"), {std::to_string(lineNumber), std::to_string(event.time), std::to_string(lastTime)});
            return false;
        }
        lastTime = event.time;
        events.push_back(std::move(event));
    }
    // Input that ends normally, even empty input, gives true.
    if (in.bad()) {
        error = PLIMO_TR("Replay", "スクリプトを読めません");
        return false;
    }
    return true;
}

}  // namespace plimo::replay
