#include "mobspec/options.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <CLI/CLI.hpp>

#include "common/version.h"
#include "mobspec/tensor.h"

namespace {

bool number(const std::string& w, double& v) {
  char* end = nullptr;
  v = std::strtod(w.c_str(), &end);
  return !w.empty() && *end == '\0' && std::isfinite(v);
}

}  // namespace

bool parse_sweep_fields(const std::string& text, std::vector<double>& fields, std::string* why) {
  auto fail = [&]() {
    if (why)
      *why = "--fields \"" + text +
             "\": give the fields in T, comma-separated and increasing (0.01,0.1,1), or "
             "LO:HI:N for N log-spaced fields from LO to HI (0.01:9:30); every field above "
             "zero, at most 1000";
    return false;
  };
  std::vector<double> f;
  const size_t c1 = text.find(':');
  if (c1 != std::string::npos) {
    const size_t c2 = text.find(':', c1 + 1);
    if (c2 == std::string::npos) return fail();
    double lo, hi, n;
    if (!number(text.substr(0, c1), lo) || !number(text.substr(c1 + 1, c2 - c1 - 1), hi) ||
        !number(text.substr(c2 + 1), n))
      return fail();
    if (!(lo > 0 && hi > lo && n >= 2 && n <= 1000 && n == std::floor(n))) return fail();
    f = log_fields(lo, hi, static_cast<int>(n));
  } else {
    size_t pos = 0;
    while (pos <= text.size()) {
      size_t comma = text.find(',', pos);
      if (comma == std::string::npos) comma = text.size();
      double v;
      if (!number(text.substr(pos, comma - pos), v) || !(v > 0)) return fail();
      if (!f.empty() && !(v > f.back())) return fail();
      f.push_back(v);
      pos = comma + 1;
    }
    if (f.empty() || f.size() > 1000) return fail();
  }
  fields = f;
  return true;
}

int parse_mobspec_options(int argc, const char* const* argv, MobspecOptions& opt) {
  CLI::App app{
      "mobspec: the mobility spectrum of a magnetic-field sweep at one temperature: the "
      "Beck-Anderson envelope, a regularised spectrum of electrons and holes, and a "
      "multi-carrier fit seeded from its peaks.\n"
      "MEASURED holds readings at several fields (the measured-file format with a columns "
      "line, \"# columns: T;B;rho_xx;rho_xy\" or \"# columns: T;B;R_H;sigma\", optional "
      "d<name> standard deviations; +B and -B readings are symmetrised).\n"
      "--model RUN_DIR runs the model of a run directory at T: with --fields its sweep is "
      "analysed; with MEASURED and --model-spectrum the model's bands are drawn over the "
      "measured spectrum.\n"
      "Writes DIR/spectrum.csv, DIR/tensor.csv and DIR/mobspec.txt "
      "(pictures: scripts/plot-mobspec.sh DIR).\n"
      "Exit codes: 0 written; 1 bad command line or input (nothing written) or an output that "
      "cannot be written; 3 written, but the multi-carrier fit did not converge.",
      "mobspec"};
  app.set_version_flag("--version", std::string("mobspec ") + kSuiteVersion);
  app.add_option("MEASURED", opt.measured, "measured file with a field sweep");
  app.add_option("--T", opt.T, "temperature (K) of the sweep; needed when the file holds several")
      ->check(CLI::Range(1e-6, 1000.0));
  app.add_option("--out", opt.out, "output directory (default MEASURED_mobspec, or RUN_DIR/mobspec)");
  app.add_option("--noise", opt.noise,
                 "relative noise of the readings rho_xx and rho_xy (0.001 for 0.1 %), used "
                 "where the file gives no standard deviations")
      ->check(CLI::Range(1e-9, 0.5));
  app.add_option("--grid", opt.grid,
                 "mobility grid MIN:MAX:N (cm^2/(V s)); default from the fields: 100/B_max "
                 "to 3e4/B_min (B in T), 16 points a decade");
  app.add_option("--method", opt.method,
                 "spectrum method: tikhonov (non-negative least squares with smoothing)")
      ->check(CLI::IsMember({"tikhonov"}));
  app.add_option("--rule", opt.rule,
                 "smoothing strength: discrepancy (chi^2 = number of data; needs standard "
                 "deviations or --noise) or lcurve")
      ->check(CLI::IsMember({"discrepancy", "lcurve"}));
  app.add_option("--model", opt.model_dir, "run directory (ZONFINP.txt, relspesial.txt) of a model");
  app.add_option("--fields", opt.fields,
                 "fields of the model's sweep: a comma-separated list or LO:HI:N log-spaced");
  app.add_flag("--model-spectrum", opt.model_spectrum,
               "draw the model's per-band spectrum at T over the spectrum");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return kExitDone;
  } catch (const CLI::CallForVersion& e) {
    std::printf("%s\n", e.what());
    return kExitDone;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "mobspec: %s\nRun mobspec --help for the usage.\n", e.what());
    return kExitInput;
  }
  opt.T_given = app.count("--T") > 0;
  auto usage = [](const char* text) {
    std::fprintf(stderr, "mobspec: %s\nRun mobspec --help for the usage.\n", text);
    return kExitInput;
  };
  if (opt.measured.empty() && opt.model_dir.empty())
    return usage("give a measured file (mobspec MEASURED --T 77) or a model (mobspec --model "
                 "RUN_DIR --T 77 --fields 0.01:9:30)");
  if (opt.measured.empty()) {
    if (opt.fields.empty() || !opt.T_given)
      return usage("a model's sweep needs --T and --fields");
  } else if (!opt.fields.empty()) {
    return usage("--fields makes a model's sweep: give MEASURED or --fields, not both");
  }
  if (opt.model_spectrum && opt.model_dir.empty())
    return usage("--model-spectrum draws a model: name its run directory with --model");
  if (!opt.measured.empty() && !opt.model_dir.empty() && !opt.model_spectrum)
    return usage("with MEASURED, --model draws the model's spectrum: add --model-spectrum");
  return -1;
}
