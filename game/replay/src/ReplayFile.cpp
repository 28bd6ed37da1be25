/*
 * Checks a replay file's text line by line and fills a ReplayFile from it: the magic line, then
 * header lines (seed, progress, stage files, game start and settings), then, after "events", timed
 * event lines, check lines and one end line. Words and Fields break a line into words and
 * key=value pairs, and ParseNumber and ParseTime accept a number only when it is the whole text.
 * Event lines are checked here only for their time. They are kept in r.script for the script
 * reader, with every other line turned into an empty line, so the script's line numbers are the
 * file's. The first bad line stops the parse with an error naming its line number.
 */
#include "game/replay/Replay.h"
#include "common/Texts.h"
#include "game/replay/Script.h"

#include <charconv>
#include <set>
#include <sstream>
#include <string_view>

namespace plimo::replay {

namespace {

// Accepts only when the whole text is one number in the range of Number: "12" passes, while "12x",
// "" and, for an unsigned type, "-1" fail. Base 16 reads digests, with no 0x prefix.
template <class Number>
bool ParseNumber(std::string_view text, Number& value, int base = 10) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits on spaces only, so a tab stays inside a word; runs of spaces give no empty words, so "  a
// b" gives "a" and "b".
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    while (true) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        if (s.empty()) return words;
        const std::size_t n = std::min(s.find(' '), s.size());
        words.push_back(s.substr(0, n));
        s.remove_prefix(n);
    }
}

// "key=value" words into named fields.
class Fields {
public:
    // A word with no '=' is kept as Bad and skipped rather than failing here: for "total=3 x",
    // pairs_ holds total and 3 and bad_ is "x" (the last such word when there are several).
    explicit Fields(const std::vector<std::string_view>& words, std::size_t from) {
        for (std::size_t i = from; i < words.size(); ++i) {
            const std::size_t eq = words[i].find('=');
            if (eq == std::string_view::npos) {
                bad_ = std::string(words[i]);
                continue;
            }
            pairs_.emplace_back(words[i].substr(0, eq), words[i].substr(eq + 1));
        }
    }
    const std::string& Bad() const { return bad_; }

    template <class Number>
    bool Get(std::string_view key, Number& value, int base = 10) {
        // The first pair with the key decides; a missing key or a value that is not wholly a
        // number gives false.
        for (const auto& [k, v] : pairs_)
            if (k == key) return ParseNumber(v, value, base);
        return false;
    }
    bool Flag(std::string_view key, bool& value) {
        for (const auto& [k, v] : pairs_) {
            if (k != key) continue;
            // Takes True/False as well as yes/no, so progress lines and the end's timers field
            // share it; any other value of the first matching key gives false.
            if (v != "True" && v != "False" && v != "yes" && v != "no") return false;
            value = v == "True" || v == "yes";
            return true;
        }
        return false;
    }

private:
    std::vector<std::pair<std::string_view, std::string_view>> pairs_;
    std::string bad_;
};

bool ParseProgress(Fields f, Progress& p) {
    int total = 0;
    // Total must lie in 0..kMaxTotal, so the cast to int16 keeps it. All eight fields must be
    // present, and the first missing or bad flag stops the rest.
    if (!f.Get("total", total) || total < 0 || total > kMaxTotal) return false;
    p.total = static_cast<std::int16_t>(total);
    return f.Flag("smile", p.smile) && f.Flag("speed", p.speedSet) &&
           f.Flag("select", p.stageSelect) && f.Flag("gravity", p.gravitySet) &&
           f.Flag("zerog", p.zeroGStage) && f.Flag("reverse", p.reverse) &&
           f.Flag("music", p.music);
}

// What follows the first word, as written (a path may hold spaces).
std::string_view Rest(std::string_view line, std::string_view word) {
    // Finds the first occurrence of `word` in the line and returns what follows it; only one
    // separating space is dropped, so any further spaces stay part of the text.
    std::string_view rest = line.substr(line.find(word) + word.size());
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    return rest;
}

