/*
 * Splits a stage file's bytes into lines once, then hands out fields one at a time. Each line is
 * converted from Shift_JIS to UTF-8 only when a field is first taken from it. A cursor of line
 * index and byte offset keeps the place between calls to Next. ParseNumber turns a field's text
 * into a 64-bit value and leaves range checks to its callers.
 */
#include "FieldReader.h"

#include "stage/ShiftJis.h"

#include <charconv>

namespace plimo {

FieldReader::FieldReader(const std::string& bytes) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = bytes.size();
        std::size_t length = end - start;
        // Only a CR just before the LF is dropped, so "12\r\n" gives "12"; a CR anywhere else
        // stays in the line.
        if (length > 0 && bytes[end - 1] == '\r') --length;
        rawLines_.push_back(bytes.substr(start, length));
        // A final LF ends the loop with start equal to the size, so "a\n" gives one line, not a
        // trailing empty one; an empty file gives no lines, and Next reports EndOfFile at once.
        start = last ? bytes.size() : end + 1;
    }
    lines_.resize(rawLines_.size());
}

bool FieldReader::EnsureConverted(std::size_t line) {
    // A converted line is kept, so the later fields of the same line need no new conversion; a
    // failed conversion stores nothing.
    if (lines_[line]) return true;
    std::string utf8;
    if (!SjisToUtf8(rawLines_[line], utf8)) return false;
    lines_[line] = std::move(utf8);
    return true;
}

FieldReader::Status FieldReader::Next(Field& field) {
    if (line_ >= rawLines_.size()) return Status::EndOfFile;
    // The cursor does not move on a failed conversion, so every later call reports BadEncoding for
    // the same line again.
    if (!EnsureConverted(line_)) return Status::BadEncoding;
    const std::string& text = *lines_[line_];
    field = Field{};
    field.line = static_cast<int>(line_) + 1;

    std::size_t pos = pos_;
    while (pos < text.size() && text[pos] == ' ') ++pos;

    std::size_t end;
    // A quoted field keeps what lies between the quotes, commas included; anything after the
    // closing quote up to the next comma is dropped. A missing closing quote runs to the line end,
    // so `"a,b" x,3` gives "a,b" and then "3".
    if (pos < text.size() && text[pos] == '"') {
        field.quoted = true;
        std::size_t close = text.find('"', pos + 1);
        if (close == std::string::npos) close = text.size();
        field.text = text.substr(pos + 1, close - pos - 1);
        end = text.find(',', close);
        if (end == std::string::npos) end = text.size();
    } else {
        end = text.find(',', pos);
        if (end == std::string::npos) end = text.size();
        field.text = text.substr(pos, end - pos);
    }

    // Only a field that reaches the line end moves to the next line. So "5," gives "5" and then an
    // empty field before the next line is read.
    if (end < text.size()) {
        pos_ = end + 1;  // the comma is consumed
    } else {
        ++line_;  // so is the line end
        pos_ = 0;
    }
    return Status::Ok;
}

std::optional<std::int64_t> ParseNumber(const std::string& text, bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;
    // Only a plus sign is removed here; from_chars reads a leading minus itself, so " -7 " gives
    // -7 and a lone "+" gives no value.
    if (begin < end && text[begin] == '+') ++begin;
    if (begin == end) return std::nullopt;
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data() + begin, text.data() + end, value);
    // Any leftover text fails the whole field, so "12a" gives no value. This test comes before the
    // range test, so an over-long number followed by letters does not set tooLarge.
    if (result.ptr != text.data() + end) return std::nullopt;
    // A number of only digits that is beyond 64 bits, such as one with 20 digits, sets tooLarge so
    // that callers report a range problem instead of reading 0.
    if (result.ec == std::errc::result_out_of_range) {
        if (tooLarge) *tooLarge = true;
        return std::nullopt;
    }
    if (result.ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace plimo
