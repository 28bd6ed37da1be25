// Takes the fields of a stage file one after another: a field ends at a comma
// or at the end of a line, spaces before it are skipped, a field that begins
// with a double quote runs to the next double quote, and an empty line is one
// empty field. Lines are converted from Shift_JIS when first touched.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plimo {

class FieldReader {
public:
    // `bytes` is the whole file; lines end in LF with an optional CR before it.
    explicit FieldReader(const std::string& bytes);

    struct Field {
        std::string text;  // UTF-8
        int line = 0;      // 1-based line the field stands on
        bool quoted = false;
    };

    enum class Status { Ok, EndOfFile, BadEncoding };

    Status Next(Field& field);
    // The line the next field would come from (1-based), for reports.
    int CurrentLine() const { return static_cast<int>(line_) + 1; }
    int LineCount() const { return static_cast<int>(rawLines_.size()); }

private:
    bool EnsureConverted(std::size_t line);

    std::vector<std::string> rawLines_;
    std::vector<std::optional<std::string>> lines_;
    std::size_t line_ = 0;
    std::size_t pos_ = 0;
};

// A number field's value: optional sign and decimal digits, spaces around it
// allowed. No value when the text is not such a number, or when it is one
// that needs more than 64 bits (`tooLarge` is then set).
std::optional<std::int64_t> ParseNumber(const std::string& text, bool* tooLarge = nullptr);

}  // namespace plimo
