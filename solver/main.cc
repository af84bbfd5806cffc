#include <cstdio>

#include "common/console.h"
#include "common/stop.h"
#include "solver/entry.h"
#include "solver/loop.h"
#include "solver/startup.h"

int main(int argc, char** argv) {
  setup_locale();
  try {
    RunContext run;
    run.num = make_solver_context();
    start_run(argc, argv, stdin, run);

    SampleParams p;
    TempArray t;
    load_input(run, p, t);
    open_output_files(run);

    SolverState st;
    write_output_headers(run, p, t, st);

    LoopState loop;
    run_temperature_loop(run, p, t, st, loop);

    return finish_run(run);
  } catch (const Stop& s) {
    return end_with_stop(s, stdin);
  }
}
