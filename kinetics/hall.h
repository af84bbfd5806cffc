#ifndef KINETICS_HALL_H_
#define KINETICS_HALL_H_

#include "kinetics/records.h"

// Value of R_H, mob_Hall and RHsig0 when no Hall coefficient can be formed
// (no conduction, no field integral, or no conduction in the field).
constexpr double kHallSentinel = 1.11111111e11;

// The sums over the bands that every field quantity is made of, in the order
// the Hall combination adds them: the signed Hall integrals (electron-like
// carriers negative) and the field integrals. The conductivities at the field
// B are sigma_xx = kHallUnit sT fields and sigma_xy = B kEOverM0 kHallUnit sT
// halls (1/(Ohm m); holes positive).
inline double hall_integral_sum(const KinResults& r) {
  const double hs = r.mhn1 + r.mhds1 + r.mhas1 + r.mhdp1 + r.mhap1 + r.mhd21 + r.mhd11 + r.mha21 +
                    r.mha11;
  return hs + r.mhh1 + r.mhl1;
}
inline double field_integral_sum(const KinResults& r) {
  const double fs = r.mhn2 + r.mhds2 + r.mhas2 + r.mhdp2 + r.mhap2 + r.mhd22 + r.mhd12 + r.mha22 +
                    r.mha12;
  return fs + r.mhh2 + r.mhl2;
}
// e / m0 (C/kg): turns tau/m (s over free-electron masses) into a mobility.
inline constexpr double kEOverM0 = 1.758820088e11;
// The conductivity (1/(Ohm m)) per unit of sT times the field integrals.
inline constexpr double kHallUnit = 2.858833474e18;

// Combines the integrals of every band of one temperature into the total
// conductivity without and with the field B, the Hall mobility, the Hall
// coefficient and the Hall concentration (SI units). Returns false when the
// sample does not conduct at all (sigm0 = 0): then there is no row of
// the mobility-integral table either. A combination that stops early leaves
// the sentinel in R_H, mob_Hall and RHsig0, nhall = 0 and the field
// conductivities 0, so that a row never shows another temperature's values.
bool hall_combine(const KinRun& run, const KinConstants& k, KinResults& res);

#endif  // KINETICS_HALL_H_
