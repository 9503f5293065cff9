#include <cstdio>
#include <exception>
#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/App.h"
#include "app/Flags.h"
#include "platform/QuitSignals.h"
#include "solver/SolveCommand.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures are large blocks made and let go as screens come and go. A fixed threshold keeps every
    // block from 64 KiB up in pages of its own, handed back to the system when freed; by default glibc
    // raises the threshold after the first such free and keeps later ones in the heap for good. Two
    // arenas: the threads that draw the art at start-up would each keep one of their own.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    mallopt(M_ARENA_MAX, 2);
#endif
    app::Flags flags;
    std::string error;
    if (!app::ParseFlags(argc, argv, flags, error)) {
        std::fprintf(stderr, "solitaire: %s\n", error.c_str());
        return 2;
    }
    if (flags.help) {
        std::fputs(app::HelpText(), stdout);
        return 0;
    }
    if (flags.solve) {
        solver::SolveRun run;
        run.seed = flags.seed.value_or(0);
        run.draw = flags.draw;
        run.deals = flags.deals;
        return solver::RunSolve(run, std::cout);
    }
    plat::QuitSignals::Install();  // before any thread is started
    try {
        return app::RunApp(flags);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "solitaire: %s\n", e.what());
        return 1;
    }
}
