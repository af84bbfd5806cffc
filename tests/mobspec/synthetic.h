#ifndef TESTS_MOBSPEC_SYNTHETIC_H_
#define TESTS_MOBSPEC_SYNTHETIC_H_

// Synthetic field sweeps of known Drude carriers with seeded noise, the same
// on every machine: mt19937_64 is specified bit for bit, and the normal
// deviates come from it by Box-Muller here (std::normal_distribution is not
// specified and differs between standard libraries).

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "mobspec/tensor.h"

namespace synthetic {

inline double normal(std::mt19937_64& g) {
  const double u1 = (static_cast<double>(g() >> 11) + 0.5) / 9007199254740992.0;
  const double u2 = (static_cast<double>(g() >> 11) + 0.5) / 9007199254740992.0;
  return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
}

// The carriers' exact sweep, its readings rho_xx and rho_xy each given the
// relative noise rel (as a laboratory reads them), made into the tensor again
// and weighted with the deviations that noise has.
inline TensorSweep sweep(const std::vector<Carrier>& carriers, const std::vector<double>& fields,
                         double rel, uint64_t seed) {
  TensorSweep s = drude_sweep(carriers, fields, 77.0);
  std::mt19937_64 g(seed);
  for (TensorPoint& p : s.points) {
    double drho_xx, drho_xy;
    reading_deviations(p.sigma_xx, p.sigma_xy, rel, drho_xx, drho_xy);
    const double S = p.sigma_xx * p.sigma_xx + p.sigma_xy * p.sigma_xy;
    const double rho_xx = p.sigma_xx / S + drho_xx * normal(g);
    const double rho_xy = p.sigma_xy / S + drho_xy * normal(g);
    const double D = rho_xx * rho_xx + rho_xy * rho_xy;
    p.sigma_xx = rho_xx / D, p.sigma_xy = rho_xy / D;
  }
  // Exact data carry the deviations of a 1e-4 noise: the grid resolves no better (a carrier between two grid points is their sum to about that).
  set_relative_noise(s, rel > 0 ? rel : 1e-4);
  return s;
}

// Carriers from density (cm^-3) and mobility (cm^2/(V s)).
inline Carrier electrons(double n, double mu) { return {-1, carrier_sigma(n, mu), mu}; }
inline Carrier holes(double p, double mu) { return {+1, carrier_sigma(p, mu), mu}; }

}  // namespace synthetic

#endif  // TESTS_MOBSPEC_SYNTHETIC_H_
