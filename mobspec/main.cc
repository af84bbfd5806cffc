// mobspec: the mobility spectrum of a magnetic-field sweep.
#include <glog/logging.h>

#include "mobspec/app.h"
#include "mobspec/options.h"

int main(int argc, char** argv) {
  FLAGS_minloglevel = 3;
  FLAGS_logtostderr = true;
  google::InitGoogleLogging(argv[0]);
  MobspecOptions opt;
  const int early = parse_mobspec_options(argc, argv, opt);
  if (early >= 0) return early;
  return run_mobspec(opt);
}
