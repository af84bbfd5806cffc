// mctexport: the results of a run directory as CSV tables and a JSON file of
// the run's parameters, for pandas, Origin, gnuplot and spreadsheets. The
// legacy files are only read.
#include <cstdio>
#include <exception>
#include <string>

#include <CLI/CLI.hpp>

#include "common/version.h"
#include "mctexport/run_export.h"

namespace {

int run(int argc, char** argv) {
  CLI::App app{
      "mctexport: writes the results of a run directory as UTF-8 CSV files (one table per\n"
      "file, a header row of names with units) and run_parameters.json.\n"
      "Reads <name>_ALL.txt, rzulplot0.txt, relspesial.txt, the results files of zonfer,\n"
      "tabprint, kostamu, taucalc and xsecfit, and a fit directory's fit.json (hallfit);\n"
      "writes <file>.csv beside them (or into --out), all files or none.\n"
      "Exit codes: 0 written; 1 a file is unreadable (also a directory or a pipe in place\n"
      "of a file) or damaged, nothing to export, or an output cannot be written; 2 wrong\n"
      "usage (an option given twice included).",
      "mctexport"};
  std::string dir;
  std::string out;
  bool quiet = false;
  app.add_option("DIR", dir, "run directory (a drive of the suite)")->required();
  app.add_option("-o,--out", out, "directory for the CSV and JSON files (default: DIR)")
      ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
  app.add_flag("-q,--quiet", quiet, "print nothing but errors")
      ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
  app.set_version_flag("--version", std::string("mctexport ") + kSuiteVersion);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }
  if (out.empty()) out = dir;
  ExportPlan plan;
  std::string why;
  if (!plan_export(dir, plan, &why) || !write_export(out, plan, &why)) {
    std::fprintf(stderr, "mctexport: %s\n", why.c_str());
    return 1;
  }
  if (!quiet) {
    for (const std::string& n : plan.notes) std::printf("note: %s\n", n.c_str());
    for (const CsvTable& t : plan.tables)
      std::printf("%s <- %s (%zu rows)\n", t.file.c_str(), t.source.c_str(), t.rows.size());
    std::printf("%s\n", kParametersFile);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // No exception leaves the program: whatever a library throws ends the run
  // with its text and exit 1, and the set of outputs is then not written.
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mctexport: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "mctexport: an unexpected error\n");
  }
  return 1;
}
