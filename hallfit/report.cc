#include "hallfit/report.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "common/text.h"
#include "common/version.h"
#include "hallfit/residuals.h"

namespace {

const char* scale_word(bool log_scale) { return log_scale ? "log10" : "linear"; }

// JSON has no infinity: an error too large to be a number is null.
nlohmann::json number(double v) {
  return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr);
}

}  // namespace

const char* stop_word(FitStop s) {
  switch (s) {
    case FitStop::converged: return "converged";
    case FitStop::iteration_limit: return "iteration limit";
    case FitStop::no_convergence: return "no convergence";
  }
  return "no convergence";
}

std::string fit_text(const FitSetup& s, const FitOutcome& o, const FitContext& c) {
  const size_t n = s.names.size();
  std::string t = str_printf("hallfit %s: fit of sample %s (%s) to %s\n\n", kSuiteVersion,
                             c.sample_name.c_str(), c.dir.c_str(), c.measured.c_str());
  if (o.stop == FitStop::converged)
    t += "Result: converged.\n";
  else
    t += str_printf("Result: NOT CONVERGED (%s): the values below are where the fit stopped, "
                    "not a minimum.\n",
                    stop_word(o.stop));
  t += str_printf("Stop reason: %s\n", o.stop_reason.c_str());
  t += str_printf("Iterations: %d; model runs: %ld, of them %ld stopped (rejected trial points "
                  "and difference points)\n",
                  o.iterations, o.evaluations, o.failed_evaluations);
  t += str_printf("Points: %zu (R_H at each, sigma at %d); varied parameters: %zu; degrees of "
                  "freedom: %d\n",
                  s.data.points.size(), s.data.sigma_count, n, o.dof);
  t += str_printf("chi2/dof = %.6g (rms residual %.4g, about %.2g %% per value)\n", o.chi2_dof,
                  std::sqrt(o.chi2 / std::fmax(1, o.residuals.size())),
                  100 * std::sqrt(o.chi2 / std::fmax(1, o.residuals.size())));
  t += str_printf("Residuals: asinh(R_H/s) differences with s = %.4g cm^3/C (%.0e of the largest "
                  "|R_H|), ln(sigma) differences; loss %s\n",
                  o.hall_scale, kHallFloor, c.loss.c_str());
  t += "\n";

  t += "Parameters (standard errors from the Jacobian, scaled by chi2/dof):\n";
  t += str_printf("  %-12s %-14s %-12s %-9s %-14s %-6s %s\n", "name", "value", "stderr",
                  "rel.err", "start", "scale", "status");
  int undetermined = 0;
  for (size_t j = 0; j < n; ++j) {
    const double rel = o.values[j] != 0 ? o.stderrs[j] / std::fabs(o.values[j]) : INFINITY;
    const bool und = !o.undetermined[j].empty();
    undetermined += und;
    t += str_printf("  %-12s %-14.7g %-12.4g %-9s %-14.7g %-6s %s\n", s.names[j].c_str(),
                    o.values[j], o.stderrs[j],
                    std::isfinite(rel) ? str_printf("%.3g%%", 100 * rel).c_str() : "-",
                    s.start[j], scale_word(s.log_scale[j]),
                    und ? ("UNDETERMINED: " + o.undetermined[j]).c_str() : "determined");
  }
  if (undetermined)
    t += str_printf("  %d parameter(s) are not determined by these data: fix them at a value you "
                    "know, or measure where they matter.\n",
                    undetermined);
  t += "\nCorrelation matrix:\n  " + std::string(12, ' ');
  for (size_t k = 0; k < n; ++k) t += str_printf(" %9s", s.names[k].c_str());
  t += "\n";
  for (size_t j = 0; j < n; ++j) {
    t += str_printf("  %-12s", s.names[j].c_str());
    for (size_t k = 0; k < n; ++k) t += str_printf(" %9.4f", o.correlation[j][k]);
    t += "\n";
  }
  t += "\nDifference steps (in the fit coordinate: log10 of the value, or the value) and the "
       "noise of the model against them:\n";
  t += str_printf("  %-12s %-11s %-11s %-11s %s\n", "name", "step", "noise", "slope",
                  "noise/(step*slope)");
  for (size_t j = 0; j < n; ++j) {
    const StepChoice& st = o.steps[j];
    if (st.measured)
      t += str_printf("  %-12s %-11.3g %-11.3g %-11.3g %.3g\n", s.names[j].c_str(), st.step,
                      st.noise, st.slope,
                      st.slope > 0 ? st.noise / (st.step * st.slope) : INFINITY);
    else
      t += str_printf("  %-12s %-11.3g (noise not measured: the model stopped at a probe point)\n",
                      s.names[j].c_str(), st.step);
  }
  t += "\nPoints (residuals: R_H on the asinh scale, sigma as ln):\n";
  t += str_printf("  %-10s %-14s %-14s %-10s %-12s %-12s %-10s\n", "T, K", "R_H meas",
                  "R_H calc", "r(R_H)", "sigma meas", "sigma calc", "r(sigma)");
  const size_t np = s.data.points.size();
  size_t k = np;
  for (size_t i = 0; i < np; ++i) {
    const MeasuredPoint& p = s.data.points[i];
    t += str_printf("  %-10.4f %-14.6e %-14.6e %-+10.4f ", p.T, p.R_H, o.computed[i].R_H,
                    o.residuals[i]);
    if (p.has_sigma)
      t += str_printf("%-12.5e %-12.5e %-+10.4f\n", p.sigma, o.computed[i].sigma,
                      o.residuals[k++]);
    else
      t += str_printf("%-12s %-12.5e %-10s\n", "-", o.computed[i].sigma, "-");
  }
  return t;
}

