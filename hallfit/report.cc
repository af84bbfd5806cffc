#include "hallfit/report.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "common/text.h"
#include "common/version.h"
#include "hallfit/report_parts.h"
#include "hallfit/residuals.h"

nlohmann::json json_number(double v) {
  return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(nullptr);
}

const char* scale_word(bool log_scale) { return log_scale ? "log10" : "linear"; }

std::string value_table_header() {
  return str_printf("  %-12s %-14s %-12s %-9s %-14s %-6s %s\n", "name", "value", "stderr",
                    "rel.err", "start", "scale", "status");
}

std::string value_row(const std::string& name, double value, double stderr_, double start,
                      bool log_scale, const std::string& undetermined) {
  const double rel = value != 0 ? stderr_ / std::fabs(value) : INFINITY;
  return str_printf("  %-12s %-14.7g %-12.4g %-9s %-14.7g %-6s %s\n", name.c_str(), value,
                    stderr_, std::isfinite(rel) ? str_printf("%.3g%%", 100 * rel).c_str() : "-",
                    start, scale_word(log_scale),
                    !undetermined.empty() ? ("UNDETERMINED: " + undetermined).c_str()
                                          : "determined");
}

nlohmann::json value_json(double value, double stderr_, double start, double lo, double hi,
                          bool log_scale, const std::string& undetermined) {
  nlohmann::json p;
  p["value"] = value;
  p["stderr"] = json_number(stderr_);
  p["start"] = start;
  p["bounds"] = {lo, hi};
  p["scale"] = scale_word(log_scale);
  p["determined"] = undetermined.empty();
  return p;
}

std::string steps_text(const std::vector<std::string>& names, const std::vector<StepChoice>& st) {
  std::string t = str_printf("  %-12s %-11s %-11s %-11s %s\n", "name", "step", "noise", "slope",
                             "noise/(step*slope)");
  for (size_t j = 0; j < names.size(); ++j) {
    const StepChoice& c = st[j];
    if (c.measured)
      t += str_printf("  %-12s %-11.3g %-11.3g %-11.3g %.3g\n", names[j].c_str(), c.step,
                      c.noise, c.slope, c.slope > 0 ? c.noise / (c.step * c.slope) : INFINITY);
    else
      t += str_printf("  %-12s %-11.3g (noise not measured: the model stopped at a probe point)\n",
                      names[j].c_str(), c.step);
  }
  return t;
}

nlohmann::json misfit_json(const MisfitVerdict& verdict) {
  return {{"judged", verdict.judged},
          {"misfit", verdict.misfit},
          {"chi2_limit", verdict.judged ? nlohmann::json(verdict.limit) : nlohmann::json(nullptr)},
          {"probability", kMisfitProbability},
          {"text", verdict.text}};
}

nlohmann::json steps_json(const std::vector<std::string>& names,
                          const std::vector<StepChoice>& st) {
  using nlohmann::json;
  json steps = json::array();
  for (size_t k = 0; k < names.size(); ++k)
    steps.push_back({{"name", names[k]},
                     {"step", st[k].step},
                     {"noise", st[k].measured ? json_number(st[k].noise) : json(nullptr)},
                     {"slope", st[k].measured ? json_number(st[k].slope) : json(nullptr)}});
  return steps;
}

// The points of a sweep: the tensor measured and computed at each (T, B).
static std::string sweep_points_text(const MeasuredData& d, const FitOutcome& o,
                                     const std::string& indent) {
  std::string t = indent + str_printf("  %-10s %-8s %-13s %-13s %-10s %-12s %-12s %-10s %s\n",
                                      "T, K", "B, T", "sxy meas", "sxy calc", "r(sxy)",
                                      "sxx meas", "sxx calc", "r(sxx)", "+-B");
  size_t kxy = 0, kxx = 0;
  for (const MeasuredPoint& p : d.points) kxx += p.field.B > 0;
  for (size_t i = 0; i < d.points.size(); ++i) {
    const SweepPoint& f = d.points[i].field;
    t += indent + str_printf("  %-10.4f %-8.4g %-13.5e %-13.5e ", d.points[i].T, f.B, f.sigma_xy,
                             o.computed[i].sigma_xy);
    t += f.B > 0 ? str_printf("%-+10.4f ", o.residuals[kxy++]) : str_printf("%-10s ", "-");
    t += str_printf("%-12.5e %-12.5e %-+10.4f %s\n", f.sigma_xx, o.computed[i].sigma_xx,
                    o.residuals[kxx++], f.symmetrised ? "yes" : "no");
  }
  return t;
}

