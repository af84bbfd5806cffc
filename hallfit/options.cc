#include "hallfit/options.h"

#include <cstdio>
#include <string>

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
  app.add_option("--uncertainty", opt.uncertainty,
                 "relative standard deviation of every measured value (0.02 for 2 %), for a "
                 "file without its own: the residuals are weighted by it and the fit judged "
                 "against it")
      ->check(CLI::Range(1e-9, 1.0));
  app.add_flag("--unsmeared", opt.unsmeared,
               "fit the sample without band-edge smearing: both smearing limits of ZONFINP.txt "
               "are set to 1e10 (gDEF_gk_limit, gDEF_zw_limit), in the fit and in the fitted "
               "files")
      ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
  app.add_option("--threads", opt.threads, "threads for the model runs (default: every core)")
      ->check(CLI::Range(1, 1024));
  app.add_option("--loss", opt.loss_word, "robust loss for outlier points: none, cauchy, huber")
      ->check(CLI::IsMember({"none", "cauchy", "huber"}));
  app.add_option("--max-iterations", opt.max_iterations, "iteration limit (default 100)")
      ->check(CLI::Range(1, 100000));
  app.add_flag("--list-parameters", opt.list_parameters,
               "print every parameter a fit may vary, with its unit, range and scale")
      ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
  // Every other option takes one value and CLI11 refuses a second one
  // (MultiOptionPolicy::Throw); --vary and --bounds gather their lists, whose
  // names are checked for repeats with the names.
  app.footer(kExitCodesText);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion& e) {
    std::printf("%s\n", e.what());
    return 0;
  } catch (const CLI::ParseError& e) {
    // An option of one value given twice: which one counts would be a guess.
    const std::string what = e.what();
    if (what.find("At Most") == std::string::npos) {
      std::fprintf(stderr, "hallfit: %s\nRun hallfit --help for the usage.\n", e.what());
      return 1;
    }
    std::fprintf(stderr, "hallfit: %s is given more than once: give it once\nRun hallfit --help "
                 "for the usage.\n", what.substr(0, what.find(':')).c_str());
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
    if (!opt.dir.empty() || !opt.measured.empty() || !opt.vary.empty() || !opt.bounds.empty() ||
        opt.uncertainty > 0) {
      std::fprintf(stderr,
                   "hallfit: --samples takes the run directories, measured files, varied values, "
                   "bounds and uncertainties from its file: drop DIR, MEASURED, --vary, --bounds "
                   "and --uncertainty\n"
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
