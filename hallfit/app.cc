#include "hallfit/app.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "common/drive.h"
#include "common/number_text.h"
#include "common/text.h"
#include "hallfit/apply_values.h"
#include "hallfit/interrupt.h"
#include "hallfit/measured.h"
#include "hallfit/output_dir.h"
#include "hallfit/parallel.h"
#include "hallfit/report.h"
#include "kostamu/settings_file.h"
#include "solver/composition.h"
#include "solver/input_domain.h"
#include "zonfer/inputfiles.h"

namespace fs = std::filesystem;

namespace {

bool parse_bound(const std::string& text, std::string& name, double& lo, double& hi) {
  const size_t eq = text.find('='), colon = text.find(':', eq == std::string::npos ? 0 : eq);
  if (eq == std::string::npos || colon == std::string::npos) return false;
  name = text.substr(0, eq);
  const std::string a = text.substr(eq + 1, colon - eq - 1), b = text.substr(colon + 1);
  char* end = nullptr;
  lo = std::strtod(a.c_str(), &end);
  if (a.empty() || *end) return false;
  hi = std::strtod(b.c_str(), &end);
  if (b.empty() || *end) return false;
  return std::isfinite(lo) && std::isfinite(hi);
}

}  // namespace

void set_unsmeared(SampleParams& sample) {
  sample.gDEF_gk_limit = kSmearingOff;
  sample.gDEF_zw_limit = kSmearingOff;
}

std::vector<std::string> fitted_run_names() {
  return {"ZONFINP.txt", "ZULTEMPR.txt", "relspesial.txt", std::string(kSolverName) + ".txt",
          std::string(kSolverName) + "_ALL.txt", std::string(kKineticsName) + ".txt",
          "rzulplot0.txt", "Muhxxxx1_2.txt", kFitTextName, kFitJsonName};
}

bool read_run_directory(const std::string& dir, RunInputs& in, std::string* why) {
  const std::string zonfinp = dir + "/ZONFINP.txt", settings = dir + "/relspesial.txt";
  if (!regular_file_readable(zonfinp)) {
    *why = "the starting sample " + zonfinp +
           " is missing or unreadable: DIR must be a run directory with ZONFINP.txt (quorin "
           "writes it)";
    return false;
  }
  if (!regular_file_readable(settings)) {
    *why = "the kinetic settings " + settings +
           " are missing or unreadable: run kostamu once in DIR, or copy a relspesial.txt there";
    return false;
  }
  std::string r;
  const InputStatus st = read_sample_file(zonfinp, in.sample, &r);
  if (st != InputStatus::ok) {
    *why = st == InputStatus::bad_pri     ? zonfinp + ": pri must lie strictly between 0 and 1"
           : st == InputStatus::bad_eDp10 ? zonfinp + ": eDp10 must be negative"
                                          : r;
    return false;
  }
  if (!check_sample_domain(in.sample, &r)) {
    *why = zonfinp + ": " + r + ": correct the sample file";
    return false;
  }
  if (!read_settings_file(settings, 'C', in.settings, &r)) {
    *why = settings + ": " + r + ": correct the settings file";
    return false;
  }
  return true;
}

void add_fit_value(const FitParameter& p, double start, FitSetup& setup) {
  double lo = 0, hi = 0;
  default_fit_bounds(p, lo, hi);
  setup.names.push_back(p.name);
  setup.log_scale.push_back(p.log_scale);
  setup.start.push_back(start);
  setup.lo.push_back(lo);
  setup.hi.push_back(hi);
  setup.resolution.push_back(p.resolution);
  setup.resolution_relative.push_back(p.resolution_relative);
}

