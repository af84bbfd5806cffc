// taucalc: the components of the momentum relaxation time of one band
// (conduction band, Ds impurity band, heavy or light holes) at every
// temperature of a solver run.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/stop.h"
#include "taucalc/front.h"

int main(int argc, char** argv) {
  setup_locale();
  try {
    return run_taucalc_program(std::vector<std::string>(argv + 1, argv + argc), stdin);
  } catch (const Stop& s) {
    return end_with_stop(s, stdin);
  } catch (const std::exception& e) {
    return end_with_failure("taucalc", e.what());
  } catch (...) {
    return end_with_failure("taucalc", "an unexpected error");
  }
}
