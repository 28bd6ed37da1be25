// The engine's step natively, through the very C interface that the page's
// module exports: a replay played as a plimo-sim script on its stage set,
// without output. Prints the milliseconds of the fastest of twenty runs.
// Usage: web_step_bench SCRIPT STAGEFILE END-MS
#include "../src/PlimoWeb.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: web_step_bench SCRIPT STAGEFILE END-MS\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    const double end = std::stod(argv[3]);
    double best = 1e300;
    for (int run = 0; run < 20; ++run) {
        plimo_new(1, 0, 15, "/");
        if (!plimo_script(text.str().c_str(), end, argv[2])) {
            std::fprintf(stderr, "web_step_bench: %s\n", plimo_error());
            return 1;
        }
        const auto start = std::chrono::steady_clock::now();
        plimo_script_run_until(end);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (took.count() < best) best = took.count();
    }
    std::printf("%.3f\n", best);
    return 0;
}
