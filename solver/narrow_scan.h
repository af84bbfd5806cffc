#ifndef SOLVER_NARROW_SCAN_H_
#define SOLVER_NARROW_SCAN_H_

// Narrowing of an integration range [L, U] from both ends to the stretch
// where an integrand is positive, for integrands that vanish (or underflow)
// towards one or both ends of a generous range:
//
//   1. Lower end: from y = L in steps of (U - L)/lower_divisions, the first
//      point with positive(y); after lower_max_steps steps without one, the
//      lower end is U - 4*step.
//   2. Upper end: from y = U downwards in steps of
//      down = (U - lower)/upper_divisions, the first point with positive(y);
//      the search gives up at lower + down once it has come within one step
//      of the lower end, or after upper_max_steps steps.
//
// Both walks take a bounded number of steps whatever the integrand does. The
// points are made by adding (subtracting) the step to the running y, so the
// ends depend on the rounding of that sum; every caller walks the same points.

struct NarrowingSteps {
  int lower_divisions = 0, lower_max_steps = 0;
  int upper_divisions = 0, upper_max_steps = 0;
};

struct NarrowedEnds {
  double lower = 0, upper = 0;
};

template <class Positive>
NarrowedEnds narrow_range(Positive&& positive, double L, double U, const NarrowingSteps& n) {
  NarrowedEnds ed;
  const double step = (U - L) / n.lower_divisions;
  double y = L;
  for (int k = 0;; ++k) {
    if (positive(y)) {
      ed.lower = y;
      break;
    }
    if (k == n.lower_max_steps) {
      ed.lower = U - 4 * step;
      break;
    }
    y += step;
  }
  const double down = (U - ed.lower) / n.upper_divisions;
  y = U;
  for (int k = 0;; ++k) {
    if (positive(y)) {
      ed.upper = y;
      break;
    }
    if (k == n.upper_max_steps || y <= ed.lower + down) {
      ed.upper = ed.lower + down;
      break;
    }
    y -= down;
  }
  return ed;
}

#endif  // SOLVER_NARROW_SCAN_H_
