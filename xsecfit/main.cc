// xsecfit: the transport factors of scattering by a screened charged center,
// as the cross-section library computes them, at one temperature of a solver
// run: conduction band, Ds1 and Dd4 impurity bands.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/stop.h"
#include "xsecfit/front.h"

int main(int argc, char** argv) {
  setup_locale();
  try {
    return run_xsecfit_program(std::vector<std::string>(argv + 1, argv + argc), stdin);
  } catch (const Stop& s) {
    return end_with_stop(s, stdin);
  } catch (const std::exception& e) {
    return end_with_failure("xsecfit", e.what());
  } catch (...) {
    return end_with_failure("xsecfit", "an unexpected error");
  }
}
