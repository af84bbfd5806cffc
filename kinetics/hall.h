#ifndef KINETICS_HALL_H_
#define KINETICS_HALL_H_

#include "kinetics/records.h"

// Value of R_H, mob_Hall and RHsig0 when no Hall coefficient can be formed
// (no conduction, no field integral, or no conduction in the field).
constexpr double kHallSentinel = 1.11111111e11;

// Combines the integrals of every band of one temperature into the total
// conductivity without and with the field B, the Hall mobility, the Hall
// coefficient and the Hall concentration (SI units). Returns false when the
// sample does not conduct at all (sigm0 = 0): then there is no row of
// the mobility-integral table either. A combination that stops early leaves
// the sentinel in R_H, mob_Hall and RHsig0, nhall = 0 and the field
// conductivities 0, so that a row never shows another temperature's values.
bool hall_combine(const KinRun& run, const KinConstants& k, KinResults& res);

#endif  // KINETICS_HALL_H_