bool ParseTime(std::string_view text, std::int64_t& time) {
    // Times outside 0..kLatestTime are refused, for event, check, start and end lines alike.
    return ParseNumber(text, time) && time >= 0 && time <= kLatestTime;
}

}  // namespace

bool ParseReplay(std::istream& in, ReplayFile& r, std::string& error) {
    std::string line;
    int number = 0;
    bool inEvents = false, sawMagic = false, sawSeed = false, sawProgress = false,
         sawStart = false, sawEnd = false;
    std::ostringstream script;
    std::int64_t lastTime = 0, lastTick = -1, timedLines = 0;
    std::set<std::string> filesNamed;
    // Each timed line in the file's order, no later than a game reaches.
    auto inOrder = [&](std::int64_t time) {
        // Equal times are allowed. Each accepted line raises timedLines, which bounds how late the
        // end may lie.
        if (time < lastTime) return false;
        lastTime = time;
        ++timedLines;
        return true;
    };
    auto fail = [&](const std::string& problem) {
        // Numbers are 1-based and count every line read, blank ones too.
        error = TextArg(PLIMO_TR("Replay", "%1 行目: %2"), {std::to_string(number), problem});
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // Lines ending in CRLF read the same as lines ending in LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto words = Words(line);
        // After the end line only empty or all-space lines may follow.
        if (sawEnd) {
            if (!words.empty()) return fail(PLIMO_TR("Replay", "終わりの行のあとに文字があります"));
            continue;
        }
        // The first line must be exactly two words, the magic word and version 1; it gives the
        // script its first empty line.
        if (!sawMagic) {
            if (words.size() != 2 || words[0] != "plimo-replay") return fail(PLIMO_TR("Replay", "plimo のリプレイではありません"));
            if (words[1] != "1") return fail(TextArg(PLIMO_TR("Replay", "リプレイの版 %1 は知りません"), {words[1]}));
            sawMagic = true;
            script << '\n';
            continue;
        }
        // Blank lines are kept as empty script lines so that line numbers stay aligned.
        if (words.empty()) {
            script << '\n';
            continue;
        }
        const std::string_view key = words[0];
        if (inEvents) {
            if (key == "end") {
                // Form "end T timers=.. mode=.. stage=.. lives=.. total=.. digest=HEX"; the fields
                // after T may come in any order.
                Fields f(words, 2);
                if (words.size() < 2 || !ParseTime(words[1], r.end.time) ||
                    !f.Flag("timers", r.end.timers) || !f.Get("mode", r.end.mode) ||
                    !f.Get("stage", r.end.stage) || !f.Get("lives", r.end.lives) ||
                    !f.Get("total", r.end.total) || !f.Get("digest", r.end.digest, 16))
                    return fail(PLIMO_TR("Replay", "終わりの行の書き方がちがいます"));
                // The end may come neither before the last timed line nor before the game's start.
                if (r.end.time < lastTime || r.end.time < r.game.time)
                    return fail(PLIMO_TR("Replay", "終わりがイベントより前にあります"));
                // Each timed line lets the end lie up to kTimePerLine further on: with 3 timed
                // lines the end time may be at most 4 × kTimePerLine.
                if (r.end.time > (timedLines + 1) * kTimePerLine)
                    return fail(PLIMO_TR("Replay", "終わりがリプレイのイベントの届くより先にあります"));
                sawEnd = true;
                script << '\n';
            } else if (words.size() >= 2 && words[1] == "check") {
                Check check;
                if (words.size() != 4 || !ParseTime(words[0], check.time) ||
                    !ParseNumber(words[2], check.tick) || !ParseNumber(words[3], check.digest, 16))
                    return fail(PLIMO_TR("Replay", "確認の行の書き方がちがいます"));
                if (!inOrder(check.time) || check.tick <= lastTick)
                    return fail(PLIMO_TR("Replay", "確認が前の行より前の時刻です"));
                lastTick = check.tick;
                r.checks.push_back(check);
                script << '\n';
            } else {
                // An event, read by the script reader; its time is checked here.
                std::int64_t time = 0;
                // Comment lines pass to the script unchecked and do not count as timed lines.
                if (key.front() == '#') {
                    script << line << '\n';  // a comment
                    continue;
                }
                // Verb and argument are left to ParseScript.
                if (!ParseTime(key, time)) return fail("\"" + std::string(key) + "\" is not a time of a game");
                if (!inOrder(time)) return fail(PLIMO_TR("Replay", "イベントが前の行より前の時刻です"));
                script << line << '\n';
            }
            continue;
        }
        // Every header line becomes an empty script line.
        script << '\n';
        // The content of the recorded line is not checked.
        if (key == "recorded") {
        } else if (key == "seed") {
            if (words.size() != 2 || !ParseNumber(words[1], r.seed)) return fail(PLIMO_TR("Replay", "乱数の種の書き方がちがいます"));
            sawSeed = true;
        } else if (key == "progress" || key == "game-progress") {
            // Both lines share one parser, but only "progress" counts toward what must precede
            // "events"; "game-progress" is optional.
            if (!ParseProgress(Fields(words, 1), key == "progress" ? r.progress : r.game.progress))
                return fail(PLIMO_TR("Replay", "成績の書き方がちがいます"));
            sawProgress = sawProgress || key == "progress";
        } else if (key == "file") {
            std::uint64_t digest = 0;
            std::string path;
            // The digest comes before the path so that the path can be the rest of the line and
            // hold spaces; an empty path is refused.
            if (words.size() < 3 || !ReadPathText(Rest(line, words[1]), path) || path.empty() ||
                !ParseNumber(words[1], digest, 16))
                return fail(PLIMO_TR("Replay", "ファイルの行の書き方がちがいます"));
            // Each stage file once: its digest is computed once, and a replay
            // cannot ask for the same large file to be read again and again.
            if (!filesNamed.insert(path).second)
                return fail(TextArg(PLIMO_TR("Replay", "ファイル %1 の行がもう前にあります"), {path}));
            r.files.emplace_back(path, digest);
        } else if (key == "game-start") {
            if (words.size() != 2 || !ParseTime(words[1], r.game.time))
                return fail(PLIMO_TR("Replay", "ゲームの開始時刻の書き方がちがいます"));
            sawStart = true;
        } else if (key == "game-stage") {
            // An empty rest gives an empty stage path, which is accepted.
            if (!ReadPathText(Rest(line, key), r.game.stagePath))
                return fail(PLIMO_TR("Replay", "ゲームのステージファイルのパスの書き方がちがいます"));
        } else if (key == "game-settings") {
            Fields f(words, 1);
            if (!f.Get("speed", r.game.speed) || !f.Get("gravity", r.game.gravity) ||
                !f.Flag("reverse", r.game.reverse))
                return fail(PLIMO_TR("Replay", "設定の書き方がちがいます"));
        } else if (key == "events") {
            // Seed, progress and game-start must have come first; file, game-stage and
            // game-settings lines are optional. After this line every line is read as an event,
            // check or end line, so header lines cannot follow. A repeated header line other than
            // file overwrites the earlier value.
            if (!sawSeed || !sawProgress || !sawStart)
                return fail(PLIMO_TR("Replay", "乱数の種、成績、ゲームの開始より前にイベントがあります"));
            inEvents = true;
        } else {
            return fail(TextArg(PLIMO_TR("Replay", "知らない行です: \"%1\""), {key}));
        }
    }
    // bad() tells a read failure apart from the normal end of input.
    if (in.bad()) {
        error = PLIMO_TR("Replay", "リプレイを読めません");
        return false;
    }
    // Reached only when no line was read at all, since any first line either is the magic line or
    // fails.
    if (!sawMagic) {
        error = PLIMO_TR("Replay", "ファイルが空です");
        return false;
    }
    // A file with no end line counts as cut short, even when its events are well formed.
    if (!sawEnd) {
        error = PLIMO_TR("Replay", "リプレイに終わりの行がありません（途中で切れていませんか？）");
        return false;
    }
    // The script holds one line for each file line up to the end line.
    r.script = script.str();
    return true;
}

}  // namespace plimo::replay
