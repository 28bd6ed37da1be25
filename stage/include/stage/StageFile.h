// Reading and writing stage files (.stg): Shift_JIS (code page 932) text
// lines ending in CR LF. The readers take comma- or line-separated fields in
// order; a failed read leaves the caller's set untouched.
#pragma once

#include "stage/StageSet.h"

#include <string>
#include <vector>

namespace plimo {

// What went wrong with a stage file, and where (line 0 when not tied to a line).
struct StageFileError {
    std::string path;
    int line = 0;
    std::string message;

    std::string text() const;  // "PATH:LINE: message" or "PATH: message"
};

enum class StageReader { Game, Editor };

// One stage as it stands in the file, before any decoding.
struct StageRecord {
    std::string title;
    std::int16_t maxX = 0, maxY = 0, startX = 0, startY = 0;
    std::int16_t bananaCount = 0;
    std::vector<BananaSlot> bananas;   // bananaCount entries
    std::vector<std::string> rows;     // maxY + 1 row texts
    // Line numbers, for reports.
    int titleLine = 0, sizeLine = 0, bananaCountLine = 0;
    std::vector<int> bananaLines;
    std::vector<int> rowLines;
};

// A problem found while reading that a strict read refuses and a checking
// read lists (values outside the model, numbers that are not numbers).
struct StageFileProblem {
    int line = 0;
    std::string message;
};

// The whole file as read, texts converted to UTF-8.
struct StageFileContents {
    std::int16_t friction = 0;
    std::string bitmapPath;
    std::int16_t count = 0;
    std::int16_t lives = 0;
    std::int32_t backColour = 0;
    std::int16_t endingType = 0;
    std::string endingText;           // the last field as written ("End", "1", ...)
    std::vector<StageRecord> stages;  // count entries
    int frictionLine = 1, bitmapLine = 2, countLine = 3, livesLine = 3, backLine = 4,
        endingLine = 0;
    std::vector<StageFileProblem> problems;  // filled by a checking read
};

enum class ReadMode {
    Strict,    // the first value outside the model is an error
    Checking,  // such values are listed in `problems` and reading goes on
};

// The bytes of a regular file of at most 16 MB, read as the stage readers
// read a file: opened without blocking, and anything else (a folder, a named
// pipe, a device, a larger file) refused with `error` before or while reading.
bool ReadStageFileBytes(const std::string& path, std::string& bytes, StageFileError& error);

// Parses a stage file with the rules and field order of the given reader.
// Fails (returns false and fills `error`) when the file cannot be opened,
// ends early, holds bytes that are not Shift_JIS, or, in strict mode, holds a
// value the stage set cannot hold.
bool ParseStageFile(const std::string& path, StageReader reader, ReadMode mode,
                    StageFileContents& out, StageFileError& error);
// The same for the bytes of a file already in memory; `path` names it in errors.
bool ParseStageBytes(const std::string& path, const std::string& bytes, StageReader reader,
                     ReadMode mode, StageFileContents& out, StageFileError& error);

// The game's reader: replaces the game's set and row texts. The tile-bitmap
// path as read is left in set.bitmapPath for the caller to test and load.
bool ReadGameStageFile(const std::string& path, GameStageSet& set, StageRows& rows,
                       StageFileError& error);

// The editor's reader: writes only the fields the file names into the set,
// decoding each row at once; slots, bananas and cells the file does not name
// keep what they held.
bool ReadEditorStageFile(const std::string& path, EditorStageSet& set,
                         StageFileError& error);

// Applies parsed contents (already checked) to a set.
void ApplyToGame(const StageFileContents& contents, GameStageSet& set, StageRows& rows);
void ApplyToEditor(const StageFileContents& contents, EditorStageSet& set);

// The row line of a stage row: a digit for each non-zero tile, spaces for
// open cells, "0" at column 0 when open, trailing spaces removed.
std::string EncodeRow(const EditorStageInfo& stage, int row);

// Writes the editor's set with the given lives value; the last line is "End"
// for ending type 0, otherwise the type written as a value. Writes to a temporary
// file beside `path` and renames it over, so a failed write leaves any old
// file whole. Refuses texts that would read back differently or that
// Shift_JIS cannot hold.
bool WriteStageFile(const std::string& path, const EditorStageSet& set, std::int16_t lives,
                    StageFileError& error);
// The bytes WriteStageFile writes; `path` names the file in errors.
bool ComposeStageFile(const std::string& path, const EditorStageSet& set, std::int16_t lives,
                      std::string& bytes, StageFileError& error);

// Finds the tile bitmap a stage file names: an absolute path as it stands, a
// relative one from the stage file's folder, and a path from another system
// (backslashes, a drive letter) that does not exist as written by its file
// name in the stage file's folder. Returns the existing file's path or "".
std::string ResolveTileBitmapPath(const std::string& stageFilePath,
                                  const std::string& bitmapPath);

}  // namespace plimo
