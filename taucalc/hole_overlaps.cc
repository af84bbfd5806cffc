#include "taucalc/hole_overlaps.h"

#include <cmath>

namespace {

double optical_V(double X, double M, double p) {
  const double Lg = std::log(std::fabs(X + p));
  return ((2.0 - X / (X + p)) * X - 2.0 * p * Lg) * M -
         (X * X * (1.5 - X / (X + p)) - (X - p * Lg) * 3.0 * p);
}

}  // namespace

double optical_overlap(double X0, double p) {
  return optical_V(X0 - 1.0, X0 - 1.0, p) - optical_V(X0 + 1.0, X0 - 1.0, p);
}
