#include "hallfit/road_model.h"

#include <algorithm>

#include "common/number_text.h"
#include "common/text.h"
#include "kostamu/field_list.h"
#include "kostamu/field_table.h"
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
  o.fields = in.fields;
  return run_road(in.sample, in.temperatures, in.settings, o);
}

}  // namespace

void set_measured_points(const MeasuredData& d, RunInputs& in) {
  in.temperatures.clear(), in.fields.clear(), in.point_T.clear(), in.point_B.clear();
  if (!d.sweep) {
    for (const MeasuredPoint& p : d.points) in.temperatures.push_back(p.T);
    return;
  }
  for (const MeasuredPoint& p : d.points) in.fields.push_back(p.field.B);
  std::sort(in.fields.begin(), in.fields.end());
  in.fields.erase(std::unique(in.fields.begin(), in.fields.end()), in.fields.end());
  // The points come in decreasing temperature.
  for (const MeasuredPoint& p : d.points) {
    if (in.temperatures.empty() || in.temperatures.back() != p.T) in.temperatures.push_back(p.T);
    in.point_T.push_back(static_cast<int>(in.temperatures.size()) - 1);
    in.point_B.push_back(static_cast<int>(
        std::lower_bound(in.fields.begin(), in.fields.end(), p.field.B) - in.fields.begin()));
  }
}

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
      if (why) *why = "the sample has no conduction at T = " + exact_number_text(row.T) + " K";
      return false;
    }
    // kostamu's records hold SI units: m^3/C and 1/(Ohm m).
    if (in.fields.empty()) out.push_back(ComputedPoint{row.kin.R_H * 1e6, row.kin.sigm0 / 100});
  }
  if (r.rows.size() != in.temperatures.size()) {
    if (why) *why = "the road gave fewer temperatures than asked";
    return false;
  }
  for (size_t i = 0; i < in.point_T.size(); ++i) {
    const FieldPoint& f = r.rows[in.point_T[i]].fields[in.point_B[i]];
    ComputedPoint c;
    c.R_H = f.R_H * 1e6;
    c.sigma = 1 / (f.rho_xx * 100);
    c.sigma_xx = f.sigma_xx / 100;
    c.sigma_xy = f.sigma_xy / 100;
    out.push_back(c);
  }
  return true;
}

bool write_fitted_run(const RunInputs& in, int threads, const std::string& dir, std::string* why) {
  const RoadResult r = accurate_road(in, threads);
  if (r.stopped) {
    if (why) *why = "the road stops: " + first_text_line(r.stop.message);
    return false;
  }
  // A sweep's run keeps its field list, so that kostamu repeats the table.
  KinSettings settings = in.settings;
  if (field_list_in_range(in.fields, nullptr)) settings.fields = in.fields;
  if (!write_run_directory(dir, in.sample, in.temperatures, settings, r, kSolverName,
                           kKineticsName, why))
    return false;
  if (in.fields.empty()) return true;
  std::string table = kFieldTableHeader;
  for (const RoadRow& row : r.rows) table += field_table_rows(row.T, row.fields);
  const std::string path = dir + "/" + field_table_name(std::string(kKineticsName) + ".txt");
  OutFile out;
  if (!out_open_replace(out, path)) {
    if (why) *why = path + ": the file cannot be written";
    return false;
  }
  out_printf(out, "%s", table.c_str());
  if (!out_commit(out)) {
    if (why) *why = path + ": the file cannot be written";
    return false;
  }
  return true;
}
