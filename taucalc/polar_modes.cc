#include "taucalc/polar_modes.h"

#include <cmath>

#include "taucalc/rate_pieces.h"

double polar_overlap(double a, double s) {
  const double alpha = 4.0 * a / ((a - 1.0) * (a - 1.0) + s);
  return (polar_log(alpha) - s * alpha / ((a + 1.0) * (a + 1.0) + s)) * 0.5;
}

namespace {

// (w + 1)*E/(w + E) with w = exp(-xi) and E = exp(Theta/T). Deep below the
// Fermi level of a degenerate gas at low T both w and E are huge and their
// product overflows although the weight itself is close to E: there the same
// quotient is taken as (w + 1)/(w/E + 1), which never overflows.
double absorption_weight(double w, double E) {
  const double num = (w + 1.0) * E;
  if (std::isfinite(num)) return num / (w + E);
  return (w + 1.0) / (w / E + 1.0);
}

}  // namespace

void polar_mode_factors(double x, double xi, double s, const TauCoefficients& tc, double& Fc,
                        double& Fm) {
  const double yc = tc.tcT / x, ym = tc.tmT / x;
  const double Ab_c = polar_overlap(std::sqrt(1.0 + yc), s);
  const double Ab_m = polar_overlap(std::sqrt(1.0 + ym), s);
  const double Em_c = 1.0 - yc > 0.0 ? polar_overlap(std::sqrt(1.0 - yc), s) * tc.Ec : 0.0;
  const double Em_m = 1.0 - ym > 0.0 ? polar_overlap(std::sqrt(1.0 - ym), s) * tc.Em : 0.0;
  // Absorption needs an occupied phonon and a free final state, emission a
  // free final state below the carrier: the Fermi factors of the carrier gas.
  const double w = xi < -590.0 ? std::exp(590.001) : std::exp(-xi);
  const double ga_c = absorption_weight(w, tc.Ec);
  const double ga_m = absorption_weight(w, tc.Em);
  double ge_c = 0.0, ge_m = 0.0;
  if (ym < 1.0) {
    const double vc = capped_exp(xi - tc.tcT), vm = capped_exp(xi - tc.tmT);
    ge_c = (1.0 / tc.Ec + vc) / (vc + 1.0);
    ge_m = (1.0 / tc.Em + vm) / (vm + 1.0);
  }
  Fc = ge_c * Em_c + ga_c * Ab_c;
  Fm = ge_m * Em_m + ga_m * Ab_m;
}

double polar_high_t(double thT) { return thT < 2.264 ? std::sqrt(thT) * 0.66477 : 1.0; }
