#include "hallfit/joint_report.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "common/text.h"
#include "common/version.h"
#include "hallfit/report.h"
#include "hallfit/report_parts.h"
#include "hallfit/residuals.h"

namespace {

// Where value c of the whole fit sits: its sample (-1 for a shared value)
// and its index in that sample's setup.
struct ValueAt {
  int sample = -1;
  int index = 0;
};

std::vector<ValueAt> value_places(const JointSetup& s) {
  std::vector<ValueAt> at;
  for (size_t k = 0; k < s.samples.size(); ++k)
    for (int j = 0; j < s.samples[k].own; ++j) at.push_back({static_cast<int>(k), j});
  for (int j = 0; j < s.shared; ++j)
    at.push_back({-1, s.samples.empty() ? j : s.samples[0].own + j});
  return at;
}

const FitSetup& setup_of(const JointSetup& s, const ValueAt& v) {
  return s.samples[v.sample < 0 ? 0 : v.sample].setup;
}

double rms(double chi2, size_t m) { return std::sqrt(chi2 / std::fmax(1, m)); }

}  // namespace

MisfitVerdict joint_misfit(const JointSetup& s, const JointOutcome& o) {
  bool weighted = !s.samples.empty();
  for (const JointSample& js : s.samples)
    weighted = weighted && (js.setup.data.weighted || js.setup.uncertainty > 0);
  return misfit_verdict(o.chi2, o.dof, weighted, o.stop == FitStop::converged);
}

std::string joint_text(const JointSetup& s, const JointOutcome& o, const JointContext& c) {
  const size_t n = s.samples.size();
  const std::vector<ValueAt> at = value_places(s);
  const size_t P = at.size(), shared0 = P - s.shared;
  size_t M = 0;
  for (const FitOutcome& f : o.samples) M += f.residuals.size();
  std::string t = str_printf("hallfit %s: joint fit of %zu samples (%s)\n\n", kSuiteVersion, n,
                             c.samples_file.c_str());
  const MisfitVerdict verdict = joint_misfit(s, o);
  if (o.stop == FitStop::converged)
    t += verdict.misfit ? "Result: converged, but " + verdict.text + ".\n" : "Result: converged.\n";
  else
    t += str_printf("Result: NOT CONVERGED (%s): the values below are where the fit stopped, "
                    "not a minimum.\n",
                    stop_word(o.stop));
  t += str_printf("Stop reason: %s\n", o.stop_reason.c_str());
  t += str_printf("Iterations: %d; model runs: %ld, of them %ld stopped (rejected trial points "
                  "and difference points); runs per Jacobian: %ld (over the samples, 2 x (own + "
                  "shared values))\n",
                  o.iterations, o.evaluations, o.failed_evaluations, o.runs_per_jacobian);
  t += str_printf("Measured values: %zu; varied values: %zu (%zu own, %d shared); degrees of "
                  "freedom: %d\n",
                  M, P, shared0, s.shared, o.dof);
  t += str_printf("%s (rms residual %.4g)\n", chi2_dof_text(o.chi2_dof, o.dof).c_str(),
                  rms(o.chi2, M));
  if (!verdict.misfit) t += verdict.text + "\n";
  t += str_printf("Residuals: asinh(R_H/s) differences (s = %.0e of the largest |R_H| of each "
                  "sample), ln(sigma) differences, weighted per sample as below; loss %s\n\n",
                  kHallFloor, c.loss.c_str());

  t += "Samples (dof: the sample's share, its values less its own values less the shared ones "
       "in proportion to its values):\n";
  t += str_printf("  %-14s %-6s %-6s %-11s %-12s %-8s %-12s %-10s %s\n", "sample", "points",
                  "values", "weighting", "chi2", "dof", "chi2/dof", "rms", "model runs");
  for (size_t k = 0; k < n; ++k) {
    const FitOutcome& f = o.samples[k];
    const FitSetup& fs = s.samples[k].setup;
    const double dof = o.sample_dof[k];
    t += str_printf("  %-14s %-6zu %-6zu %-11s %-12.5g %-8.3g %-12s %-10.4g %ld\n",
                    s.samples[k].name.c_str(), fs.data.points.size(), f.residuals.size(),
                    weighting_word(fs), f.chi2, dof,
                    dof > 0 ? str_printf("%.5g", f.chi2 / dof).c_str() : "-",
                    rms(f.chi2, f.residuals.size()), f.evaluations);
  }
  for (size_t k = 0; k < n; ++k) {
    const std::string w = weighting_text(s.samples[k].setup);
    if (!w.empty()) t += "  " + s.samples[k].name + ": " + w + "\n";
  }

  int undetermined = 0;
  for (const std::string& u : o.undetermined) undetermined += !u.empty();
  t += "\nShared values (standard errors from the Jacobian of all samples, scaled by "
       "chi2/dof):\n";
  t += value_table_header();
  for (size_t v = shared0; v < P; ++v)
    t += value_row(o.names[v], o.values[v], o.stderrs[v], o.start[v],
                   setup_of(s, at[v]).log_scale[at[v].index], o.undetermined[v]);
  if (s.shared == 0) t += "  (none)\n";
  t += "\nOwn values of each sample (name[sample]):\n";
  t += value_table_header();
  for (size_t v = 0; v < shared0; ++v)
    t += value_row(o.names[v], o.values[v], o.stderrs[v], o.start[v],
                   setup_of(s, at[v]).log_scale[at[v].index], o.undetermined[v]);
  if (undetermined)
    t += str_printf("  %d value(s) are not determined by these data: fix them at a value you "
                    "know, or measure where they matter.\n",
                    undetermined);

  if (s.shared > 0) {
    t += "\nCorrelations of every value with the shared values (all others: fit.json):\n  " +
         std::string(14, ' ');
    for (size_t v = shared0; v < P; ++v) t += str_printf(" %9s", o.names[v].c_str());
    t += "\n";
    for (size_t a = shared0; a < P + shared0; ++a) {
      const size_t r = a % P;  // the shared rows first, then the own ones
      t += str_printf("  %-14s", o.names[r].c_str());
      for (size_t v = shared0; v < P; ++v) t += str_printf(" %9.4f", o.correlation[r][v]);
      t += "\n";
    }
  }

  t += "\nDifference steps per sample (own values, then shared; fit coordinates) and the noise "
       "of its model:\n";
  for (size_t k = 0; k < n; ++k) {
    t += "  " + s.samples[k].name + ":\n";
    const std::string rows = steps_text(s.samples[k].setup.names, o.samples[k].steps);
    size_t pos = 0;
    while (pos < rows.size()) {
      const size_t eol = rows.find('\n', pos);
      t += "  " + rows.substr(pos, eol - pos + 1);
      pos = eol + 1;
    }
  }
  t += "\nPoints of every sample (residuals: R_H on the asinh scale, sigma as ln, weighted as "
       "the sample is):\n";
  for (size_t k = 0; k < n; ++k) {
    t += str_printf("  %s (%s, %s):\n", s.samples[k].name.c_str(), c.measured[k].c_str(),
                    weighting_word(s.samples[k].setup));
    t += points_text(s.samples[k].setup.data, o.samples[k], "  ");
  }
  return t;
}

