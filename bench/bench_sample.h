#ifndef BENCH_BENCH_SAMPLE_H_
#define BENCH_BENCH_SAMPLE_H_

// The bundled example sample as the benchmarks start from it: the parameters
// of examples/ZONFINP.txt and its band state at a chosen temperature.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "solver/band.h"
#include "solver/sample_params.h"
#include "zonfer/inputfiles.h"

// Parameters of examples/ZONFINP.txt (read as the solver reads them).
inline SampleParams example_sample() {
  SampleParams p;
  TempArray t;
  std::string why;
  const std::string dir = std::string(MCT_SOURCE_DIR) + "/examples/";
  if (read_input_files(dir + "ZONFINP.txt", dir + "ZULTEMPR.txt", p, t, &why) != InputStatus::ok) {
    std::fprintf(stderr, "cannot read the example sample: %s\n", why.c_str());
    std::exit(1);
  }
  return p;
}

// Band state at T with the permittivity of T itself (as on a second pass at T):
// start from the 300 K value, update it for T, recompute the band.
inline BandState example_band(SampleParams& p, double T) {
  BandState band;
  p.epso300K = 20.0 - 9.4 * p.xc;
  band.epso300K = p.epso300K;
  band.mhh32 = p.mhh * std::sqrt(p.mhh);
  band_at_temperature(p, T, band);
  update_permittivity(p, band);
  band_at_temperature(p, T, band);
  return band;
}

#endif  // BENCH_BENCH_SAMPLE_H_
