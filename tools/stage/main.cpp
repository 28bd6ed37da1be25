#include "stage/StageTool.h"

#include "common/Language.h"
#include "common/Texts.h"

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
    // Messages in the language of the locale; the JSON and the files written
    // hold no translated text.
    if (plimo::LanguageOfEnvironment() == plimo::Language::English) {
        plimo::SetTextTranslation(&plimo::EnglishTranslation);
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    const int status = plimo::RunStageTool(args, std::cout, std::cerr);
    // Output that never arrived (a full disk, a closed pipe) is a failure.
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::cerr << "plimo-stage: " << PLIMO_TR("StageTool", "標準出力に書き込めません") << "\n";
        return 2;
    }
    return status;
}
