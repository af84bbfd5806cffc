#include "solver/mott.h"

#include <cmath>

double mott_density(double aB) {
  const double r = kMottCriterion / aB;
  return r * r * r;
}

double separate_band_share(double N, double aB, bool merge) {
  if (!merge || !(N > 0.0) || !(aB > 0.0)) return 1.0;
  // N/N_M = (N^(1/3) aB / 0.26)^3, formed without N_M itself, which
  // underflows for a large radius.
  const double u = std::cbrt(N) * aB / kMottCriterion;
  return 1.0 / (1.0 + std::pow(u * u * u, kMottExponent));
}
