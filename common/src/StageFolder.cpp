#include "common/StageFolder.h"

#include "common/FileWriter.h"
#include "common/Misc.h"
#include "common/RegularFile.h"
#include "common/UserFolders.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace plimo {
namespace {

namespace fs = std::filesystem;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool IsWritableDirectory(const std::string& path) {
    return IsDirectory(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

std::string Normal(const std::string& path) {
    return Misc::EnsureTrailingSeparator(fs::path(path).lexically_normal().string());
}

// The per-user data folder: $XDG_DATA_HOME when absolute, else ~/.local/share.
std::string UserDataFolder(const StageFolderEnvironment& environment) {
    if (!environment.xdgDataHome.empty() && environment.xdgDataHome.front() == '/') {
        return Misc::EnsureTrailingSeparator(environment.xdgDataHome);
    }
    if (environment.home.empty() || environment.home.front() != '/') return {};
    return Misc::EnsureTrailingSeparator(environment.home) + ".local/share/";
}

// The record lists file names, one a line; a few hundred bytes.
constexpr std::size_t kLargestRecord = 1u << 20;

// A name as the record holds it: a plain file name of the shipped folder.
bool IsRecordedName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

// The names in the record; false with `error` when it is there but cannot
// be read or is no such list (then nothing may be copied: a name missing
// from it would bring back a set the player deleted). A missing record is
// an empty one.
bool ReadRecord(const std::string& path, std::set<std::string>& names, std::string& error) {
    std::string text;
    FileReadFailure failure;
    if (!ReadRegularFile(path, kLargestRecord, text, failure)) {
        if (failure.kind == FileReadFailure::Kind::Missing) return true;
        error = path + " " + failure.Describe(kLargestRecord);
        return false;
    }
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        if (!IsRecordedName(line)) {
            error = path + " is not a list of file names";
            return false;
        }
        names.insert(line);
    }
    return true;
}

// A shipped set or bitmap, read as every file is (16 MB at most).
bool ReadWhole(const std::string& path, std::string& data) {
    FileReadFailure failure;
    return ReadRegularFile(path, 16u << 20, data, failure);
}

enum class Copy { Copied, Taken, Failed };

// Copies `from` to `to` whole or not at all, never replacing a file that has
// the name `to` (a player's own file).
Copy CopyNoReplace(const std::string& from, const std::string& folder, const std::string& name) {
    const std::string to = folder + name;
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) return Copy::Taken;
    std::string data;
    if (!ReadWhole(from, data)) return Copy::Failed;
    // The player's copy can be written, whatever the installed file's mode.
    FileWriteOptions options;
    options.replace = false;
    options.newMode = 0644;
    FileWriteFailure failure;
    if (WriteFileWhole(to, data, failure, options)) return Copy::Copied;
    return failure.kind == FileWriteFailure::Kind::Exists ? Copy::Taken : Copy::Failed;
}

bool WriteRecord(const std::string& path, const std::set<std::string>& names) {
    std::string data;
    for (const std::string& name : names) data += name + "\n";
    FileWriteOptions options;
    options.newMode = 0644;
    FileWriteFailure failure;
    return WriteFileWhole(path, data, failure, options);
}

}  // namespace

StageFolderEnvironment StageFolderEnvironment::FromProcess() {
    StageFolderEnvironment environment;
    environment.portable = Env("PLIMO_PORTABLE");
    environment.xdgDataHome = Env("XDG_DATA_HOME");
    environment.home = UserHome();
    return environment;
}

std::string InstalledDataFolder(const std::string& programFolder) {
    return Normal(Misc::EnsureTrailingSeparator(programFolder) + "../share/games/plimo/");
}

StageFolderChoice ChooseStageFolder(const std::string& programFolder, const std::string& besideName,
                                    const StageFolderEnvironment& environment) {
    const std::string program = Misc::EnsureTrailingSeparator(programFolder);
    const std::string beside = besideName.empty() ? program : Misc::EnsureTrailingSeparator(program + besideName);
    const std::string installed = InstalledDataFolder(program);

    StageFolderChoice portable;
    portable.folder = beside;
    portable.portable = true;

    const bool asked = !environment.portable.empty() && environment.portable != "0";
    if (asked) return portable;
    if (!IsDirectory(installed) && IsWritableDirectory(beside)) return portable;

    const std::string data = UserDataFolder(environment);
    if (data.empty()) return portable;  // no home to keep it in
    StageFolderChoice own;
    own.folder = data + "plimo/stages/";
    own.shippedRecord = data + "plimo/shipped-files";
    if (IsDirectory(installed)) {
        own.shippedFolder = installed;
    } else if (IsDirectory(beside)) {
        own.shippedFolder = beside;  // a copy that cannot be written: its sets are copied
    }
    return own;
}

StageFolderReport PrepareStageFolder(const StageFolderChoice& choice) {
    StageFolderReport report;
    if (choice.portable) return report;
    std::error_code ec;
    fs::create_directories(choice.folder, ec);
    if (ec || !IsDirectory(choice.folder)) {
        report.error = "cannot make the stage folder " + choice.folder + ": " + ec.message();
        return report;
    }
    if (choice.shippedFolder.empty()) return report;

    std::set<std::string> offered;
    if (!ReadRecord(choice.shippedRecord, offered, report.error)) {
        report.error = "cannot read the record of the shipped sets: " + report.error + "; nothing is copied";
        return report;
    }
    const std::size_t before = offered.size();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(choice.shippedFolder, ec)) {
        const std::string name = entry.path().filename().string();
        std::error_code fileError;
        if (name.empty() || name.front() == '.' || !entry.is_regular_file(fileError)) continue;
        names.push_back(name);
    }
    if (ec) {
        report.error = "cannot read the shipped stage sets in " + choice.shippedFolder + ": " + ec.message();
        return report;
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (offered.count(name) != 0) continue;  // copied once; the player may have renamed or deleted it
        switch (CopyNoReplace(choice.shippedFolder + name, choice.folder, name)) {
        case Copy::Copied:
            report.copied.push_back(name);
            offered.insert(name);
            break;
        case Copy::Taken:
            offered.insert(name);
            break;
        case Copy::Failed:
            report.error = "cannot copy " + name + " into the stage folder " + choice.folder + ": " +
                           std::strerror(errno);
            break;
        }
    }
    if (offered.size() != before && !WriteRecord(choice.shippedRecord, offered) && report.error.empty()) {
        report.error = "cannot write " + choice.shippedRecord + ": " + std::strerror(errno);
    }
    return report;
}

std::string StageFolderOfThisProgram(const std::string& besideName) {
    const StageFolderChoice choice =
        ChooseStageFolder(Misc::ApplicationFolder(), besideName, StageFolderEnvironment::FromProcess());
    const StageFolderReport report = PrepareStageFolder(choice);
    if (!report.error.empty()) std::cerr << "plimo: " << report.error << "\n";
    return choice.folder;
}

}  // namespace plimo