std::string joint_json(const JointSetup& s, const JointOutcome& o, const JointContext& c) {
  using nlohmann::json;
  const std::vector<ValueAt> at = value_places(s);
  const size_t P = at.size(), shared0 = P - s.shared;
  json j;
  j["program"] = "hallfit";
  j["version"] = kSuiteVersion;
  j["samples_file"] = c.samples_file;
  j["converged"] = o.stop == FitStop::converged;
  j["stop"] = stop_word(o.stop);
  j["stop_reason"] = o.stop_reason;
  j["iterations"] = o.iterations;
  j["evaluations"] = o.evaluations;
  j["failed_evaluations"] = o.failed_evaluations;
  j["runs_per_jacobian"] = o.runs_per_jacobian;
  j["chi2"] = o.chi2;
  j["dof"] = o.dof;
  j["chi2_dof"] = o.dof > 0 ? json(o.chi2_dof) : json(nullptr);
  const MisfitVerdict verdict = joint_misfit(s, o);
  j["misfit"] = misfit_json(verdict);
  j["loss"] = c.loss;
  j["residuals_definition"] = {{"R_H", "asinh(R_calc/s) - asinh(R_meas/s)"},
                               {"s", "0.001 max |R_meas| of the sample"},
                               {"sigma", "ln(sigma_calc) - ln(sigma_meas)"},
                               {"weighting", "divided by the standard deviation (per point) or "
                                             "the relative uncertainty (per sample), times "
                                             "sqrt(weight)"}};
  auto value_of = [&](size_t v) {
    const FitSetup& fs = setup_of(s, at[v]);
    const int i = at[v].index;
    return value_json(o.values[v], o.stderrs[v], o.start[v], fs.lo[i], fs.hi[i],
                      fs.log_scale[i], o.undetermined[v]);
  };
  json shared = json::object(), shared_order = json::array();
  for (size_t v = shared0; v < P; ++v) {
    shared[o.names[v]] = value_of(v);
    shared_order.push_back(o.names[v]);
  }
  j["shared"] = shared;
  j["shared_order"] = shared_order;
  json samples = json::array();
  size_t v = 0;
  for (size_t k = 0; k < s.samples.size(); ++k) {
    const JointSample& js = s.samples[k];
    const FitOutcome& f = o.samples[k];
    json q;
    q["name"] = js.name;
    q["dir"] = c.dirs[k];
    q["measured"] = c.measured[k];
    q["weighting"] = weighting_word(js.setup);
    q["uncertainty"] = js.setup.uncertainty;
    q["weight"] = js.setup.weight;
    q["chi2"] = f.chi2;
    q["dof"] = o.sample_dof[k];
    q["chi2_dof"] = o.sample_dof[k] > 0 ? json(f.chi2 / o.sample_dof[k]) : json(nullptr);
    q["evaluations"] = f.evaluations;
    q["failed_evaluations"] = f.failed_evaluations;
    q["hall_scale"] = f.hall_scale;
    json params = json::object(), order = json::array(), corr = json::object();
    for (int i = 0; i < js.own; ++i, ++v) {
      params[js.setup.names[i]] = value_of(v);
      order.push_back(js.setup.names[i]);
      json row = json::object();
      for (size_t w = shared0; w < P; ++w) row[o.names[w]] = json_number(o.correlation[v][w]);
      corr[js.setup.names[i]] = row;
    }
    q["parameters"] = params;
    q["parameter_order"] = order;
    q["correlation_with_shared"] = corr;
    q["difference_steps"] = steps_json(js.setup.names, f.steps);
    q["points"] = points_json(js.setup.data, f);
    samples.push_back(q);
  }
  j["samples"] = samples;
  json names = json::array(), matrix = json::array(), undetermined = json::array();
  for (size_t a = 0; a < P; ++a) {
    names.push_back(o.names[a]);
    json row = json::array();
    for (size_t b = 0; b < P; ++b) row.push_back(json_number(o.correlation[a][b]));
    matrix.push_back(row);
    if (!o.undetermined[a].empty())
      undetermined.push_back({{"name", o.names[a]}, {"why", o.undetermined[a]}});
  }
  j["correlation"] = {{"names", names}, {"matrix", matrix}};
  j["undetermined"] = undetermined;
  return j.dump(2) + "\n";
}

