/*
 * Reads and rewrites INI text in the key and value escaping its comments attribute to QSettings.
 * ReadIniSection and IniWithValues both walk the text by logical lines, where a line ending in an
 * odd number of backslashes joins the next. Both track whether the latest header, trimmed and
 * unescaped, equals the wanted section, and split key lines at the first "=" once any comment is
 * cut. Reading unescapes with UnescapedKey and UnescapedValue, and writing escapes with EscapedKey
 * and EscapedValue. ReadSettingsFile loads the text under the kLargestSettingsFile limit.
 */
#include "common/IniText.h"

#include <algorithm>

namespace plimo {
namespace {

// Encodes a code point as one to three UTF-8 bytes, and callers here never pass more than 0xFFFF.
// Example: 0xE9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Returns -1 for anything that is not a hex digit, so callers use it both as a test and as the
// digit's value.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A key or section name: %XX is a byte, %UXXXX a character, "\" stands for "/".
std::string UnescapedKey(const std::string& key) {
    std::string out;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        if (c == '\\') {
            out += '/';
        } else if (c == '%' && i + 5 < key.size() && key[i + 1] == 'U') {
            unsigned code = 0;
            bool ok = true;
            for (std::size_t k = i + 2; k < i + 6; ++k) {
                const int h = HexValue(key[k]);
                ok = ok && h >= 0;
                code = code * 16 + static_cast<unsigned>(h < 0 ? 0 : h);
            }
            // A bad digit keeps the "%" literal and lets the loop copy the characters after it as
            // plain text.
            if (!ok) {
                out += c;
                continue;
            }
            AppendUtf8(out, code);
            i += 5;
        } else if (c == '%' && i + 2 < key.size() && HexValue(key[i + 1]) >= 0 && HexValue(key[i + 2]) >= 0) {
            AppendUtf8(out, static_cast<unsigned>(HexValue(key[i + 1]) * 16 + HexValue(key[i + 2])));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// A value: double quotes group text (commas and edge spaces kept), a
// backslash escapes (\n, \t, \", \\, \xHHHH, octal), unquoted commas
// separate list items and unquoted spaces at the edges of an item go.
std::string UnescapedValue(const std::string& raw) {
    // keepUpTo marks where out would end if trailing unquoted blanks were cut, and it is applied
    // at each comma and at the end. Example: the raw text  a , "b "  gives "a,b " with the quoted
    // space kept.
    std::string out;
    std::size_t i = 0;
    bool quoted = false;
    std::size_t keepUpTo = 0;  // out's length up to the last character that stays
    auto skipSpaces = [&] {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
    };
    skipSpaces();
    while (i < raw.size()) {
        const char c = raw[i++];
        if (c == '"') {
            quoted = !quoted;
            keepUpTo = out.size();
        } else if (c == ',' && !quoted) {
            out.resize(keepUpTo);
            out += ',';
            keepUpTo = out.size();
            skipSpaces();
        } else if (c == '\\' && i < raw.size()) {
            const char e = raw[i++];
            // Pairs of an escape letter and the character it stands for, scanned two at a time.
            static const char kCodes[] = "a\ab\bf\fn\nr\rt\tv\v\"\"?\?''\\\\";
            bool simple = false;
            for (std::size_t k = 0; kCodes[k] != '\0'; k += 2) {
                if (kCodes[k] == e) {
                    out += kCodes[k + 1];
                    simple = true;
                    break;
                }
            }
            if (simple) {
            } else if (e == 'x') {
                unsigned code = 0;
                int digits = 0;
                while (digits < 4 && i < raw.size() && HexValue(raw[i]) >= 0) {
                    code = code * 16 + static_cast<unsigned>(HexValue(raw[i++]));
                    ++digits;
                }
                AppendUtf8(out, code);
            } else if (e >= '0' && e <= '7') {
                unsigned code = static_cast<unsigned>(e - '0');
                int digits = 1;
                while (digits < 3 && i < raw.size() && raw[i] >= '0' && raw[i] <= '7') {
                    code = code * 8 + static_cast<unsigned>(raw[i++] - '0');
                    ++digits;
                }
                AppendUtf8(out, code);
            } else {
                out += e;
            }
            keepUpTo = out.size();
        } else {
            out += c;
            if (quoted || (c != ' ' && c != '\t')) keepUpTo = out.size();
        }
    }
    out.resize(keepUpTo);
    // A leading "@@" loses one "@", undoing the doubling in EscapedValue; a single leading "@"
    // stays.
    if (out.size() >= 2 && out[0] == '@' && out[1] == '@') out.erase(0, 1);
    return out;
}

// The logical lines of the text: a backslash at the end of a line joins the
// next one; a ";" outside double quotes starts a comment.
std::string WithoutComment(const std::string& line) {
    // A backslash skips the character after it, so an escaped quote or semicolon neither toggles
    // quoting nor starts a comment.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') {
            ++i;
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ';' && !quoted) {
            return line.substr(0, i);
        }
    }
    return line;
}

// Strips spaces and tabs at both ends, and a blank string gives an empty one.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A key as QSettings writes it: letters, digits, "-", "_" and "." as they
// are, "/" as "\\", other ASCII characters as %XX, others as %UXXXX.
std::string EscapedKey(const std::string& key) {
    // Example: "a/b c" becomes a\b%20c, which UnescapedKey turns back into "a/b c".
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(key[i]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.') {
            out += static_cast<char>(c);
        } else if (c == '/') {
            out += '\\';
        } else if (c < 0x80) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            // One UTF-8 character as %UXXXX (the keys here are ASCII).
            unsigned code = c;
            // The lead byte tells how many continuation bytes follow, and its payload bits are
            // kept before each continuation adds six more. Example: é, bytes C3 A9, gives 0xE9 and
            // is written %U00E9.
            int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
            code &= more == 3 ? 0x07 : more == 2 ? 0x0F : 0x1F;
            while (more-- > 0 && i + 1 < key.size()) code = (code << 6) | (static_cast<unsigned char>(key[++i]) & 0x3F);
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 15];
        }
    }
    return out;
}

