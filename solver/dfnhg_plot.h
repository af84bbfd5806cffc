#ifndef SOLVER_DFNHG_PLOT_H_
#define SOLVER_DFNHG_PLOT_H_

#include "kernels/numeric_context.h"
#include "solver/band.h"
#include "solver/sample_params.h"
#include "solver/state.h"

// Table of the electron screening integrand d(fnhg)/d(eta) over its narrowed
// range at one chosen temperature, so that the part of the smeared conduction
// band that screens can be plotted. The file is Dfnhg_el.txt, always on drive
// E, whatever drive the run uses.

struct DfnhgPlotRequest {
  double T_plot = 0;  // temperature of the plot (K); 0 = never
};

extern const char kDfnhgFileName[];      // "Dfnhg_el.txt"
extern const char kDfnhgHeader1[];       // T, MaxFnhg_cb, MaxTothol
extern const char kDfnhgHeader2[];       // narrowed lower end, (sec + 0.67)*gk, upper end
extern const char kDfnhgRow[];           // z, screening_Fn(z)
extern const char kDfnhgZerosMessage[];  // console: the electron range is empty

// Due only when T equals the plot temperature exactly (and that is not 0).
inline bool dfnhg_plot_due(const DfnhgPlotRequest& p, double T) {
  return p.T_plot != 0 && T == p.T_plot;
}

// Most rows a plot can have: 257 points from one step below the lower end to
// four steps above the upper end, with room for the rounding of the running z.
constexpr int kDfnhgMaxRows = 260;

// Writes the plot for the electron range of screening_Sn at the state s the
// screening length was formed from (rewritten after every one). An empty
// range writes nothing and prints kDfnhgZerosMessage. A file that cannot be
// written stops the run.
void write_dfnhg_plot(const BandState& band, const SampleParams& p, const NumericContext& ctx,
                      const SolverState& s);

#endif  // SOLVER_DFNHG_PLOT_H_
