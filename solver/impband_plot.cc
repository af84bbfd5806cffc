#include "solver/impband_plot.h"

#include "common/text.h"

bool write_fimpus_plot(const std::string& path, const FimpusPlot& plot) {
  OutFile out;
  if (!out_open_replace(out, path)) return false;
  out_printf(out, kFimpusHeader1, plot.T, plot.kT, plot.Nt, plot.SNt, plot.zb, plot.zw, 0.0);
  out_printf(out, kFimpusHeader2, plot.e0, plot.gk, -plot.L, plot.L);
  for (int i = 0; i < plot.rows; ++i)
    out_printf(out, kFimpusRow, plot.z[i], plot.fimpus[i], plot.fimpus0[i]);
  return out_commit(out);
}
