#include "kinetics/per_temperature.h"

#include <cstdio>
#include <cstdlib>

#include "common/console.h"
#include "common/dialog.h"
#include "common/drive.h"
#include "common/messages.h"
#include "common/stop.h"
#include "kinetics/band_integrals.h"
#include "kinetics/finite_check.h"
#include "kinetics/hall.h"
#include "kinetics/ib_pairs.h"
#include "kinetics/kin_messages_bands.h"
#include "kinetics/result_files.h"
#include "kinetics/tau_messages.h"

void open_mobility_table(const KinRun& run, KinOutputs& out) {
  if (run.s.mh_graph != 1) return;
  const std::string path = drive_path(run.s.drive, kMobilityTableName);
  if (!out_open_replace(out.muh, path)) {
    const char letter[2] = {run.s.drive, '\0'};
    stop_printf(1, kAccessDeniedFormat, path.c_str(), letter);
  }
  write_mobility_header(out.muh, run);
  flush_or_exit(out.muh, run.s.drive);
}

bool kinetics_at_temperature(const KinRun& run, KinConstants& k, KinResults& res, bool echo) {
  res = KinResults{};
  LowTNote note;
  band_integrals_c(run, k, res, &note);
  // The electron band's own line, before anything a later band may print or stop on.
  if (note.seen && echo)
    con_printf(kTooLowTFormat, note.x, note.R1, note.k12, note.att, note.rep, note.tau);
  ib_pairs(run, k, res);
  band_integrals_hh(run, k, res);
  band_integrals_lh(run, k, res);

  const bool conducts = hall_combine(run, k, res);
  set_drift_values(k, res);
  // A row is written only when every value in it is a number; the rows of the
  // earlier temperatures are on the disk already.
  double bad = 0.0;
  if (const char* name = first_non_finite(res, &bad)) {
    stop_printf(1, kKinNotFiniteFormat, k.T, name, bad);
  }
  return conducts;
}

void process_temperature(const KinRun& run, KinConstants& k, KinResults& res, KinOutputs& out,
                         KinStore& store) {
  const bool conducts = kinetics_at_temperature(run, k, res, true);
  if (conducts && run.s.mh_graph == 1 && out.muh.f) {
    write_mobility_row(out.muh, k.T, res);
    flush_or_exit(out.muh, run.s.drive);
  }
  write_results_row(out.results, k.T, res);
  flush_or_exit(out.results, run.s.drive);

  store.rows.push_back(make_store_row(k, res));

  if (run.quiet) return;
  con_printf(kHallConsoleFormat, res.R_H * 1e6, res.nhall, res.mob_Hall * 1e4, res.sigmB / 100.0,
             res.ro0);
  const AllDataBlock& b = k.b;
  con_printf(kScatterersConsoleFormat, b.pdo, k.pdp1, b.pdd11 + b.pdd12, k.nd2, k.ph, b.nao,
             k.nap1, b.nad11 + b.nad12, k.na2);
}

void write_rzulplot(const KinRun& run, const KinStore& store) {
  const std::string path = drive_path(run.s.drive, kRzulplotName);
  switch (write_rzulplot_file(path, run, store)) {
    case WholeFile::ok:
      return;
    case WholeFile::not_written: {
      const char letter[2] = {run.s.drive, '\0'};
      stop_printf(1, kNotWrittenFormat, path.c_str(), letter);
    }
    case WholeFile::cannot_create:
      stop_run(kRzulplotExitCode,
               std::string(kRzulplotErrorText1) + kRzulplotErrorText2 + kRzulplotErrorText3, true);
  }
}
