/*
 * Runs CheckMidi over a table of hand-built files, each with the verdict it must give. Also tests
 * how MidiPayload unwraps RIFF data and how LooksLikeMidi weighs content against the file name.
 * The files come from the MidiFiles.h helpers, so each broken case changes ValidMidi in just one
 * place.
 */
#include "game/music/MidiCheck.h"

#include "MidiFiles.h"

#include <gtest/gtest.h>

#include <ostream>

namespace plimo {
namespace {

using namespace plimo::testing;

// `name` becomes the test's suffix through the naming lambda of the instantiation.
struct MidiCase {
    const char* name;
    std::string data;
    MidiCheck expected;
};

class MidiCheckTable : public ::testing::TestWithParam<MidiCase> {};

// Names the case in test listings (instead of its raw bytes).
void PrintTo(const MidiCase& c, std::ostream* os) { *os << c.name; }

TEST_P(MidiCheckTable, ClassifiesFile) {
    // On failure, prints the text of the verdict that was actually given.
    EXPECT_EQ(CheckMidi(GetParam().data), GetParam().expected)
        << MidiCheckText(CheckMidi(GetParam().data));
}

// Drops the last 9 bytes, all of them inside the track body. The MTrk length then runs past the
// data, which gives TruncatedChunk.
std::string Truncated() {
    const std::string whole = ValidMidi();
    return whole.substr(0, whole.size() - 9);
}

// header_only_cut keeps 10 bytes, fewer than the 14 needed. missing_track announces 2 tracks but
// holds 1. meta_runs_past_track declares 0x40 text bytes, and only one follows.
INSTANTIATE_TEST_SUITE_P(
    Files, MidiCheckTable,
    ::testing::Values(
        MidiCase{"valid", ValidMidi(), MidiCheck::Ok},
        MidiCase{"two_tracks", Header(1, 2) + Chunk("MTrk", TuneEvents() + EndOfTrack()) +
                                   Chunk("MTrk", EndOfTrack()),
                 MidiCheck::Ok},
        MidiCase{"unknown_chunk_skipped",
                 Header(0, 1) + Chunk("XFIH", "abc") + Chunk("MTrk", TuneEvents() + EndOfTrack()),
                 MidiCheck::Ok},
        MidiCase{"empty", "", MidiCheck::NoHeader},
        MidiCase{"text", "This is not a MIDI file at all.\n", MidiCheck::NoHeader},
        MidiCase{"header_only_cut", ValidMidi().substr(0, 10), MidiCheck::NoHeader},
        MidiCase{"truncated_track", Truncated(), MidiCheck::TruncatedChunk},
        MidiCase{"missing_track", Header(1, 2) + Chunk("MTrk", TuneEvents() + EndOfTrack()),
                 MidiCheck::MissingTrack},
        MidiCase{"no_end_of_track", Header(0, 1) + Chunk("MTrk", TuneEvents()),
                 MidiCheck::NoEndOfTrack},
        MidiCase{"zero_division", Header(0, 1, 0) + Chunk("MTrk", TuneEvents() + EndOfTrack()),
                 MidiCheck::BadHeader},
        MidiCase{"no_tracks", Header(0, 0), MidiCheck::BadHeader},
        MidiCase{"data_without_status", Header(0, 1) + Chunk("MTrk", Bytes({0x00, 60, 100}) + EndOfTrack()),
                 MidiCheck::BadEvent},
        MidiCase{"meta_runs_past_track", Header(0, 1) + Chunk("MTrk", Bytes({0x00, 0xFF, 0x01, 0x40, 'a'})),
                 MidiCheck::BadEvent},
        MidiCase{"nothing_to_play", Header(0, 1) + Chunk("MTrk", EndOfTrack()), MidiCheck::Silent}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds the RIFF sizes little-endian with two zero upper bytes, which is enough for a file as
// small as ValidMidi.
TEST(MidiPayload, FindsTheSequenceInsideRiffMidi) {
    const std::string smf = ValidMidi();
    std::string data = "data" + std::string(1, static_cast<char>(smf.size() & 0xFF)) +
                       static_cast<char>((smf.size() >> 8) & 0xFF) + std::string(2, '\0') + smf;
    const std::uint32_t riffSize = static_cast<std::uint32_t>(4 + data.size());
    std::string riff = "RIFF" + Bytes({static_cast<int>(riffSize & 0xFF), static_cast<int>(riffSize >> 8), 0, 0}) +
                       "RMID" + data;
    EXPECT_EQ(MidiPayload(riff), smf);
    EXPECT_EQ(MidiPayload(smf), smf);
    // The WAVE form type fails IsRiffMidi.
    EXPECT_TRUE(MidiPayload("RIFF\x10\0\0\0WAVEfmt ").empty());
    // A 30-byte cut leaves only 10 bytes after the "data" chunk head, fewer than its length.
    EXPECT_TRUE(MidiPayload(riff.substr(0, 30)).empty());
}

TEST(LooksLikeMidi, GoesByContentThenByName) {
    EXPECT_TRUE(LooksLikeMidi(ValidMidi(), "/music/song.ogg"));
    EXPECT_TRUE(LooksLikeMidi("", "/music/SONG.MID"));
    EXPECT_TRUE(LooksLikeMidi("junk", "/music/a.rmi"));
    EXPECT_FALSE(LooksLikeMidi("OggS", "/music/song.ogg"));
    // The ".mid" in the folder name is ignored because the last dot comes before the last slash.
    EXPECT_FALSE(LooksLikeMidi("", "/music.mid/song"));
}

}  // namespace
}  // namespace plimo
