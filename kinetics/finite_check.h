#ifndef KINETICS_FINITE_CHECK_H_
#define KINETICS_FINITE_CHECK_H_

#include "kinetics/records.h"

// The first kinetic result of a temperature that is no finite number: its
// name, or null when every value that the tables show is finite. A table of
// conductivities or mobilities with a NaN in it must never pass for a result.
const char* first_non_finite(const KinResults& r, double* value);

// A temperature's kinetic result is no finite number (T, name, value).
inline constexpr char kKinNotFiniteFormat[] =
    "\n At T = %.4f K the kinetic result %s is not a finite number (%g): the kinetic\n"
    " coefficients cannot be formed there. The temperatures before it are complete in the\n"
    " results file.\n";

#endif  // KINETICS_FINITE_CHECK_H_
