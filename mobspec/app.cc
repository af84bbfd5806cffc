#include "mobspec/app.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "common/text.h"
#include "hallfit/output_dir.h"
#include "mobspec/analysis.h"
#include "mobspec/grid.h"
#include "mobspec/report.h"
#include "mobspec/sources.h"

namespace fs = std::filesystem;

namespace {

// mobspec's own list of what it wrote into its output directory: a fit's
// directory is no spectrum's, and a rerun replaces only these files.
constexpr OutputList kMobspecList{
    ".mobspec-files",
    "# mobspec: the files of this spectrum, replaced by the next run into this directory; "
    "every other file here is kept",
    "mobspec"};

int bad(const std::string& why) {
  std::fprintf(stderr, "mobspec: %s\n", why.c_str());
  return kExitInput;
}

std::string default_out(const MobspecOptions& opt) {
  if (opt.measured.empty()) return opt.model_dir + "/mobspec";
  fs::path p(opt.measured);
  p.replace_extension();
  return p.string() + "_mobspec";
}

}  // namespace

int run_mobspec(const MobspecOptions& opt) {
  std::string why;
  AnalysisOptions ao;
  if (!opt.grid.empty() && !parse_grid(opt.grid, ao.grid, &why)) return bad(why);
  ao.rule = opt.rule == "lcurve" ? StrengthRule::lcurve : StrengthRule::discrepancy;
  TensorSweep sweep;
  std::vector<std::string> notes;
  std::vector<ModelBand> bands;
  std::string source;
  if (!opt.measured.empty()) {
    if (!load_measured_sweep(opt.measured, opt.T, opt.T_given, sweep, &notes, &why))
      return bad(why);
    source = opt.measured;
  } else {
    std::vector<double> fields;
    if (!parse_sweep_fields(opt.fields, fields, &why)) return bad(why);
    if (!run_model(opt.model_dir, opt.T, fields, {}, sweep, bands, &why)) return bad(why);
    source = "the model of " + opt.model_dir;
  }
  // A model's sweep has no noise: without --noise it is weighted by 1/|sigma|
  // and smoothed by the L-curve. (The model's tensor is a positive mixture of
  // Drude carriers only to a few 1e-3 of sigma, so no stated noise below that
  // could be met.)
  if (!sweep.has_deviations()) {
    const double rel = opt.noise;
    if (rel > 0) {
      set_relative_noise(sweep, rel);
      notes.push_back(str_printf("standard deviations from a relative noise of %g of the "
                                 "readings rho_xx and rho_xy",
                                 rel));
    }
  }
  if (!check_sweep(sweep, &why)) return bad(source + ": " + why);
  if (ao.grid.empty()) ao.grid = default_grid(sweep.B_min(), sweep.B_max());
  if (opt.model_spectrum) {
    TensorSweep unused;
    if (!run_model(opt.model_dir, sweep.T, {}, ao.grid, unused, bands, &why)) return bad(why);
  }
  Analysis a = analyse_sweep(sweep, ao);
  a.model = bands;
  for (auto it = notes.rbegin(); it != notes.rend(); ++it) a.warnings.insert(a.warnings.begin(), *it);
  if (!analysis_finite(a))
    return bad(source + ": the analysis gave a number that is not finite; nothing written");

  // The output directory: only what mobspec wrote there before is replaced
  // (its list file names it); plots and notes beside it are carried over.
  const std::string given = opt.out.empty() ? default_out(opt) : opt.out;
  std::vector<std::string> inputs;
  if (!opt.measured.empty()) inputs.push_back(opt.measured);
  if (!opt.model_dir.empty()) inputs.push_back(opt.model_dir);
  FitOutput out;
  if (!prepare_output(given, inputs, {"spectrum.csv", "tensor.csv", "mobspec.txt"}, out, &why,
                      kMobspecList))
    return bad(why);
  const std::string& target = out.target;
  const std::string summary = summary_text(a, source);
  std::string note;
  if (!write_whole(out.built + "/spectrum.csv", spectrum_csv(a)) ||
      !write_whole(out.built + "/tensor.csv", tensor_csv(a)) ||
      !write_whole(out.built + "/mobspec.txt", summary) || !commit_output(out, &why, &note)) {
    discard_output(out);
    return bad("cannot write " + target + (why.empty() ? "" : ": " + why));
  }
  if (!note.empty()) std::fprintf(stderr, "mobspec: %s\n", note.c_str());
  std::fputs(summary.c_str(), stdout);
  std::printf("\nwritten: %s (spectrum.csv, tensor.csv, mobspec.txt)\n", target.c_str());
  return a.fit.converged ? kExitDone : kExitNotConverged;
}
