#include "zonfer/startup.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

#include "common/alldata.h"
#include "common/console.h"
#include "common/dialog.h"
#include "common/drive.h"
#include "common/stop.h"
#include "solver/header_values.h"
#include "solver/input_domain.h"
#include "solver/results.h"
#include "zonfer/inputfiles.h"

int temperature_check_code(TemperatureCheck c) {
  switch (c) {
    case TemperatureCheck::ok:
      return 0;
    case TemperatureCheck::not_below_first:
      return 55;
    case TemperatureCheck::not_below_previous:
      return 56;
    case TemperatureCheck::out_of_range:
      break;
  }
  return 1;
}

void load_input(RunContext& run, SampleParams& p, TempArray& t) {
  std::string why;
  const InputStatus status = read_input_files(run.zonfinp_path, run.zultempr_path, p, t, &why);
  switch (status) {
    case InputStatus::ok: {
      // The whole array and every value are judged before any output is
      // opened, so that a run bound to fail leaves earlier results whole.
      int bad = 0;
      const TemperatureCheck tc = check_temperatures(t, &bad);
      if (tc != TemperatureCheck::ok) {
        stop_run(temperature_check_code(tc), temperature_check_text(t, tc, bad));
      }
      if (!check_sample_domain(p, &why)) {
        stop_printf(1, kOutOfDomainFormat, run.zonfinp_path.c_str(), why.c_str());
      }
      return;
    }
    case InputStatus::bad_pri:
      stop_run(7, kBadPriMessage, true);
    case InputStatus::bad_eDp10:
      stop_run(6, kBadEDp10Message, true);
    case InputStatus::unreadable:
      break;
  }
  stop_printf(1, kSolverInputUnreadableFormat, why.c_str());
}

namespace {

[[noreturn]] void access_denied(const std::string& path, char drive) {
  const char letter[2] = {drive, '\0'};
  stop_printf(1, kAccessDeniedFormat, path.c_str(), letter);
}


// The file at path could not be written: what holds the name refuses writing,
// or, with nothing there yet, the drive's directory refuses a new file.
bool cannot_write(const std::string& path, char drive) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return !file_writable(path);
  return access(drive_dir(drive).c_str(), W_OK | X_OK) != 0;
}

}  // namespace

void open_output_files(RunContext& run) {
  // Opening the results file empties it. When the all-data file cannot be
  // written, the run would end at once and leave an earlier run's results
  // destroyed, or an empty results file, for nothing: refuse first.
  if (cannot_write(run.alldata_path, run.opt.drive)) access_denied(run.alldata_path, run.opt.drive);
  // Both go to temporary files of unique names beside them, renamed into
  // place at the end or at a stop after a finished temperature
  // (keep_finished_outputs): the earlier files stay whole until then, and a
  // FIFO or a device under a name is refused without waiting for a reader.
  if (!out_open_replace(run.results, run.results_path))
    access_denied(run.results_path, run.opt.drive);
  if (out_open_replace(run.alldata, run.alldata_path)) return;
  out_discard(run.results);
  access_denied(run.alldata_path, run.opt.drive);
}

void write_output_headers(RunContext& run, SampleParams& p, const TempArray& t, SolverState& st) {
  // The permittivity read from the input is not used: the solver starts from
  // its own 300 K value and follows the temperature from there on.
  p.epso300K = 20.0 - 9.4 * p.xc;
  st.band.epso300K = p.epso300K;
  const AllDataHeader h = make_alldata_header(p, t.nt);
  write_alldata_header(run.alldata, h);

  st.band.mhh32 = std::pow(p.mhh, 1.5);

  run.key = table_key(p.tab);
  write_results_header(run.results, h, p.tab, TableWriter::solver);
  write_table_header(run.results, run.key, TableWriter::solver);
  // Both headers are on disk before the first temperature starts, so that a run
  // cut short still leaves files that say which sample they belong to.
  out_flush(run.results);
  out_flush(run.alldata);
}

int finish_run(RunContext& run) {
  con_printf("%s", kEndOfLoopText);
  // A full disk shows only when the buffered text is finally written: such a
  // run is reported and ends with 1, never as a success.
  const char letter[2] = {run.opt.drive, '\0'};
  int code = 0;
  for (OutFile* out : {&run.results, &run.alldata}) {
    const std::string path = out->final_path;
    if (!out_commit(*out)) {
      con_printf(kNotWrittenFormat, path.c_str(), letter);
      code = 1;
    }
  }
  // Neither form of the run waits at its end: the command line gives the whole
  // job (a shell loop over samples must not hang on a terminal), and the
  // dialog's last answer ends the questions.
  return code;
}

void keep_finished_outputs(RunContext& run) {
  if (run.blocks_written > 0) {
    out_commit(run.results);
    out_commit(run.alldata);
  } else {
    out_discard(run.results);
    out_discard(run.alldata);
  }
}
