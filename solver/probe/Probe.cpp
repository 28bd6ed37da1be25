/*
 * Solves stages of a game stage file one at a time and prints timings for each. Arguments are the
 * file, the first stage (default 1), the last stage (default the first), the seconds per stage
 * (default 20) and a nonzero value to print progress per layer. Each stage runs with `SolveStage`
 * on one thread and is measured in process CPU time. Exits with 3 when the file cannot be read.
 */
#include "solver/Solver.h"
#include "stage/StageFile.h"
#include "stage/StageSet.h"
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
using namespace plimo;
// Process CPU time in seconds; only differences between two calls are used.
static double Cpu() { timespec t; clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t); return t.tv_sec + t.tv_nsec * 1e-9; }
int main(int argc, char** argv) {
    auto set = std::make_unique<GameStageSet>();
    auto rows = std::make_unique<StageRows>();
    StageFileError error;
    if (!ReadGameStageFile(argv[1], *set, *rows, error)) return 3;
    ClearCells(*set);
    DecodeRows(*set, *rows);
    int first = argc > 2 ? std::stoi(argv[2]) : 1, last = argc > 3 ? std::stoi(argv[3]) : first;
    double secs = argc > 4 ? std::stod(argv[4]) : 20;
    int verbose = argc > 5 ? std::stoi(argv[5]) : 0;
    for (int n = first; n <= last; ++n) {
        solver::Options o; o.seconds = secs; o.threads = 1;
        if (verbose) o.progress = [](const solver::SearchProgress& p) { std::printf("  d%d %llu %lldms\n", p.ticks, (unsigned long long)p.states, (long long)p.ms); };
        double c0 = Cpu();
        auto r = solver::SolveStage(*set, n, o);
        double c = Cpu() - c0;
        // The result is printed as the enum's integer (0 Cleared, 1 Impossible, 2 Unknown), and
        // the rate is distinct states per CPU second.
        std::printf("stage %d result %d ticks %d states %llu ms %lld cpu %.2f rate %.0f/s %s\n", n, (int)r.result, r.ticks,
                    (unsigned long long)r.states, (long long)r.ms, c, r.states / c, r.error.c_str());
        std::fflush(stdout);
    }
}
