// kostamu: Hall coefficient, mobilities and conductivities of a sample from
// the all-data file of a statistics run.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/stop.h"
#include "kostamu/run.h"

int main(int argc, char** argv) {
  setup_locale();
  const std::vector<std::string> args(argv + 1, argv + argc);
  KinRun run;
  KinConstants k;
  KinResults res;
  KinOutputs out;
  KinStore store;
  try {
    return run_kostamu(args, stdin, run, k, res, out, store);
  } catch (const Stop& s) {
    return end_with_stop(s, stdin);
  } catch (const std::exception& e) {
    return end_with_failure("kostamu", e.what());
  } catch (...) {
    return end_with_failure("kostamu", "an unexpected error");
  }
}
