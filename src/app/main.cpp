#include <cstdio>
#include <exception>
#include <iostream>

#include "app/App.h"
#include "app/Flags.h"
#include "platform/QuitSignals.h"
#include "solver/SolveCommand.h"

int main(int argc, char** argv) {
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
