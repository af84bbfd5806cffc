// hallfit: fits parameters of a sample to its measured Hall coefficient and conductivity.
#include <unistd.h>

#include <glog/logging.h>

#include <climits>
#include <string>

#include "hallfit/app.h"
#include "hallfit/options.h"

int main(int argc, char** argv) {
  // The optimizer's own log stays quiet: the fit reports every iteration itself.
  FLAGS_minloglevel = 3;
  FLAGS_logtostderr = true;
  google::InitGoogleLogging(argv[0]);
  HallfitOptions opt;
  const int early = parse_options(argc, argv, opt);
  if (early >= 0) return early;
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  const std::string path = n > 0 ? std::string(self, n) : std::string(argv[0]);
  return run_hallfit(opt, programs_beside(path));
}
