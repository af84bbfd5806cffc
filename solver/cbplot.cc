#include "solver/cbplot.h"

#include <cmath>

#include "common/drive.h"
#include "common/text.h"
#include "solver/carriers.h"
#include "solver/plot_output.h"

const char kCbPlotFileName[] = "Fnhg_el.txt";
const char kCbPlotHeader1[] =
    "В общем случае концентрация = qmet32*Интеграл[fnhg1(z)*dz], здесь везде спин не учтён!!!\n"
    "плотности состояний взвешеы: ro_i * Mi**3/2,  x=%.5f T=%-.3f MaxFnhg_cb=%-.4e "
    "Zmax_cb=%-.4e\n";
const char kCbPlotHeader2[] =
    "_aa=%-.4e amobl_=%-.4e _bb=%-.4e gk=%-.4le gk_lim=%-.4le fer=%-.4le zw=%-.4le\n";
const char kCbPlotHeader3[] = "ds=%-.4e as_=%-.4e dd=%-.4e ad=%-.4e dp=%-.4e\n  z;fnhg1;fnhg1_im_band_Ds1\n";
const char kCbPlotRow[] = "%-.4e;%-.4e;%-.4e\n";
// 400 steps from _aa to _bb, and one for rounding.
constexpr int kCbPlotMaxRows = 402;

void write_cb_plot(const CbPlotRequest& p, const BandState& band, const SampleParams& sample,
                   const NumericContext& ctx, double eta1, const Fluct& fl,
                   const ReducedBands& rb) {
  IntegrandSettings electrons = electron_settings(band, sample, ctx, fl, eta1);
  electrons.zw = rb.zw;
  electrons.eb_ds1 = rb.eb_ds1;
  const double amobl_ = -(sample.sec + 0.67) * fl.gk;
  const double _bb = std::fmax(amobl_ + 5, electrons.zw + 5);
  const double _aa = std::fmin(-amobl_ - 5, -electrons.zw - 5);
  const double step = (_bb - _aa) / 400;

  OutFile out;
  plot_open_or_exit(out, drive_path(p.drive, kCbPlotFileName), p.drive);
  out_printf(out, kCbPlotHeader1, sample.xc, band.T, p.MaxFnhg_cb, 0.0);
  out_printf(out, kCbPlotHeader2, _aa, amobl_, _bb, electrons.gk, electrons.gk_lim, electrons.fer,
             electrons.zw);
  out_printf(out, kCbPlotHeader3, sample.Ds, sample.As, sample.Dd, sample.Ad, sample.Dp1);

  IntegrandSettings cband = electrons;
  cband._fl_imp = 1;
  IntegrandSettings ds1 = electrons;
  ds1._fl_imp = 0;
  // A step that does not advance (a degenerate range) would never reach _bb.
  if (step > 0 && std::isfinite(step)) {
    // The row count bounds the walk as well: far out, a step below the
    // spacing of doubles would leave z where it is.
    int rows = 0;
    for (double z = _aa; z <= _bb && rows < kCbPlotMaxRows; z += step, ++rows) {
      const double fc = fnhg(cband, z) * band.meo * std::sqrt(band.meo);
      const double fi = fnhg(ds1, z) * p.mbDs1 * std::sqrt(p.mbDs1);
      out_printf(out, kCbPlotRow, z, fc, fi);
    }
  }
  plot_commit_or_exit(out, p.drive);
}
