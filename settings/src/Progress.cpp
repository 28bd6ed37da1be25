/*
 * Converts a progress record to its thirteen stored texts and back, and holds the one reading of
 * truth values that the game and the remover share. Trimmed and ParseWhole parse a value only when
 * the whole text, apart from outer spaces and one plus sign, is a number. ReadFlag and ReadTotal
 * apply that parsing per key, and a null pointer (a missing key) or an unparsable text gives the
 * default. ProgressToTexts and ProgressFromTexts both index by position in kProgressKeys, so both
 * must follow that order.
 */
#include "settings/Progress.h"

#include <cctype>
#include <charconv>
#include <string_view>

namespace plimo {

namespace {

// Each char is cast to unsigned char because passing a negative char to isspace or tolower is
// undefined.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The whole text as a number; a leading "+" is allowed.
template <class Number>
bool ParseWhole(std::string_view text, Number& value) {
    text = Trimmed(text);
    // from_chars accepts a '-' but no '+', so exactly one '+' is dropped here: "+1" parses, "++1"
    // does not.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // For a double this is chars_format::general, which accepts exponents, "inf" and "nan" but no
    // hex. For "0x1" it reads "0" and stops at 'x'.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects any trailing text. For "12x" the parse stops at 'x', so the result is
    // false. An out-of-range value sets ec and is rejected too.
    return ec == std::errc() && end == text.data() + text.size();
}

// A missing key, or a text that is no truth value, reads as false.
bool ReadFlag(const std::string* text) { return text && ReadTruthText(*text).value_or(false); }

// A decimal count from 0 to 5000; anything else reads as 0.
std::int16_t ReadTotal(const std::string* text) {
    long long number = 0;
    // Parsed as long long so that texts like "5001" or "-3" parse first and fail the range check,
    // giving 0 rather than a wrapped int16.
    if (!text || !ParseWhole(*text, number) || number < 0 || number > kMaxTotal) return 0;
    return static_cast<std::int16_t>(number);
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

std::optional<bool> ReadTruthText(std::string_view text) {
    const std::string_view t = Trimmed(text);
    // Names are tested before numbers, after trimming, so " true " is true.
    if (EqualsIgnoringCase(t, "True")) return true;
    if (EqualsIgnoringCase(t, "False")) return false;
    double number = 0;
    if (!ParseWhole(t, number)) return std::nullopt;
    // NaN compares unequal to 0, so "nan" reads as true.
    return number != 0;
}

const char* MusicSlotName(MusicSlot slot) {
    switch (slot) {
        case MusicSlot::Playing:
            return "Playing";
        case MusicSlot::Clear:
            return "Clear";
        case MusicSlot::Ending:
            return "Ending";
        case MusicSlot::Missing:
            return "Missing";
        case MusicSlot::GameOver:
            return "Game Over";
    }
    // Reached only for a value outside the five enumerators.
    return "";
}

std::array<std::string, 13> ProgressToTexts(const Progress& p) {
    // Positions follow kProgressKeys: 0 is the total, 1 to 7 are the flags, and 8 to 12 are the
    // music files in MusicSlot order.
    return {std::to_string(p.total),
            TrueFalse(p.smile),
            TrueFalse(p.speedSet),
            TrueFalse(p.stageSelect),
            TrueFalse(p.gravitySet),
            TrueFalse(p.zeroGStage),
            TrueFalse(p.reverse),
            TrueFalse(p.music),
            p.musicFiles[0],
            p.musicFiles[1],
            p.musicFiles[2],
            p.musicFiles[3],
            p.musicFiles[4]};
}

Progress ProgressFromTexts(const std::array<const std::string*, 13>& texts) {
    Progress p;
    p.total = ReadTotal(texts[0]);
    p.smile = ReadFlag(texts[1]);
    p.speedSet = ReadFlag(texts[2]);
    p.stageSelect = ReadFlag(texts[3]);
    p.gravitySet = ReadFlag(texts[4]);
    p.zeroGStage = ReadFlag(texts[5]);
    p.reverse = ReadFlag(texts[6]);
    p.music = ReadFlag(texts[7]);
    for (int i = 0; i < kMusicSlotCount; ++i) {
        // A missing music key leaves the slot's empty default.
        if (texts[8 + i]) p.musicFiles[static_cast<std::size_t>(i)] = *texts[8 + i];
    }
    return p;
}

}  // namespace plimo
