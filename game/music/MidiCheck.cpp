/*
 * Checks that Standard MIDI File bytes hold together, and finds those bytes inside RIFF "RMID"
 * files. CheckMidi reads the header chunk, then walks the chunks that follow it. It hands each
 * "MTrk" body to CheckTrack, which decodes the events with running status until the end-of-track
 * meta event. The tick totals and note-on counts of all tracks then yield one verdict. MidiPayload
 * unwraps a RIFF file to its "data" chunk so that the same check can run on it, and LooksLikeMidi
 * decides from the first bytes or the extension whether a file takes this path.
 */
#include "game/music/MidiCheck.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace plimo {

namespace {

// Builds the value most significant byte first, so 00 00 00 06 gives 6. The callers check that
// `pos + bytes` lies inside `data` before calling.
std::uint32_t ReadBigEndian(std::string_view data, std::size_t pos, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value = (value << 8) | static_cast<unsigned char>(data[pos + i]);
    }
    return value;
}

// Same as the four-byte big-endian read, but least significant byte first, as RIFF sizes are
// stored: 10 00 00 00 gives 16.
std::uint32_t ReadLittleEndian32(std::string_view data, std::size_t pos) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(data[pos + i]);
    }
    return value;
}

// Reads a variable-length quantity (at most four bytes) inside `track`.
std::optional<std::uint32_t> ReadVarLen(std::string_view track, std::size_t& pos) {
    // Each byte adds its low seven bits, and a byte with a clear high bit ends the number, so 0x81
    // 0x00 gives 128. A fourth byte that still has its high bit set, or the end of the track,
    // gives nullopt. `pos` is left past the bytes read.
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        if (pos >= track.size()) return std::nullopt;
        const auto byte = static_cast<unsigned char>(track[pos++]);
        value = (value << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0) return value;
    }
    return std::nullopt;
}

// On every failure the walk returns zero ticks and zero notes, so only the result field counts
// then.
struct TrackSummary {
    MidiCheck result = MidiCheck::Ok;
    std::uint64_t ticks = 0;
    int notes = 0;
};

// Program change (0xC_) and channel pressure (0xD_) carry one data byte, and every other channel
// message carries two.
int DataBytesOf(unsigned char status) {
    const unsigned kind = status & 0xF0;
    return (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
}

// Walks the events of one track up to its end-of-track meta event.
TrackSummary CheckTrack(std::string_view track) {
    TrackSummary summary;
    std::size_t pos = 0;
    unsigned char running = 0;
    while (pos < track.size()) {
        const auto delta = ReadVarLen(track, pos);
        // A delta time must be followed by at least one byte of event, or there is no lead byte to
        // read.
        if (!delta || pos >= track.size()) return {MidiCheck::BadEvent, 0, 0};
        summary.ticks += *delta;
        const auto lead = static_cast<unsigned char>(track[pos]);
        if (lead == 0xFF) {  // meta event: type, length, data
            ++pos;
            if (pos >= track.size()) return {MidiCheck::BadEvent, 0, 0};
            const auto type = static_cast<unsigned char>(track[pos++]);
            const auto length = ReadVarLen(track, pos);
            // The length is compared with the bytes left after `pos`, so `pos` never moves past
            // the end of the track.
            if (!length || *length > track.size() - pos) return {MidiCheck::BadEvent, 0, 0};
            pos += *length;
            // Meta and sysex events clear running status, so a data byte right after one of them
            // is refused.
            running = 0;
            // 0x2F is end-of-track, and any bytes after it in the chunk are not read.
            if (type == 0x2F) return summary;
            continue;
        }
        if (lead == 0xF0 || lead == 0xF7) {  // system exclusive: length, data
            ++pos;
            const auto length = ReadVarLen(track, pos);
            if (!length || *length > track.size() - pos) return {MidiCheck::BadEvent, 0, 0};
            pos += *length;
            running = 0;
            continue;
        }
        // Running status: a data byte reuses the last channel status, as in the E of TuneEvents
        // ("64, 0" after "0x90 64 100").
        unsigned char status = running;
        if (lead & 0x80) {
            if (lead >= 0xF0) return {MidiCheck::BadEvent, 0, 0};  // no system messages in a file
            status = lead;
            running = lead;
            ++pos;
        } else if (status == 0) {
            return {MidiCheck::BadEvent, 0, 0};  // data byte without a running status
        }
        const int dataBytes = DataBytesOf(status);
        // Checked as a remainder so that reading the data bytes cannot go past the track.
        if (track.size() - pos < static_cast<std::size_t>(dataBytes)) {
            return {MidiCheck::BadEvent, 0, 0};
        }
        for (int i = 0; i < dataBytes; ++i) {
            if (static_cast<unsigned char>(track[pos + i]) & 0x80) return {MidiCheck::BadEvent, 0, 0};
        }
        // track[pos + 1] is the velocity, and a note-on with velocity 0 counts as a note-off. In
        // TuneEvents this gives three notes, not four.
        if ((status & 0xF0) == 0x90 && track[pos + 1] != 0) ++summary.notes;
        pos += dataBytes;
    }
    return {MidiCheck::NoEndOfTrack, 0, 0};
}

// The dot counts only when it comes after the last slash, so "/music.mid/song" has no extension.
// The match ignores case, so "SONG.MID" passes.
bool HasMidiExtension(const std::string& path) {
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "mid" || extension == "midi" || extension == "rmi" || extension == "kar";
}

// Checks only "RIFF" and the form type "RMID". The size field in bytes 4 to 7 is not read here.
bool IsRiffMidi(std::string_view data) {
    return data.size() >= 12 && data.substr(0, 4) == "RIFF" && data.substr(8, 4) == "RMID";
}

}  // namespace

