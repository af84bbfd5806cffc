#include "kinetics/hall.h"

#include <cmath>

namespace {

void clear_field_values(KinResults& r) {
  r.sigmB = r.cecB = r.cedsB = r.chasB = r.cedpB = r.chapB = 0.0;
}

}  // namespace

bool hall_combine(const KinRun& run, const KinConstants& k, KinResults& r) {
  r.condh = r.chh + r.chl;
  r.mob_Hall = r.R_H = r.RHsig0 = kHallSentinel;
  r.nhall = 0.0;
  clear_field_values(r);

  r.sigm0 = r.cec + r.ceDs + r.ceDp + r.ceD2 + r.ceD1 + r.chAs + r.chAp + r.chA2 + r.chA1 + r.chh +
            r.chl;
  // A band with carriers conducts, however few they are (an undoped wide-gap
  // sample at low T holds 1e-3 cm-3 or less): only a conductivity that is
  // exactly 0, no carrier in any band or one whose integrals underflow, is no
  // conduction.
  if (!(r.sigm0 > 0.0)) return false;

  // Hall and field integrals of the electron-like carriers (conduction band
  // and impurity bands), then the free holes.
  const double H = field_integral_sum(r);
  if (!(H > 0.0)) return true;

  const double mob = hall_integral_sum(r) * kEOverM0 / H;
  // In the field the diagonal conductivity grows back by 1 + (mu_H B)^2 over
  // the field integral (the off-diagonal part folded in).
  const double J = (run.s.B * mob) * (run.s.B * mob) + 1.0;
  const double I = k.sT * kHallUnit;
  if (J > 1e300 / (I * H)) {
    r.sigmB = r.cecB = r.cedsB = r.chasB = r.cedpB = r.chapB = 1e300;
  } else {
    // H > 0 and J >= 1: sigmB is positive.
    r.sigmB = J * I * H;
    r.cecB = I * r.mhn2 * J;
    r.cedsB = I * r.mhds2 * J;
    r.chasB = I * r.mhas2 * J;
    r.cedpB = I * r.mhdp2 * J;
    r.chapB = I * r.mhap2 * J;
  }
  r.mob_Hall = mob;
  // A Hall coefficient that overflows (a conductivity in the field near the
  // bottom of the range of a double) cannot be shown: it keeps the sentinel.
  const double R_H = mob / r.sigmB;
  if (!std::isfinite(R_H)) return true;
  r.R_H = R_H;
  // A Hall voltage that cancels exactly (compensated electrons and holes), or
  // one so small that its inverse overflows, defines no Hall concentration:
  // nhall stays 0 rather than infinite.
  const double n = 6.2415093e12 / std::fabs(r.R_H);
  r.nhall = std::isfinite(n) ? n : 0.0;
  r.RHsig0 = r.sigm0 * r.R_H;
  return true;
}
