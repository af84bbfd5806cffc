#include "hallfit/options.h"

#include <cstdio>

#include <CLI/CLI.hpp>

#include "common/version.h"
#include "hallfit/parameters.h"

int parse_options(int argc, const char* const* argv, HallfitOptions& opt) {
  CLI::App app{
      "hallfit: fits parameters of a sample and of its kinetic settings to measured Hall "
      "coefficients and conductivities.\n"
      "DIR holds the starting sample ZONFINP.txt and the kinetic settings relspesial.txt;\n"
      "MEASURED holds one point per line, \"T;R_H\", \"T;R_H;sigma\" or \"T;R_H;sigma;dR_H;dsigma\"\n"
      "(K, cm^3/C, 1/(Ohm cm); dR_H, dsigma standard deviations), or a field sweep under a\n"
      "line \"# columns: T;B;rho_xx;rho_xy\" (K, T, Ohm cm) or \"# columns: T;B;R_H;sigma\",\n"
      "readings at +B and -B symmetrised, fitted on sigma_xx and sigma_xy.\n"
      "--samples FILE.toml fits many samples at once, sharing the values named in the file.",
      "hallfit"};
  app.set_version_flag("--version", std::string("hallfit ") + kSuiteVersion);
  app.add_option("DIR", opt.dir, "run directory with ZONFINP.txt and relspesial.txt");
  app.add_option("MEASURED", opt.measured, "file of measured points");
  app.add_option("--vary", opt.vary, "parameters to fit, comma-separated (see --list-parameters)")
      ->delimiter(',');
  app.add_option("--bounds", opt.bounds,
                 "narrower search ranges, name=lo:hi, comma-separated or repeated")
      ->delimiter(',');
  app.add_option("--samples", opt.samples,
                 "samples file of a joint fit (TOML): shared values and, per sample, its run "
                 "directory, measured file and own values");
  app.add_option("--out", opt.out,
                 "directory of the fitted run (default DIR/fit; with --samples FILE.toml, "
                 "FILE_fit)");
  app.add_option("--threads", opt.threads, "threads for the model runs (default: every core)")
      ->check(CLI::Range(1, 1024));
  app.add_option("--loss", opt.loss_word, "robust loss for outlier points: none, cauchy, huber")
      ->check(CLI::IsMember({"none", "cauchy", "huber"}));
  app.add_option("--max-iterations", opt.max_iterations, "iteration limit (default 100)")
      ->check(CLI::Range(1, 100000));
  app.add_flag("--list-parameters", opt.list_parameters,
               "print every parameter a fit may vary, with its unit, range and scale");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion& e) {
    std::printf("%s\n", e.what());
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "hallfit: %s\nRun hallfit --help for the usage.\n", e.what());
    return 1;
  }
  if (opt.list_parameters) {
    std::fputs(parameter_table_text().c_str(), stdout);
    return 0;
  }
  opt.loss = opt.loss_word == "cauchy" ? LossKind::cauchy
             : opt.loss_word == "huber" ? LossKind::huber
                                        : LossKind::none;
  if (!opt.samples.empty()) {
    if (!opt.dir.empty() || !opt.measured.empty() || !opt.vary.empty() || !opt.bounds.empty()) {
      std::fprintf(stderr,
                   "hallfit: --samples takes the run directories, measured files, varied values "
                   "and bounds from its file: drop DIR, MEASURED, --vary and --bounds\n"
                   "Run hallfit --help for the usage.\n");
      return 1;
    }
    return -1;
  }
  if (opt.dir.empty() || opt.measured.empty()) {
    std::fprintf(stderr,
                 "hallfit: give the run directory and the measured file: hallfit DIR MEASURED "
                 "--vary Ds,As\nRun hallfit --help for the usage.\n");
    return 1;
  }
  if (opt.vary.empty()) {
    std::fprintf(stderr,
                 "hallfit: name the parameters to fit with --vary, for example --vary Ds,As "
                 "(hallfit --list-parameters lists them)\n");
    return 1;
  }
  return -1;
}
