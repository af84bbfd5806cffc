#ifndef KINETICS_XSECTION_VACANCY_RATIO_H_
#define KINETICS_XSECTION_VACANCY_RATIO_H_

#include <cmath>

// Pauli blocking of inelastic scattering in the relaxation-time form: the
// ratio (1 - f(z + s))/(1 - f(z)) of the vacancies of the final and the
// initial state, f(z) = 1/(e^z + 1), z the reduced energy of the carrier above
// the Fermi level and s the energy it gains (s > 0: a phonon absorbed; s < 0:
// one emitted).
//
// Written as 1 - f(z) = 1/(e^-z + 1), the ratio is (1 + e^-z)/(1 + e^-(z+s)):
// a quotient of sums of positive terms, so nothing cancels. (The form
// 1 - 1/(e^z + 1) loses every digit below z = -36, where e^z falls under the
// rounding of 1, and turns the ratio into 0/0.) Where an exponent is
// positive, both sums are divided by the larger exponential, so that none
// overflows however far inside a degenerate gas the state lies; the
// exponents left then differ by s itself, not by a difference of large
// numbers. The ratio tends to e^s deep in a degenerate gas and to 1 in a
// non-degenerate one.
inline double vacancy_ratio(double z, double s) {
  if (z >= 0.0 && z + s >= 0.0) return (1.0 + std::exp(-z)) / (1.0 + std::exp(-z - s));
  if (s >= 0.0) {
    const double e = std::exp(z);  // -z is the larger exponent
    return (e + 1.0) / (e + std::exp(-s));
  }
  const double e = std::exp(z + s);  // -(z + s) is the larger exponent
  return (e + std::exp(s)) / (e + 1.0);
}

#endif  // KINETICS_XSECTION_VACANCY_RATIO_H_
