#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "common/command_words.h"
#include "common/console.h"
#include "common/stop.h"
#include "solver/loop.h"
#include "zonfer/entry.h"
#include "zonfer/startup.h"

int main(int argc, char** argv) {
  setup_locale();
  std::vector<std::string> args(argv + 1, argv + argc);
  const CommonWords words = take_common_words(args, false);
  int answer = 0;
  if (answer_common_words(words, "zonfer", kZonferHelpText, &answer)) return answer;
  std::vector<const char*> rest{argv[0]};
  for (const std::string& a : args) rest.push_back(a.c_str());
  // Started with its whole job on the command line, the solver never waits
  // for a key, not even after a stop.
  const bool unattended = rest.size() > 1;
  RunContext run;
  try {
    run.num = make_solver_context();
    start_run(static_cast<int>(rest.size()), rest.data(), stdin, run);
    run.opt.quiet = words.quiet;

    SampleParams p;
    TempArray t;
    load_input(run, p, t);
    open_output_files(run);

    SolverState st;
    st.quiet = words.quiet;
    write_output_headers(run, p, t, st);

    LoopState loop;
    run_temperature_loop(run, p, t, st, loop);

    return finish_run(run);
  } catch (const Stop& s) {
    keep_finished_outputs(run);
    Stop shown = s;
    if (unattended) shown.key_wait = false;
    return end_with_stop(shown, stdin);
  } catch (const std::exception& e) {
    keep_finished_outputs(run);
    return end_with_failure("zonfer", e.what());
  } catch (...) {
    keep_finished_outputs(run);
    return end_with_failure("zonfer", "an unexpected error");
  }
}