bool build_parameters(const HallfitOptions& opt, const RunInputs& start,
                      std::vector<const FitParameter*>& params, FitSetup& setup,
                      std::string* why) {
  params.clear();
  for (const std::string& name : opt.vary) {
    const FitParameter* p = find_fit_parameter(name);
    if (!p) {
      *why = "unknown parameter \"" + quoted_token(name) + "\" in --vary; the parameters are: " +
             fit_parameter_names();
      return false;
    }
    for (const FitParameter* q : params)
      if (q == p) {
        *why = "parameter " + name + " is named twice in --vary";
        return false;
      }
    params.push_back(p);
  }
  setup.names.clear(), setup.log_scale.clear(), setup.start.clear();
  setup.lo.clear(), setup.hi.clear(), setup.resolution.clear(), setup.resolution_relative.clear();
  for (const FitParameter* p : params)
    add_fit_value(*p, parameter_value(*p, start.sample, start.settings), setup);
  std::vector<const FitParameter*> bounded;
  for (const std::string& b : opt.bounds) {
    std::string name;
    double lo = 0, hi = 0;
    if (!parse_bound(b, name, lo, hi)) {
      *why = "--bounds \"" + quoted_token(b) + "\" is no name=lo:hi (for example Ds=1e13:1e18)";
      return false;
    }
    const FitParameter* p = find_fit_parameter(name);
    if (!p) {
      *why = "unknown parameter \"" + quoted_token(name) + "\" in --bounds; the parameters are: " +
             fit_parameter_names();
      return false;
    }
    size_t j = 0;
    while (j < params.size() && params[j] != p) ++j;
    if (std::find(bounded.begin(), bounded.end(), p) != bounded.end()) {
      *why = "parameter " + name + " is named twice in --bounds: give one range";
      return false;
    }
    bounded.push_back(p);
    if (j == params.size()) {
      *why = "--bounds names " + name + ", which is not varied: add it to --vary or drop the bound";
      return false;
    }
    if (!(lo < hi)) {
      *why = str_printf("--bounds %s: the lower bound %s is not below the upper bound %s",
                        name.c_str(), exact_number_text(lo).c_str(), exact_number_text(hi).c_str());
      return false;
    }
    if (!in_accepted_range(*p, lo) || !in_accepted_range(*p, hi)) {
      *why = str_printf("--bounds %s=%s:%s lies outside the accepted range %s of %s: narrow it",
                        name.c_str(), exact_number_text(lo).c_str(), exact_number_text(hi).c_str(),
                        range_text(*p).c_str(), name.c_str());
      return false;
    }
    if (p->log_scale && lo <= 0) {
      *why = str_printf("--bounds %s: %s is fitted on a log scale, its lower bound must be above 0",
                        name.c_str(), name.c_str());
      return false;
    }
    setup.lo[j] = lo, setup.hi[j] = hi;
  }
  for (size_t j = 0; j < params.size(); ++j) {
    const double v = setup.start[j];
    if (params[j]->log_scale && !(v > 0)) {
      *why = str_printf(
          "%s = %s in the sample: %s is fitted on a log scale and needs a positive "
          "start value; set one in ZONFINP.txt",
          setup.names[j].c_str(), exact_number_text(v).c_str(), setup.names[j].c_str());
      return false;
    }
    if (!(v >= setup.lo[j] && v <= setup.hi[j])) {
      *why = str_printf(
          "the start value %s = %s lies outside the search range [%s, %s]: widen "
          "--bounds or change the start value",
          setup.names[j].c_str(), exact_number_text(v).c_str(),
          exact_number_text(setup.lo[j]).c_str(), exact_number_text(setup.hi[j]).c_str());
      return false;
    }
  }
  return true;
}

