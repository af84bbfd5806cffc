#include "solver/dfnhg_plot.h"

#include "common/console.h"
#include "common/drive.h"
#include "common/text.h"
#include "solver/plot_output.h"
#include "solver/screening.h"

const char kDfnhgFileName[] = "Dfnhg_el.txt";
const char kDfnhgHeader1[] = " T=%-.3f MaxFnhg=%-.4e MaxTothol=%-.4e  dfnhg=d(fnhg)/d(eta)\n";
const char kDfnhgHeader2[] = " a=%-.4e amobl_=%-.4e b=%-.4e\n    z; dfnhg\n";
const char kDfnhgRow[] = "%-.4e;%-.4e\n";
const char kDfnhgZerosMessage[] =
    "\n\n*** Записывать файл Dfnhg_el.txt не будем - НУЛИ! ***\n\n";

void write_dfnhg_plot(const BandState& band, const SampleParams& p, const NumericContext& ctx,
                      const SolverState& state) {
  const FreeScreeningSettings s = free_screening_settings(band, p, ctx, state);
  const double sec = p.sec;
  const FreeRange range = screening_Sn_range(s, sec);
  if (range.empty) {
    con_printf("%s", kDfnhgZerosMessage);
    return;
  }
  OutFile out;
  plot_open_or_exit(out, drive_path('E', kDfnhgFileName), 'E');
  const double lo = range.ends.lower, hi = range.ends.upper;
  out_printf(out, kDfnhgHeader1, band.T, state.MaxFnhg_cb, state.MaxTothol);
  out_printf(out, kDfnhgHeader2, lo, (sec + 0.67) * s.gk, hi);
  const double o = (hi - lo) / 251;
  const double end = hi + 4 * o;
  double z = lo - o;
  // The row count bounds the walk: a range too narrow for its step to move z
  // would otherwise never reach the end.
  for (int row = 0; row < kDfnhgMaxRows && z <= end; ++row) {
    out_printf(out, kDfnhgRow, z, screening_Fn(s, z));
    if (!(o > 0)) break;
    z += o;
  }
  plot_commit_or_exit(out, 'E');
}