std::string fit_json(const FitSetup& s, const FitOutcome& o, const FitContext& c) {
  using nlohmann::json;
  const size_t n = s.names.size();
  json j;
  j["program"] = "hallfit";
  j["version"] = kSuiteVersion;
  j["sample"] = c.sample_name;
  j["dir"] = c.dir;
  j["measured"] = c.measured;
  j["converged"] = o.stop == FitStop::converged;
  j["stop"] = stop_word(o.stop);
  j["stop_reason"] = o.stop_reason;
  j["iterations"] = o.iterations;
  j["evaluations"] = o.evaluations;
  j["failed_evaluations"] = o.failed_evaluations;
  j["chi2"] = o.chi2;
  j["dof"] = o.dof;
  j["chi2_dof"] = o.chi2_dof;
  j["loss"] = c.loss;
  j["residuals_definition"] = {{"R_H", "asinh(R_calc/s) - asinh(R_meas/s)"},
                               {"s", o.hall_scale},
                               {"sigma", "ln(sigma_calc) - ln(sigma_meas)"}};
  json params = json::object();
  json order = json::array();
  json undetermined = json::array();
  for (size_t k = 0; k < n; ++k) {
    json p;
    p["value"] = o.values[k];
    p["stderr"] = number(o.stderrs[k]);
    p["start"] = s.start[k];
    p["bounds"] = {s.lo[k], s.hi[k]};
    p["scale"] = scale_word(s.log_scale[k]);
    p["determined"] = o.undetermined[k].empty();
    params[s.names[k]] = p;
    order.push_back(s.names[k]);
    if (!o.undetermined[k].empty())
      undetermined.push_back({{"name", s.names[k]}, {"why", o.undetermined[k]}});
  }
  j["parameters"] = params;
  j["parameter_order"] = order;
  j["undetermined"] = undetermined;
  json corr = json::array();
  for (size_t a = 0; a < n; ++a) {
    json row = json::array();
    for (size_t b = 0; b < n; ++b) row.push_back(number(o.correlation[a][b]));
    corr.push_back(row);
  }
  j["correlation"] = corr;
  json steps = json::array();
  for (size_t k = 0; k < n; ++k)
    steps.push_back({{"name", s.names[k]},
                     {"step", o.steps[k].step},
                     {"noise", o.steps[k].measured ? number(o.steps[k].noise) : json(nullptr)},
                     {"slope", o.steps[k].measured ? number(o.steps[k].slope) : json(nullptr)}});
  j["difference_steps"] = steps;
  json pts = json::array();
  const size_t np = s.data.points.size();
  size_t k = np;
  for (size_t i = 0; i < np; ++i) {
    const MeasuredPoint& p = s.data.points[i];
    json q;
    q["T"] = p.T;
    q["R_H_measured"] = p.R_H;
    q["R_H_computed"] = o.computed[i].R_H;
    q["R_H_residual"] = o.residuals[i];
    q["sigma_measured"] = p.has_sigma ? json(p.sigma) : json(nullptr);
    q["sigma_computed"] = o.computed[i].sigma;
    q["sigma_residual"] = p.has_sigma ? json(o.residuals[k++]) : json(nullptr);
    pts.push_back(q);
  }
  j["points"] = pts;
  return j.dump(2) + "\n";
}
