// hallfit: fits parameters of a sample to its measured Hall coefficient and conductivity.
#include <glog/logging.h>

#include <cstdio>
#include <exception>

#include "common/stop.h"
#include "hallfit/app.h"
#include "hallfit/joint_app.h"
#include "hallfit/options.h"

int main(int argc, char** argv) {
  // The optimizer's own log stays quiet: the fit reports every iteration itself.
  FLAGS_minloglevel = 3;
  FLAGS_logtostderr = true;
  google::InitGoogleLogging(argv[0]);
  // No exception leaves the program: an unforeseen failure ends the run with a
  // line naming it and exit 1, never with an abort.
  try {
    HallfitOptions opt;
    const int early = parse_options(argc, argv, opt);
    if (early >= 0) return early;
    return opt.samples.empty() ? run_hallfit(opt) : run_joint(opt);
  } catch (const Stop& s) {
    return end_with_stop(s, stdin);
  } catch (const std::exception& e) {
    return end_with_failure("hallfit", e.what());
  } catch (...) {
    return end_with_failure("hallfit", "an unexpected error");
  }
}
