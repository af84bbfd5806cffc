#include "taucalc/run.h"

#include <string>

#include "common/alldata.h"
#include "common/console.h"
#include "common/messages.h"
#include "common/stop.h"
#include "common/text.h"
#include "taucalc/messages.h"
#include "taucalc/output.h"

namespace {

// The row of the chosen band at one temperature; returns its count of
// values that are not finite.
int write_band_row(OutFile& out, const TauSettings& s, const MechanismFlags& mech,
                   const TauCoefficients& tc) {
  switch (s.band_flag) {
    case 0:
      return write_cband_row(out, cband_row(s, mech, tc));
    case 1:
      return write_dsband_row(out, dsband_row(s, mech, tc));
    case 2:
      return write_heavy_row(out, heavy_row(mech, tc));
    default:
      return write_light_row(out, light_row(mech, tc));
  }
}

}  // namespace

int run_taucalc(const ScatterSettings& files, const TauSettings& s) {
  const char letter[2] = {files.drive, '\0'};
  AllDataFile data;
  std::string why;
  const AllDataRead read = read_alldata_file(files.in_path, data, &why);
  if (read != AllDataRead::ok)
    return report_alldata_failure(read, files.in_path, files.drive, data, why);
  const AllDataHeader& h = data.h;

  TauSample smp;
  set_sample_constants(s, h, smp);
  const MechanismFlags mech = mechanism_flags(s.tab);

  OutFile out;
  if (!out_open_replace(out, files.out_path)) results_file_failure(files.out_path);
  write_taucalc_head(out, s, h, smp);
  out_flush(out);

  int bad = 0;
  int rows = 0;
  try {
    for (const AllDataBlock& blk : data.blocks) {
      TauCoefficients tc;
      set_tau_coefficients(smp, blk, tc);
      con_printf(kTauTemperatureFormat, blk.T);
      bad += write_band_row(out, s, mech, tc);
      out_flush(out);
      ++rows;
    }
  } catch (const Stop&) {
    // The rows of the finished temperatures replace an older file; before
    // the first one the older file stays as it was.
    if (rows > 0) {
      out_commit(out);
    } else {
      out_discard(out);
    }
    throw;
  }
  // A solver run that stopped early leaves fewer blocks than its header
  // announces; the complete ones are good results.
  const int done = static_cast<int>(data.blocks.size());
  if (done < h.nt) con_printf(kShortFileFormat, done, h.nt);

  if (!out_commit(out)) {
    con_printf(kNotWrittenFormat, files.out_path.c_str(), letter);
    return 1;
  }
  if (bad > 0) {
    con_printf(kScatterNotFiniteFormat, files.out_path.c_str(), bad);
    return 1;
  }
  return 0;
}