static nlohmann::json sweep_points_json(const MeasuredData& d, const FitOutcome& o) {
  using nlohmann::json;
  json pts = json::array();
  size_t kxy = 0, kxx = 0;
  for (const MeasuredPoint& p : d.points) kxx += p.field.B > 0;
  for (size_t i = 0; i < d.points.size(); ++i) {
    const SweepPoint& f = d.points[i].field;
    json q;
    q["T"] = d.points[i].T;
    q["B"] = f.B;
    q["symmetrised"] = f.symmetrised;
    q["sigma_xy_measured"] = f.sigma_xy;
    q["sigma_xy_computed"] = o.computed[i].sigma_xy;
    q["sigma_xy_residual"] = f.B > 0 ? json(o.residuals[kxy++]) : json(nullptr);
    q["sigma_xx_measured"] = f.sigma_xx;
    q["sigma_xx_computed"] = o.computed[i].sigma_xx;
    q["sigma_xx_residual"] = o.residuals[kxx++];
    if (d.weighted) {
      q["sigma_xy_stddev"] = f.dsigma_xy;
      q["sigma_xx_stddev"] = f.dsigma_xx;
    }
    pts.push_back(q);
  }
  return pts;
}

std::string points_text(const MeasuredData& d, const FitOutcome& o, const std::string& indent) {
  if (d.sweep) return sweep_points_text(d, o, indent);
  std::string t = indent + str_printf("  %-10s %-14s %-14s %-10s %-12s %-12s %-10s\n", "T, K",
                                      "R_H meas", "R_H calc", "r(R_H)", "sigma meas",
                                      "sigma calc", "r(sigma)");
  const size_t np = d.points.size();
  size_t k = np;
  for (size_t i = 0; i < np; ++i) {
    const MeasuredPoint& p = d.points[i];
    t += indent + str_printf("  %-10.4f %-14.6e %-14.6e %-+10.4f ", p.T, p.R_H,
                             o.computed[i].R_H, o.residuals[i]);
    if (p.has_sigma)
      t += str_printf("%-12.5e %-12.5e %-+10.4f\n", p.sigma, o.computed[i].sigma,
                      o.residuals[k++]);
    else
      t += str_printf("%-12s %-12.5e %-10s\n", "-", o.computed[i].sigma, "-");
  }
  return t;
}

nlohmann::json points_json(const MeasuredData& d, const FitOutcome& o) {
  using nlohmann::json;
  if (d.sweep) return sweep_points_json(d, o);
  json pts = json::array();
  const size_t np = d.points.size();
  size_t k = np;
  for (size_t i = 0; i < np; ++i) {
    const MeasuredPoint& p = d.points[i];
    json q;
    q["T"] = p.T;
    q["R_H_measured"] = p.R_H;
    q["R_H_computed"] = o.computed[i].R_H;
    q["R_H_residual"] = o.residuals[i];
    q["sigma_measured"] = p.has_sigma ? json(p.sigma) : json(nullptr);
    q["sigma_computed"] = o.computed[i].sigma;
    q["sigma_residual"] = p.has_sigma ? json(o.residuals[k++]) : json(nullptr);
    if (d.weighted) {
      q["R_H_stddev"] = p.dR_H;
      q["sigma_stddev"] = p.has_sigma ? json(p.dsigma) : json(nullptr);
    }
    pts.push_back(q);
  }
  return pts;
}

std::string sweep_summary(const MeasuredData& d) {
  double lo = 0, hi = 0;
  for (size_t i = 0; i < d.points.size(); ++i) {
    const double B = d.points[i].field.B;
    if (i == 0 || B < lo) lo = B;
    if (i == 0 || B > hi) hi = B;
  }
  std::string t = str_printf("Points: %zu of a field sweep at %d temperature(s), B from %g to %g "
                             "T (sigma_xy at each B > 0, sigma_xx at each); ",
                             d.points.size(), d.temperature_count, lo, hi);
  if (d.symmetrised_count > 0)
    t += str_printf("%d of them symmetrised from readings at +B and -B (rho_xx even, rho_xy odd "
                    "in B)",
                    d.symmetrised_count);
  else
    t += "none symmetrised (no field was read with both signs)";
  return t;
}

