// mct._core: the compiled part of the Python package mct (python/mct).
#include <glog/logging.h>

#include "common/version.h"
#include "python/bind/bind.h"

PYBIND11_MODULE(_core, m) {
  // The optimizer's own log stays quiet: a fit reports every iteration itself.
  FLAGS_minloglevel = 3;
  FLAGS_logtostderr = true;
  m.doc() = "The Cd_x Hg_1-x Te model and its Hall fit, in memory (the compiled part of mct).";
  m.attr("version") = kSuiteVersion;
  bind_records(m);
  bind_solve(m);
  bind_fit(m);
}