std::string joint_residual_table(const JointSetup& s, const JointOutcome& o) {
  std::string t =
      "# hallfit joint fit: the residuals of every sample against temperature, one block per "
      "sample\n# (R_H on the asinh scale, sigma as ln, weighted as fitted; NaN: no sigma)\n";
  for (size_t k = 0; k < s.samples.size(); ++k) {
    const MeasuredData& d = s.samples[k].setup.data;
    const std::vector<double>& r = o.samples[k].residuals;
    if (d.sweep) {
      t += (k > 0 ? "\n\n" : "") + str_printf("# sample %s (field sweep: sigma_xy on the asinh "
                                               "scale, sigma_xx as ln; NaN at B = 0)\n# T;B;"
                                               "r(sigma_xy);r(sigma_xx)\n",
                                               s.samples[k].name.c_str());
      size_t kxy = 0, kxx = 0;
      for (const MeasuredPoint& p : d.points) kxx += p.field.B > 0;
      for (const MeasuredPoint& p : d.points) {
        t += str_printf("%.6g;%.6g;", p.T, p.field.B);
        t += p.field.B > 0 ? str_printf("%.6g;", r[kxy++]) : std::string("NaN;");
        t += str_printf("%.6g\n", r[kxx++]);
      }
      continue;
    }
    t += (k > 0 ? "\n\n" : "") + str_printf("# sample %s\n# T;r(R_H);r(sigma)\n",
                                             s.samples[k].name.c_str());
    size_t kk = d.points.size();
    for (size_t i = 0; i < d.points.size(); ++i) {
      const MeasuredPoint& p = d.points[i];
      t += str_printf("%.6g;%.6g;", p.T, r[i]);
      t += p.has_sigma ? str_printf("%.6g\n", r[kk++]) : std::string("NaN\n");
    }
  }
  return t;
}
