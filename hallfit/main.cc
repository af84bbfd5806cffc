// hallfit: fits parameters of a sample to its measured Hall coefficient and conductivity.
#include <glog/logging.h>

#include "hallfit/app.h"
#include "hallfit/joint_app.h"
#include "hallfit/options.h"

int main(int argc, char** argv) {
  // The optimizer's own log stays quiet: the fit reports every iteration itself.
  FLAGS_minloglevel = 3;
  FLAGS_logtostderr = true;
  google::InitGoogleLogging(argv[0]);
  HallfitOptions opt;
  const int early = parse_options(argc, argv, opt);
  if (early >= 0) return early;
  return opt.samples.empty() ? run_hallfit(opt) : run_joint(opt);
}