const char* weighting_word(const FitSetup& s) {
  if (s.data.weighted) return "per point";
  if (s.uncertainty > 0) return "uncertainty";
  return "none";
}

std::string weighting_text(const FitSetup& s) {
  std::string t;
  if (s.data.weighted && s.data.sweep)
    t = "each residual divided by its standard deviation from the measured file "
        "(dsigma_xy/sqrt(s^2 + sigma_xy^2) for sigma_xy, dsigma_xx/sigma_xx for sigma_xx)";
  else if (s.data.weighted)
    t = "each residual divided by its standard deviation from the measured file "
        "(dR_H/sqrt(s^2 + R_H^2) for R_H, dsigma/sigma for sigma)";
  else if (s.uncertainty > 0)
    t = str_printf("each residual divided by the relative uncertainty %g of every value",
                   s.uncertainty);
  if (s.weight != 1)
    t += str_printf("%sthe sample's chi2 counts %g times (residuals times sqrt(%g))",
                    t.empty() ? "" : "; ", s.weight, s.weight);
  return t;
}

const char* stop_word(FitStop s) {
  switch (s) {
    case FitStop::converged: return "converged";
    case FitStop::iteration_limit: return "iteration limit";
    case FitStop::no_convergence: return "no convergence";
  }
  return "no convergence";
}

MisfitVerdict fit_misfit(const FitSetup& s, const FitOutcome& o) {
  return misfit_verdict(o.chi2, o.dof, s.data.weighted || s.uncertainty > 0,
                        o.stop == FitStop::converged);
}

std::string chi2_dof_text(double chi2_dof, int dof) {
  // With as many values as varied values the model can pass through every
  // point: chi2 has nothing left to measure the scatter with.
  if (dof <= 0) return str_printf("chi2/dof undefined (dof = %d)", dof);
  return str_printf("chi2/dof = %.6g", chi2_dof);
}