// A plain text value as QSettings writes it: "@" doubled at the start,
// control characters, "\"" and "\\" escaped, the whole between double quotes
// when it holds ";", "," or "=" or starts or ends with a space.
std::string EscapedValue(const std::string& value) {
    static const char kHex[] = "0123456789abcdef";
    // Only the first "@" is doubled: "@x" becomes "@@x", which UnescapedValue turns back into
    // "@x".
    std::string out = !value.empty() && value[0] == '@' ? "@" : "";
    bool quotes = false, hexBefore = false;
    for (const char ch : value) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Quoting is decided on the raw characters, since an unquoted comma or semicolon would
        // split the value or start a comment when read.
        if (c == ';' || c == ',' || c == '=') quotes = true;
        // hexBefore stays set after this branch, so a whole run of hex digits after a control byte
        // is escaped. Example: bytes 0x01, 'a', 'b' become \x1\x61\x62.
        if (hexBefore && HexValue(ch) >= 0) {
            // A digit after \xHH would be read as part of it.
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            continue;
        }
        hexBefore = false;
        switch (ch) {
            case '\a': out += "\\a"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\v': out += "\\v"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default:
                // Other control bytes take one or two hex digits: 0x01 gives \x1 and 0x1B gives
                // \x1b.
                if (c <= 0x1F || c == 0x7F) {
                    out += "\\x";
                    if (c >= 16) out += kHex[c >> 4];
                    out += kHex[c & 15];
                    hexBefore = true;
                } else {
                    out += ch;
                }
        }
    }
    // The reader drops unquoted edge spaces, so a value starting or ending with a space is quoted.
    if (quotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) out = '"' + out + '"';
    return out;
}

}  // namespace