int run_hallfit(const HallfitOptions& opt) {
  std::string why;
  RunInputs start;
  MeasuredData data;
  std::vector<const FitParameter*> params;
  FitSetup setup;
  auto bad = [](const std::string& text) {
    std::fprintf(stderr, "hallfit: %s\n", text.c_str());
    return kExitBadInput;
  };
  // Every input is checked before anything is written.
  // Unknown names are reported first, whatever else is wrong.
  for (const std::string& n : opt.vary)
    if (!find_fit_parameter(n))
      return bad("unknown parameter \"" + quoted_token(n) + "\" in --vary; the parameters are: " +
                 fit_parameter_names());
  if (!read_measured(opt.measured, data, &why)) return bad(why);
  if (!read_run_directory(opt.dir, start, &why)) return bad(why);
  if (opt.unsmeared) set_unsmeared(start.sample);
  if (opt.uncertainty > 0 && data.weighted)
    return bad(opt.measured + " gives standard deviations per point already: drop --uncertainty, "
               "or the columns dR_H and dsigma");
  if (!build_parameters(opt, start, params, setup, &why)) return bad(why);
  if (data.points.size() < params.size())
    return bad(str_printf("%s holds %zu points for %zu varied parameters: a fit needs at least "
                          "as many points as parameters; vary fewer",
                          opt.measured.c_str(), data.points.size(), params.size()));
  set_measured_points(data, start);
  setup.data = data;
  setup.loss = opt.loss;
  setup.uncertainty = opt.uncertainty;
  setup.threads = opt.threads > 0 ? opt.threads : available_cores();
  setup.max_iterations = opt.max_iterations;

  // FITDIR is checked and its partial directory made before the first model run.
  FitOutput output;
  if (!prepare_output(opt.out.empty() ? opt.dir + "/fit" : opt.out, {opt.dir, opt.measured},
                      fitted_run_names(), output, &why))
    return bad(why);
  arm_interrupt(output.built);
  auto cleanup = [&] {
    discard_output(output);
    disarm_interrupt();
  };

  const CompositionLaw law = composition_law(start.sample);
  const std::string note = composition_law_note(law, start.sample);
  if (!note.empty() && std::find(opt.vary.begin(), opt.vary.end(), "xc") != opt.vary.end())
    std::printf("hallfit: %s\n", note.c_str());

  FitModel model;
  // The road keeps no state: every call works on its own records.
  model.evaluate = [&](const std::vector<double>& values, int threads,
                       std::vector<ComputedPoint>& out, std::string* w) {
    RunInputs in = start;
    apply_values(params, values, law, in);
    return road_points(in, threads, out, w);
  };
  model.representable = [&](const std::vector<double>& values) {
    std::vector<double> r(values.size());
    for (size_t j = 0; j < values.size(); ++j) r[j] = file_representation(*params[j], values[j]);
    return r;
  };

  std::printf("hallfit: fitting %zu parameter(s) to %zu points of %s on %d thread(s)\n",
              params.size(), data.points.size(), opt.measured.c_str(), setup.threads);
  std::fflush(stdout);
  const auto t0 = std::chrono::steady_clock::now();
  FitOutcome out;
  if (!run_fit(setup, model, stdout, out, &why)) {
    cleanup();
    return bad(why + "; choose start values in ZONFINP.txt and relspesial.txt for which zonfer "
               "and kostamu --accurate run");
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  defer_interrupt();
  const std::string built = output.built;
  RunInputs fitted = start;
  apply_values(params, out.values, law, fitted);
  if (!write_fitted_run(fitted, setup.threads, built, &why)) {
    cleanup();
    std::fprintf(stderr, "hallfit: the fitted run cannot be written: %s\n", why.c_str());
    return kExitBadInput;
  }
  FitContext ctx;
  ctx.sample_name = start.sample.Sample;
  ctx.dir = opt.dir;
  ctx.measured = opt.measured;
  ctx.loss = opt.loss_word;
  const std::string text = fit_text(setup, out, ctx);
  if (!write_whole(built + "/" + kFitTextName, text) ||
      !write_whole(built + "/" + kFitJsonName, fit_json(setup, out, ctx))) {
    cleanup();
    std::fprintf(stderr, "hallfit: cannot write the fit reports in %s\n", built.c_str());
    return kExitBadInput;
  }
  if (const int sig = pending_interrupt()) {
    cleanup();
    return end_interrupted(sig);
  }
  std::string left;
  if (!commit_output(output, &why, &left)) {
    cleanup();
    std::fprintf(stderr, "hallfit: %s\n", why.c_str());
    return kExitBadInput;
  }
  disarm_interrupt();
  std::printf("\n%s\nWall time %.2f s on %d thread(s). The fitted run is in %s\n", text.c_str(),
              wall, setup.threads, output.target.c_str());
  if (!left.empty()) std::printf("hallfit: %s\n", left.c_str());
  if (out.stop != FitStop::converged) return kExitNotConverged;
  const MisfitVerdict verdict = fit_misfit(setup, out);
  if (!verdict.misfit) return kExitConverged;
  std::printf("hallfit: %s\n", verdict.text.c_str());
  return kExitMisfit;
}
