#include "stage/StageTool.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return plimo::RunStageTool(args, std::cout, std::cerr);
}