// Sets the given keys in one section and copies every other line as it was, line endings included.
// The escaped block goes right after the first header naming the section. Lines of that section
// whose key is one of the given keys are dropped, under any of its headers. Example: "[A]\nx=1\n"
// with x set to 2 gives "[A]\nx=2\n". With no such header a new section is appended after a blank
// line.
std::string IniWithValues(const std::string& text, const std::string& section,
                          const std::vector<std::pair<std::string, std::string>>& values) {
    std::string block;
    for (const auto& [key, value] : values) block += EscapedKey(key) + "=" + EscapedValue(value) + "\n";
    std::string out;
    bool inSection = false, placed = false;
    std::size_t start = 0;
    while (start < text.size()) {
        // One logical line: a backslash at the end of a line joins the next.
        std::string raw, line;
        for (;;) {
            std::size_t end = text.find('\n', start);
            const bool last = end == std::string::npos;
            if (last) end = text.size();
            std::string piece = text.substr(start, end - start);
            raw += text.substr(start, end - start + (last ? 0 : 1));
            start = last ? text.size() : end + 1;
            if (!piece.empty() && piece.back() == '\r') piece.pop_back();
            std::size_t slashes = 0;
            while (slashes < piece.size() && piece[piece.size() - 1 - slashes] == '\\') ++slashes;
            // An odd count of trailing backslashes means the last one escapes the line break,
            // while an even count is only escaped backslashes. The carriage return is removed
            // first, so CRLF text joins too, and the last line never joins.
            if (slashes % 2 == 1 && start < text.size()) {
                piece.pop_back();
                line += piece;
                continue;
            }
            line += piece;
            break;
        }
        // A last line without a newline gets one, so a block or header that follows starts on its
        // own line.
        if (!raw.empty() && raw.back() != '\n') raw += '\n';
        const std::string trimmed = Trim(line);
        if (!trimmed.empty() && trimmed[0] == '[') {
            const auto close = trimmed.find(']');
            const std::string name = trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1);
            // The name runs from "[" to the first "]" or the end, and must equal section exactly
            // once trimmed and unescaped.
            inSection = UnescapedKey(Trim(name)) == section;
            out += raw;
            if (inSection && !placed) {
                out += block;
                placed = true;
            }
            continue;
        }
        // Comment lines and lines without "=" are copied even inside the section.
        if (inSection && !trimmed.empty() && trimmed[0] != ';' && trimmed[0] != '#') {
            const std::string content = WithoutComment(line);
            const auto equals = content.find('=');
            if (equals != std::string::npos) {
                const std::string key = UnescapedKey(Trim(content.substr(0, equals)));
                const bool ours = std::any_of(values.begin(), values.end(),
                                              [&key](const auto& entry) { return entry.first == key; });
                if (ours) continue;
            }
        }
        out += raw;
    }
    if (!placed) {
        if (!out.empty()) out += "\n";
        out += "[" + EscapedKey(section) + "]\n" + block;
    }
    return out;
}

// When a key repeats, even across two headers of the same section, the last line wins, and keys
// that unescape to empty are skipped. Example: "[P]\nk = a , b ; c\n" read for P maps k to "a,b".
std::map<std::string, std::string> ReadIniSection(const std::string& text, const std::string& section) {
    std::map<std::string, std::string> entries;
    bool inSection = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::string line;
        // Gather one logical line.
        for (;;) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string piece = text.substr(start, end - start);
            if (!piece.empty() && piece.back() == '\r') piece.pop_back();
            start = end + 1;
            std::size_t slashes = 0;
            while (slashes < piece.size() && piece[piece.size() - 1 - slashes] == '\\') ++slashes;
            if (slashes % 2 == 1 && start < text.size()) {
                piece.pop_back();
                line += piece;
                continue;
            }
            line += piece;
            break;
        }
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') continue;
        if (trimmed[0] == '[') {
            const auto close = trimmed.find(']');
            const std::string name = trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1);
            inSection = UnescapedKey(Trim(name)) == section;
            continue;
        }
        if (!inSection) continue;
        const std::string content = WithoutComment(line);
        const auto equals = content.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = UnescapedKey(Trim(content.substr(0, equals)));
        if (key.empty()) continue;
        entries[key] = UnescapedValue(content.substr(equals + 1));
    }
    return entries;
}

// *why is filled on success too, then with an empty failure, and a null why is allowed.
std::optional<std::string> ReadSettingsFile(const std::string& path, FileReadFailure* why) {
    std::string text;
    FileReadFailure failure;
    const bool read = ReadRegularFile(path, kLargestSettingsFile, text, failure);
    if (why != nullptr) *why = failure;
    if (!read) return std::nullopt;
    return text;
}

}  // namespace plimo