std::string fit_text(const FitSetup& s, const FitOutcome& o, const FitContext& c) {
  const size_t n = s.names.size();
  std::string t = str_printf("hallfit %s: fit of sample %s (%s) to %s\n", kSuiteVersion,
                             c.sample_name.c_str(), c.dir.c_str(), c.measured.c_str());
  if (!c.joint_file.empty()) {
    std::string shared;
    for (const std::string& name : c.joint_shared) shared += (shared.empty() ? "" : ", ") + name;
    t += str_printf("Sample \"%s\" of the joint fit of %s: %s; the errors and correlations are "
                    "those of the whole fit, chi2/dof here counts every value shown against this "
                    "sample alone (../fit.txt gives the joint figures).\n",
                    c.joint_name.c_str(), c.joint_file.c_str(),
                    shared.empty() ? "no value is shared"
                                   : ("the shared values " + shared +
                                      " are fitted to every sample").c_str());
  }
  t += "\n";
  const MisfitVerdict verdict = fit_misfit(s, o);
  if (o.stop == FitStop::converged)
    t += verdict.misfit ? "Result: converged, but " + verdict.text + ".\n" : "Result: converged.\n";
  else
    t += str_printf("Result: NOT CONVERGED (%s): the values below are where the fit stopped, "
                    "not a minimum.\n",
                    stop_word(o.stop));
  t += str_printf("Stop reason: %s\n", o.stop_reason.c_str());
  t += str_printf("Iterations: %d; model runs: %ld, of them %ld stopped (rejected trial points "
                  "and difference points)\n",
                  o.iterations, o.evaluations, o.failed_evaluations);
  if (s.data.sweep)
    t += sweep_summary(s.data) + str_printf("; varied parameters: %zu; degrees of freedom: %d\n",
                                            n, o.dof);
  else
    t += str_printf("Points: %zu (R_H at each, sigma at %d); varied parameters: %zu; degrees of "
                    "freedom: %d\n",
                    s.data.points.size(), s.data.sigma_count, n, o.dof);
  const std::string weighting = weighting_text(s);
  const double rms = std::sqrt(o.chi2 / std::fmax(1, o.residuals.size()));
  // Weighted residuals are in standard deviations, plain ones relative differences.
  const std::string chi2 = chi2_dof_text(o.chi2_dof, o.dof);
  if (weighting.empty())
    t += str_printf("%s (rms residual %.4g, about %.2g %% per value)\n", chi2.c_str(), rms,
                    100 * rms);
  else
    t += str_printf("%s (rms residual %.4g, weighted)\n", chi2.c_str(), rms);
  if (!verdict.misfit) t += verdict.text + "\n";
  if (s.data.sweep)
    t += str_printf("Residuals: asinh(sigma_xy/s) differences with s = %.4g 1/(Ohm cm) (%.0e of "
                    "the largest |sigma_xy|), ln(sigma_xx) differences; loss %s\n",
                    o.hall_scale, kHallFloor, c.loss.c_str());
  else
    t += str_printf("Residuals: asinh(R_H/s) differences with s = %.4g cm^3/C (%.0e of the "
                    "largest |R_H|), ln(sigma) differences; loss %s\n",
                    o.hall_scale, kHallFloor, c.loss.c_str());
  if (!weighting.empty()) t += "Weighting: " + weighting + "\n";
  t += "\n";

  t += o.dof > 0 ? "Parameters (standard errors from the Jacobian, scaled by chi2/dof):\n"
                  : "Parameters (standard errors from the Jacobian, not scaled: chi2/dof is "
                    "undefined):\n";
  t += value_table_header();
  int undetermined = 0;
  for (size_t j = 0; j < n; ++j) {
    undetermined += !o.undetermined[j].empty();
    t += value_row(s.names[j], o.values[j], o.stderrs[j], s.start[j], s.log_scale[j],
                   o.undetermined[j]);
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
  t += steps_text(s.names, o.steps);
  if (s.data.sweep)
    t += weighting.empty() ? "\nPoints (sigma in 1/(Ohm cm); residuals: sigma_xy on the asinh "
                             "scale, sigma_xx as ln):\n"
                           : "\nPoints (sigma in 1/(Ohm cm); residuals: sigma_xy on the asinh "
                             "scale, sigma_xx as ln, weighted as above):\n";
  else
    t += weighting.empty()
             ? "\nPoints (residuals: R_H on the asinh scale, sigma as ln):\n"
             : "\nPoints (residuals: R_H on the asinh scale, sigma as ln, weighted as above):\n";
  t += points_text(s.data, o, "");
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
  // Undefined without degrees of freedom: null, not 0.
  j["chi2_dof"] = o.dof > 0 ? json(o.chi2_dof) : json(nullptr);
  const MisfitVerdict verdict = fit_misfit(s, o);
  j["misfit"] = misfit_json(verdict);
  j["loss"] = c.loss;
  if (!weighting_text(s).empty()) {
    j["weighting"] = weighting_word(s);
    j["uncertainty"] = s.uncertainty;
    j["weight"] = s.weight;
  }
  if (!c.joint_file.empty())
    j["joint"] = {
        {"samples_file", c.joint_file}, {"name", c.joint_name}, {"shared", c.joint_shared}};
  if (s.data.sweep) {
    j["residuals_definition"] = {{"sigma_xy", "asinh(sxy_calc/s) - asinh(sxy_meas/s)"},
                                 {"s", o.hall_scale},
                                 {"sigma_xx", "ln(sxx_calc) - ln(sxx_meas)"}};
    j["sweep"] = {{"temperatures", s.data.temperature_count},
                  {"points", s.data.points.size()},
                  {"symmetrised_points", s.data.symmetrised_count}};
  } else {
    j["residuals_definition"] = {{"R_H", "asinh(R_calc/s) - asinh(R_meas/s)"},
                                 {"s", o.hall_scale},
                                 {"sigma", "ln(sigma_calc) - ln(sigma_meas)"}};
  }
  json params = json::object();
  json order = json::array();
  json undetermined = json::array();
  for (size_t k = 0; k < n; ++k) {
    params[s.names[k]] = value_json(o.values[k], o.stderrs[k], s.start[k], s.lo[k], s.hi[k],
                                    s.log_scale[k], o.undetermined[k]);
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
    for (size_t b = 0; b < n; ++b) row.push_back(json_number(o.correlation[a][b]));
    corr.push_back(row);
  }
  j["correlation"] = corr;
  j["difference_steps"] = steps_json(s.names, o.steps);
  j["points"] = points_json(s.data, o);
  return j.dump(2) + "\n";
}
