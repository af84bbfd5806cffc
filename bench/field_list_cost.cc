// The cost of a field list through the in-memory road, on demand (not a
// test): a list of 30 fields must cost at most one solver run per
// temperature plus 30 times the kinetics of one field.
//
//   ./build-bench/bench/field_list_cost [ZONFINP.txt relspesial.txt]
//
// (default: the p-type sample and settings of examples/hallfit; ten
// temperatures, 300 K to 30 K). Processor time of one thread, the shortest of
// three repetitions of each:
//   K(B)  the kinetics of one field B at every temperature (kostamu's, on the
//         road's blocks); the quadrature of the field integrals takes more
//         steps at strong fields, where 1/(1 + mu^2 B^2) changes fast with
//         energy, so each field of the list is timed on its own
//   t1    the road without a field list      = solver + K(B0), B0 kostamu's field
//   t30   the road with 30 fields, 0.01-10 T  = solver + K(B0) + sum K(B)
// The budget is the solver plus 30 times the kinetics of one field, i.e.
// t1 - K(B0) + sum K(B), with kostamu's own field K(B0) on top, which the
// road computes in any case. Exit 0 when t30 keeps within it (5 % for the
// noise of a shared machine).

#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kinetics/constants.h"
#include "kinetics/per_temperature.h"
#include "road/road.h"

namespace {

double cpu_seconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + 1e-9 * t.tv_nsec;
}

template <class F>
double shortest(F&& f) {
  double best = 1e300;
  for (int rep = 0; rep < 3; ++rep) {
    const double t0 = cpu_seconds();
    f();
    best = std::fmin(best, cpu_seconds() - t0);
  }
  return best;
}

RoadResult road(const SampleParams& s, const std::vector<double>& T, const KinSettings& k,
                const std::vector<double>& fields) {
  RoadOptions o;
  o.fields = fields;
  RoadResult r = run_road(s, T, k, o);
  if (r.stopped) {
    std::fprintf(stderr, "field_list_cost: the road stops: %s\n", r.stop.message.c_str());
    std::exit(2);
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string src = MCT_SOURCE_DIR;
  const std::string sample_path = argc > 2 ? argv[1] : src + "/examples/hallfit/ZONFINP_p.txt";
  const std::string settings_path = argc > 2 ? argv[2] : src + "/examples/hallfit/relspesial.txt";
  SampleParams s;
  KinSettings k;
  Stop stop;
  if (!read_road_sample(sample_path, s, &stop) || !read_road_settings(settings_path, k, &stop)) {
    std::fprintf(stderr, "field_list_cost: %s\n", stop.message.c_str());
    return 2;
  }
  for (double& g : k.graphT) g = 0.0;
  std::vector<double> T;
  for (double t = 300; t >= 30; t -= 30) T.push_back(t);
  std::vector<double> fields30;
  for (int i = 0; i < 30; ++i) fields30.push_back(0.01 * std::pow(1000.0, i / 29.0));

  // kostamu's kinetics of one field on the road's blocks, as the road sets them up.
  const RoadResult base = road(s, T, k, {});
  KinRun run;
  run.s = k;
  run.num = make_kinetics_context();
  run.sample.h = base.header;
  run.tab = mechanism_flags(k.tab);
  run.xmode = make_xsec_mode(k.phbo, k.k12B0_);
  set_sample_values(run.s, run.sample);
  KinConstants k_run;
  set_run_constants(run, k_run);
  const auto kinetics_at = [&](double B) {
    KinRun at = run;
    at.s.B = B;
    return shortest([&] {
      for (const RoadRow& row : base.rows) {
        KinConstants kt = k_run;
        set_temperature_constants(at, row.block, kt);
        KinResults res;
        kinetics_at_temperature(at, kt, res, false);
      }
    });
  };
  const double own = kinetics_at(k.B);
  double list = 0;
  for (double B : fields30) list += kinetics_at(B);
  const double t1 = shortest([&] { road(s, T, k, {}); });
  const double t30 = shortest([&] { road(s, T, k, fields30); });
  const double solver = t1 - own, budget = solver + own + list;
  std::printf("%zu temperatures of %s (processor time, one thread)\n", T.size(),
              sample_path.c_str());
  std::printf("kinetics at B = %g T %.3f s, at 0.01 T %.3f s, at 10 T %.3f s, sum over the "
              "30 fields %.3f s\n",
              k.B, own, kinetics_at(0.01), kinetics_at(10.0), list);
  std::printf("road without a list %.3f s: solver %.3f s\n", t1, solver);
  std::printf("road with 30 fields %.3f s; budget (solver + kostamu's field + the 30 fields' "
              "kinetics) %.3f s; ratio %.3f\n",
              t30, budget, t30 / budget);
  return t30 <= 1.05 * budget ? 0 : 1;
}
