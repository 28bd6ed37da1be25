// Writing a stage file in place of the old one, through the one file
// writer. Kept apart from the composing of its bytes, which needs no file
// system (the browser editor's module composes them alone).
#include "stage/StageFile.h"

#include "common/FileWriter.h"
#include "common/Texts.h"

#include <cstring>
#include <sys/stat.h>

namespace plimo {
namespace {

// Writes `bytes` as the file `path` through the one writer: a failure leaves
// the old file whole. A target that exists and is no regular file (a device,
// a pipe, a folder) is refused: it is never replaced by a file.
bool ReplaceFile(const std::string& path, const std::string& bytes, StageFileError& error) {
    FileWriteFailure failure;
    if (WriteFileWhole(path, bytes, failure)) return true;
    using Kind = FileWriteFailure::Kind;
    if (failure.kind == Kind::NotRegular) {
        const mode_t mode = failure.mode;
        const char* what = S_ISDIR(mode)    ? PLIMO_TEXT("Stage", "フォルダです")
                           : S_ISFIFO(mode) ? PLIMO_TEXT("Stage", "名前付きパイプです")
                           : S_ISCHR(mode) || S_ISBLK(mode)
                               ? PLIMO_TEXT("Stage", "デバイスです")
                               : PLIMO_TEXT("Stage", "通常のファイルではありません");
        error = StageFileError{path, 0,
                               TextArg(PLIMO_TR("Stage", "%1（ステージファイルで置き換えません）"),
                                       {TranslatedText("Stage", what)})};
    } else if (failure.kind == Kind::CannotCreate) {
        error = StageFileError{path, 0, PLIMO_TR("Stage", "ファイルを作れません: ") + std::strerror(failure.error)};
    } else {
        error = StageFileError{path, 0, PLIMO_TR("Stage", "ファイルを書き込めません: ") + std::strerror(failure.error)};
    }
    return false;
}

}  // namespace

bool WriteStageFile(const std::string& path, const EditorStageSet& set, std::int16_t lives,
                    StageFileError& error) {
    std::string bytes;
    if (!ComposeStageFile(path, set, lives, bytes, error)) return false;
    return ReplaceFile(path, bytes, error);
}

}  // namespace plimo
