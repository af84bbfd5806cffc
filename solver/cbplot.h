#ifndef SOLVER_CBPLOT_H_
#define SOLVER_CBPLOT_H_

#include "kernels/numeric_context.h"
#include "solver/band.h"
#include "solver/fluct.h"
#include "solver/sample_params.h"

// Table of the electron integrand at one chosen temperature, once with the
// conduction-band density of states and once with the Ds1 impurity-band
// shape, so that the smeared band edge and the impurity band can be plotted
// side by side. Written as Fnhg_el.txt on the run's drive once the free
// carriers of that temperature are known.

// What the plot needs beyond the band and sample records.
struct CbPlotRequest {
  char drive = 0;          // drive letter of the run, A-F
  double T_plot = 0;       // temperature of the plot (K); 0 = never
  double mbDs1 = 0;        // Ds1 band mass ratio
  double MaxFnhg_cb = 0;   // abscissa recorded after the Fermi-level solution
};

extern const char kCbPlotFileName[];  // "Fnhg_el.txt"
extern const char kCbPlotHeader1[];   // xc, T, MaxFnhg_cb, Zmax_cb
extern const char kCbPlotHeader2[];   // _aa, amobl_, _bb, gk, gk_lim, fer, zw
extern const char kCbPlotHeader3[];   // Ds, As, Dd, Ad, Dp1
extern const char kCbPlotRow[];       // z, conduction band, Ds1 band

// Due only when T equals the plot temperature exactly (and that is not 0).
inline bool cb_plot_due(const CbPlotRequest& p, double T) { return p.T_plot != 0 && T == p.T_plot; }

// Writes the file anew for the electron integrand at the Fermi level eta1
// (electron_settings with the Ds1 band width and bottom of rb), around the
// electron percolation level amobl_ = -(sec + 0.67)*gk: points from
// _aa = -_bb to _bb, _bb = max(amobl_, zw) + 5, in 400 steps added to the
// running z (401 points, 400 when rounding carries the last just past _bb).
// A file that cannot be written stops the run.
void write_cb_plot(const CbPlotRequest& p, const BandState& band, const SampleParams& sample,
                   const NumericContext& ctx, double eta1, const Fluct& fl,
                   const ReducedBands& rb);

#endif  // SOLVER_CBPLOT_H_
