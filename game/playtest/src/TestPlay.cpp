/*
 * Turns an editor's stage set into a finished test-play. The set is written into a scratch stage
 * file inside a fresh temporary folder. A modal play window then runs the chosen stage from that
 * file and returns its result. ResultText turns that result into the short message, with Seconds
 * formatting the play time. The folder and the file exist only for the length of one TestPlay
 * call.
 */
#include "playtest/TestPlay.h"

#include "ScratchStageFile.h"
#include "TestPlayWindow.h"
#include "stage/StageFile.h"

#include <QTemporaryDir>
#include <QCoreApplication>

#include <algorithm>
#include <chrono>

namespace plimo::playtest {

namespace {

// Tenths of a second, rounded: "12.3".
std::string Seconds(std::int64_t milliseconds) {
    // Adding 50 before dividing rounds to the nearest tenth: 12345 ms gives 123, shown as "12.3".
    // A negative time is clamped to "0.0".
    const std::int64_t tenths = (std::max<std::int64_t>(milliseconds, 0) + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Wall-clock microseconds are cut down to their low 32 bits, so test-plays started at different
// moments get different seeds.
std::uint32_t ClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

}  // namespace

std::optional<std::string> WriteScratchStageFile(const std::string& folder, const EditorStageSet& set,
                                                 std::int16_t lives, const std::string& documentPath,
                                                 std::string& error) {
    // The copy keeps the caller's set unchanged; only its bitmap path may be rewritten.
    EditorStageSet written = set;
    const std::string bitmap =
        ResolveTileBitmapPath(documentPath.empty() ? std::string("./") : documentPath, set.bitmapPath);
    if (!bitmap.empty()) written.bitmapPath = bitmap;
    const std::string path = folder + "/testplay.stg";
    StageFileError failure;
    if (WriteStageFile(path, written, lives, failure)) return path;
    // A folder name the file cannot hold: the path as the document has it.
    if (written.bitmapPath != set.bitmapPath && WriteStageFile(path, set, lives, failure)) return path;
    error = failure.text();
    return std::nullopt;
}

std::string ResultText(const TestPlayResult& outcome, std::int64_t par) {
    switch (outcome.ending) {
        case Ending::Cleared: {
            QString text = QCoreApplication::translate("TestPlay", "クリア！ (%1 秒)").arg(QString::fromStdString(Seconds(outcome.milliseconds)));
            // The tick line appears only when both par and ticks are known; the default par of -1
            // leaves it out.
            if (par >= 0 && outcome.ticks >= 0)
                text += QCoreApplication::translate("TestPlay", "\n%1 ﾃｨｯｸ (ﾊﾟｰ %2 ﾃｨｯｸ)").arg(outcome.ticks).arg(par);
            return text.toStdString();
        }
        case Ending::GameOver:
            return QCoreApplication::translate("TestPlay", "ゲームオーバー").toStdString();
        case Ending::Stopped:
            return QCoreApplication::translate("TestPlay", "中断 (%1 秒)").arg(QString::fromStdString(Seconds(outcome.milliseconds))).toStdString();
        case Ending::Failed:
            // A Failed ending falls through to the message after the switch, which appends the
            // stored error.
            break;
    }
    return QCoreApplication::translate("TestPlay", "テストプレイできません。\n").toStdString() + outcome.error;
}

TestPlayResult TestPlay(QWidget* owner, const EditorStageSet& set, std::int16_t lives, int stage,
                 const std::string& documentPath) {
    // The window is declared after `scratch`, so it is destroyed first, while the file it read
    // still exists.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        return {Ending::Failed, 0, QCoreApplication::translate("TestPlay", "一時フォルダを作れません: %1").arg(scratch.errorString()).toStdString()};
    }
    std::string error;
    const std::optional<std::string> path = WriteScratchStageFile(
        scratch.path().toStdString(), set, lives, documentPath, error);
    if (!path) return {Ending::Failed, 0, error};

    TestPlayWindow window(owner);
    window.Start(*path, stage, ClockSeed());
    // If Start already produced an outcome, for example a stage that could not begin, exec is
    // skipped and the result is returned at once.
    if (!window.Finished()) window.exec();
    return window.Result();
}

}  // namespace plimo::playtest
