#ifndef KINETICS_IB_PLOTS_H_
#define KINETICS_IB_PLOTS_H_

#include <cmath>
#include <string>
#include <vector>

// Plot files of the impurity-band integrands, written at a band's graph
// temperature into the root of the run's drive. All bands write to the same
// names, so the last band plotted at a temperature is the one that remains.
// Each file is written whole: into a temporary file that then replaces the
// old one, so a reader never sees half a plot. A file that cannot be written
// ends the program with a message naming it and exit code 1.

inline constexpr char kLbsuviNames[3][16] = {"Lbsuvi140_.txt", "Lbsuvi141_.txt", "Lbsuvi251_.txt"};
inline constexpr char kMltbiName[] = "MLtbi251_gk.txt";
inline constexpr char kMtauName[] = "MTau_gk_0_.txt";

// Sample values of every header, and the drive.
struct IbPlotSample {
  char drive = 'C';
  std::string Sample;
  double xc = 0, Ds = 0, As = 0, Dd = 0, Ad = 0, Dp1 = 0, Ap1 = 0;
};

// The band of the plot: T in K, the reduced limits and the Fermi level counted
// from the middle of the band.
struct IbPlotBand {
  double T = 0, slim_ = 0, zb = 0, zw2 = 0, mu = 0, gk_c = 0;
};

struct IbRow3 {
  double z, v1, v2;
};
struct IbRow6 {
  double z, tau, roz, dedk2, L140, L141;
};

// Rows of a plot: z runs from floor(lo) to ceil(hi) by repeated addition of
// step; a z closer to 0 than snap is put to 0 exactly, so the rows after it
// continue from an exact zero instead of the rounding error gathered so far.
// Calls row(z) for each row and returns their number.
template <class Row>
int ib_plot_rows(double lo, double hi, double step, double snap, Row&& row) {
  int n = 0;
  if (!std::isfinite(lo) || !std::isfinite(hi)) return 0;
  const double end = std::ceil(hi);
  for (double z = std::floor(lo); z <= end; z += step) {
    if (std::fabs(z) < snap) z = 0.0;
    row(z);
    ++n;
  }
  return n;
}

// The three selector files (sel 140, 141, 251): z, the outer integrand and the
// plain Fermi derivative; lo, hi are the scanned bounds.
void write_lbsuvi_plot(const IbPlotSample& s, const IbPlotBand& b, int sel, double lo, double hi,
                       const std::vector<IbRow3>& rows);
// The inner (averaging) integral of the Hall integrand at every z.
void write_mltbi_plot(const IbPlotSample& s, const IbPlotBand& b, double lo, double hi,
                      const std::vector<IbRow3>& rows);
// Relaxation time and transport functions without averaging across the band.
void write_mtau_plot(const IbPlotSample& s, const IbPlotBand& b, double tau_zw2,
                     const std::vector<IbRow6>& rows);

#endif  // KINETICS_IB_PLOTS_H_