const char* MidiCheckText(MidiCheck result) {
    switch (result) {
    case MidiCheck::Ok: return "ok";
    case MidiCheck::NoHeader: return "no MIDI header";
    case MidiCheck::BadHeader: return "bad MIDI header";
    case MidiCheck::TruncatedChunk: return "truncated chunk";
    case MidiCheck::MissingTrack: return "missing track";
    case MidiCheck::BadEvent: return "unreadable event";
    case MidiCheck::NoEndOfTrack: return "track without end";
    case MidiCheck::Silent: return "no notes";
    }
    return "?";
}

MidiCheck CheckMidi(std::string_view data) {
    // 14 bytes are the 8-byte chunk head plus the three two-byte fields read below.
    if (data.size() < 14 || data.substr(0, 4) != "MThd") return MidiCheck::NoHeader;
    const std::uint32_t headerLength = ReadBigEndian(data, 4, 4);
    // A header longer than 6 bytes is allowed: the tracks are then searched from 8 + headerLength,
    // which skips the extra bytes.
    if (headerLength < 6) return MidiCheck::NoHeader;
    if (headerLength > data.size() - 8) return MidiCheck::TruncatedChunk;
    const std::uint32_t format = ReadBigEndian(data, 8, 2);
    const std::uint32_t trackCount = ReadBigEndian(data, 10, 2);
    const std::uint32_t division = ReadBigEndian(data, 12, 2);
    if (format > 2 || trackCount == 0 || division == 0) return MidiCheck::BadHeader;

    std::size_t pos = 8 + headerLength;
    std::uint32_t tracksSeen = 0;
    std::uint64_t longestTrack = 0;
    int notes = 0;
    while (tracksSeen < trackCount) {
        // Data ending exactly at a chunk boundary means that tracks are missing. One to seven
        // bytes left over are a cut chunk head.
        if (data.size() - pos < 8) {
            return pos == data.size() ? MidiCheck::MissingTrack : MidiCheck::TruncatedChunk;
        }
        const std::string_view id = data.substr(pos, 4);
        const std::uint32_t length = ReadBigEndian(data, pos + 4, 4);
        pos += 8;
        if (length > data.size() - pos) return MidiCheck::TruncatedChunk;
        if (id == "MTrk") {
            const TrackSummary track = CheckTrack(data.substr(pos, length));
            // The first track that fails decides the result, and later tracks are not checked.
            if (track.result != MidiCheck::Ok) return track.result;
            longestTrack = std::max(longestTrack, track.ticks);
            notes += track.notes;
            ++tracksSeen;
        }
        pos += length;  // unknown chunks are skipped, as the format asks
    }
    // The file counts as silent only when no note-on was counted and the longest track ends at
    // tick 0. A track of rests alone has length and passes.
    if (notes == 0 && longestTrack == 0) return MidiCheck::Silent;
    return MidiCheck::Ok;
}

std::string_view MidiPayload(std::string_view data) {
    if (data.substr(0, 4) == "MThd") return data;
    if (!IsRiffMidi(data)) return {};
    std::size_t pos = 12;
    while (data.size() - pos >= 8) {
        const std::string_view id = data.substr(pos, 4);
        const std::uint32_t length = ReadLittleEndian32(data, pos + 4);
        pos += 8;
        if (length > data.size() - pos) return {};
        if (id == "data") return data.substr(pos, length);
        // A 5-byte chunk is followed by one pad byte, so the next chunk head starts 6 bytes after
        // its data.
        pos += length + (length & 1);  // chunks are padded to even sizes
        if (pos > data.size()) return {};
    }
    return {};
}

// The extension counts even when the content does not match. A text file named .mid thus goes the
// MIDI way, and CheckMidi refuses it as NoHeader.
bool LooksLikeMidi(std::string_view data, const std::string& path) {
    return data.substr(0, 4) == "MThd" || IsRiffMidi(data) || HasMidiExtension(path);
}

}  // namespace plimo
