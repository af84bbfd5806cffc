#include "kinetics/rl_overlap.h"

#include <cmath>

double V3(double a, double b, double c, double d, double e) {
  return ((2.0 - a) * b - 2.0 * c * d) * e - (b * b * (1.5 - a) - (b - c * d) * 3.0 * d);
}

double Psi(double alpha, double beta) {
  const double am = alpha - 1.0;
  const double ap = alpha + 1.0;
  return V3(am / (am + beta), am, std::log(std::fabs(am + beta)), beta, am) -
         V3(ap / (ap + beta), ap, std::log(std::fabs(ap + beta)), beta, am);
}

double phi_neutral(double a) {
  if (a <= 0.0) return 0.0;
  if (a <= 3.0) return 0.4 * a;
  if (a <= 10.0) return (0.8 * a + 6.0) / 7.0;
  if (a <= 46.0) return (82.0 - a) / 36.0;
  if (a <= 100.0) return (69.18 - 0.33 * a) / 54.0;
  if (a <= 200.0) return (84.0 - 0.17 * a) / 100.0;
  if (a <= 1000.0) return (18.0 - 0.01 * a) * 0.03125;
  if (a <= 1e4) return (97.0 - 0.007 * a) / 360.0;
  if (a <= 2.8e4) return ((1e4 - a) / 2e4 + 1.0) * 0.075;
  return 0.0075;
}

double phi_neutral_hole(double a) {
  if (a <= 1000.0) return phi_neutral(a);
  if (a <= 13600.0) return (97.0 - 0.007 * a) / 360.0;
  return 0.0;
}
