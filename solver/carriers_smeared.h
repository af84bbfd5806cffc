#ifndef SOLVER_CARRIERS_SMEARED_H_
#define SOLVER_CARRIERS_SMEARED_H_

#include <cmath>

// Gaussian average of the Kane density of states over a stretch [lo, hi] of
// the smearing variable y, at zz = z/gk (both in units of the smearing):
//
//   S(zz, b) = int_lo^hi exp(-y^2) sqrt(u (1 + b u)) (1 + 2 b u) dy,  u = zz - y,
//
// for lo < hi < zz and b >= 0. The root makes the integrand steep where hi
// comes close to zz, the band edge seen from y; with y = zz - t^2 it turns into
//
//   int 2 t^2 sqrt(1 + b t^2) (1 + 2 b t^2) exp(-(zz - t^2)^2) dt,
//
// which is smooth in t, and 8 equal pieces of the 10-point Gauss-Legendre rule
// give it to about 1e-11. The stretch is first cut to |y| <= sqrt(y*^2 + 40),
// y* = (zz - sqrt(zz^2 + 1))/2 the peak of the parabolic integrand: beyond it
// exp(-y^2) is e^-40 below its value at the peak, which the polynomial growth
// of the band cannot make up.
//
// Two bands of non-parabolicity b1 and b2 over the same stretch are formed at
// once, with one exponential per node.

namespace smeared_detail {

// The 10-point Gauss-Legendre rule on [-1, 1] to full double precision.
constexpr double kNode[5] = {0.1488743389816312, 0.4333953941292472, 0.6794095682990244,
                             0.8650633666889845, 0.9739065285171717};
constexpr double kWeight[5] = {0.2955242247147529, 0.2692667193099963, 0.2190863625159820,
                               0.1494513491505806, 0.0666713443086881};
constexpr int kPieces = 8;
constexpr double kWindow = 40;

inline double kane_factor(double b, double u) { return std::sqrt(1 + b * u) * (1 + 2 * b * u); }

}  // namespace smeared_detail

inline void smeared_kane_pair(double zz, double b1, double b2, double lo, double hi, double& S1,
                              double& S2) {
  using namespace smeared_detail;
  S1 = 0;
  S2 = 0;
  const double ypeak = (zz - std::sqrt(zz * zz + 1)) / 2;
  const double w = std::sqrt(ypeak * ypeak + kWindow);
  if (lo < -w) lo = -w;
  if (hi > w) hi = w;
  if (!(lo < hi)) return;
  const double t0 = std::sqrt(zz - hi), t1 = std::sqrt(zz - lo);
  const double h = (t1 - t0) / kPieces;
  for (int k = 0; k < kPieces; ++k) {
    const double c = t0 + (k + 0.5) * h;
    double s1 = 0, s2 = 0;
    for (int i = 0; i < 5; ++i) {
      for (int side = -1; side <= 1; side += 2) {
        const double t = c + side * (h / 2) * kNode[i];
        const double u = t * t;
        const double y = zz - u;
        const double g = kWeight[i] * 2 * u * std::exp(-y * y);
        s1 += g * kane_factor(b1, u);
        s2 += g * kane_factor(b2, u);
      }
    }
    S1 += s1 * (h / 2);
    S2 += s2 * (h / 2);
  }
}

#endif  // SOLVER_CARRIERS_SMEARED_H_
