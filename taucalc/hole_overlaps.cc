#include "taucalc/hole_overlaps.h"

#include <cmath>

#include "kernels/gauss.h"

InterbandPrimitive interband_primitive(double r, double s) {
  InterbandPrimitive p;
  const double sr = std::sqrt(r);
  p.a = s / (2.0 * sr);
  p.d = p.a * p.a;
  p.h = (r + 1.0) / (2.0 * sr);
  const double h = p.h;
  p.c1 = (2.0 - 3.0 * h) * h + 1.0;
  p.c2 = 1.0 - ((1.0 - h) * h + 1.0) * h;
  p.c3 = 3.0 * h - 1.0;
  p.c4 = 2.0 * sr;
  return p;
}

double interband_P1(const InterbandPrimitive& p, double z) {
  const double a = p.a, d = p.d;
  const double q = z / (a + z), Lg = std::log(std::fabs(a + z));
  return 5.0 * d * d * Lg +
         ((((1.25 - q) * z - (5.0 / 3.0) * a) * z + 2.5 * d) * z - 5.0 * a * d) * z -
         (((1.5 - q) * z - 3.0 * a) * z + 3.0 * d * Lg) * p.c1 -
         ((2.0 - q) * z - 2.0 * a * Lg) * p.c2 -
         (((((4.0 / 3.0) - q) * z - 2.0 * a) * z + 4.0 * d) * z - 4.0 * a * d * Lg) * p.c3;
}

double interband_acoustic(const InterbandPrimitive& p) {
  const double h = p.h, a = p.a;
  if (a <= 20.0) return interband_P1(p, h - 1.0) - interband_P1(p, h + 1.0);
  return gauss10(h - 1.0, h + 1.0, [h, a](double z) {
    const double u = z - h + 1.0;
    return z * z * (h + 1.0 - z) * u * u / ((a + z) * (a + z));
  });
}

double interband_P2(const InterbandPrimitive& p, double z) {
  const double a = p.a;
  const double q = z / (a + z), Lg = std::log(std::fabs(a + z));
  return -((a / (a + z) + Lg) * p.c1 - p.c2 / (a + z) + ((2.0 - q) * z - 2.0 * a * Lg) * p.c3 +
           (z * z * (1.5 - q) - (z - a * Lg) * 3.0 * a)) /
         p.c4;
}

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
