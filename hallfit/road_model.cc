#include "hallfit/road_model.h"

#include "common/text.h"
#include "road/road.h"

namespace {

// The first line of a stop's text that says something, for a one-line reason.
std::string first_text_line(const std::string& t) {
  size_t pos = 0;
  while (pos < t.size()) {
    size_t eol = t.find('\n', pos);
    if (eol == std::string::npos) eol = t.size();
    std::string l = t.substr(pos, eol - pos);
    const size_t a = l.find_first_not_of(" \t\r");
    if (a != std::string::npos) return l.substr(a);
    pos = eol + 1;
  }
  return "";
}

RoadResult accurate_road(const RunInputs& in, int threads) {
  RoadOptions o;
  o.accurate = true;
  o.threads = threads;
  return run_road(in.sample, in.temperatures, in.settings, o);
}

}  // namespace

bool road_points(const RunInputs& in, int threads, std::vector<ComputedPoint>& out,
                 std::string* why) {
  const RoadResult r = accurate_road(in, threads);
  if (r.stopped) {
    if (why) *why = str_printf("the road stops (exit %d): %s", r.stop.code,
                               first_text_line(r.stop.message).c_str());
    return false;
  }
  out.clear();
  for (const RoadRow& row : r.rows) {
    if (!row.conducts) {
      if (why) *why = str_printf("the sample has no conduction at T = %g K", row.T);
      return false;
    }
    // kostamu's records hold SI units: m^3/C and 1/(Ohm m).
    out.push_back(ComputedPoint{row.kin.R_H * 1e6, row.kin.sigm0 / 100});
  }
  if (out.size() != in.temperatures.size()) {
    if (why) *why = "the road gave fewer temperatures than asked";
    return false;
  }
  return true;
}

bool write_fitted_run(const RunInputs& in, int threads, const std::string& dir, std::string* why) {
  const RoadResult r = accurate_road(in, threads);
  if (r.stopped) {
    if (why) *why = "the road stops: " + first_text_line(r.stop.message);
    return false;
  }
  return write_run_directory(dir, in.sample, in.temperatures, in.settings, r, kSolverName,
                             kKineticsName, why);
}
