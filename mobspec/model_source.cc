#include "common/number_text.h"
#include "common/text.h"
#include "mobspec/sources.h"
#include "road/road.h"

bool run_model(const std::string& run_dir, double T, const std::vector<double>& fields,
               const std::vector<double>& grid, TensorSweep& sweep, std::vector<ModelBand>& bands,
               std::string* why) {
  SampleParams sample;
  KinSettings settings;
  Stop stop;
  if (!read_road_sample(run_dir + "/ZONFINP.txt", sample, &stop) ||
      !read_road_settings(run_dir + "/relspesial.txt", settings, &stop)) {
    if (why) *why = "the model of " + run_dir + ": " + stop.message;
    return false;
  }
  RoadOptions ro;
  ro.fields = fields;
  ro.mobility_grid = grid;
  const RoadResult r = run_road(sample, {T}, settings, ro);
  if (r.stopped || r.rows.size() != 1) {
    if (why)
      *why = "the model of " + run_dir + " stops at T = " + exact_number_text(T) +
             " K: " + r.stop.message;
    return false;
  }
  const RoadRow& row = r.rows.front();
  if (!row.conducts) {
    if (why)
      *why = "the model of " + run_dir + " has no conducting band at T = " + exact_number_text(T) +
             " K";
    return false;
  }
  // The road's conductivities are in 1/(Ohm m); the spectrum's in 1/(Ohm cm).
  sweep = TensorSweep{};
  sweep.T = T;
  for (const FieldPoint& f : row.fields) {
    TensorPoint p;
    p.B = f.B;
    p.sigma_xx = f.sigma_xx / 100.0;
    p.sigma_xy = f.sigma_xy / 100.0;
    sweep.points.push_back(p);
  }
  bands.clear();
  for (const BandSpectrum& b : row.spectrum) {
    ModelBand m;
    m.band = b.band;
    m.sign = b.sign;
    for (double v : b.sigma) m.sigma.push_back(v / 100.0);
    bands.push_back(m);
  }
  if (!fields.empty() && sweep.points.size() != fields.size()) {
    if (why) *why = "the model gave no tensor at the fields asked for";
    return false;
  }
  if (!grid.empty() && bands.empty()) {
    if (why) *why = "the model gave no spectrum of its bands";
    return false;
  }
  return true;
}
