#include "solver/narrow_scan.h"

#include <gtest/gtest.h>

namespace {

struct NarrowCase {
  NarrowingSteps steps;
  double from, to;  // the integrand is positive on [from, to]
  double lower, upper;
};

// Range [0, 10]: the ends land on the first grid points inside the positive
// stretch; a stretch the lower walk cannot reach puts the lower end 4 steps
// below U; the upper walk stops one step above the lower end when it comes
// within one step of it, or when its steps run out.
TEST(NarrowRange, EndsOnTheFirstPositivePoints) {
  const NarrowCase cases[] = {
      {{10, 8, 10, 8}, 2.5, 7.5, 3.0, 7.2},    // interior stretch, down = 0.7
      {{10, 8, 10, 8}, -1, 11, 0.0, 10.0},     // positive everywhere
      {{10, 8, 10, 8}, 9.5, 11, 6.0, 10.0},    // beyond the lower walk: U - 4 steps
      {{10, 8, 8, 20}, 3.0, 3.05, 3.0, 3.875}, // upper walk reaches lower + down = 3.875
      {{10, 8, 10, 8}, 3.2, 3.4, 6.0, 6.4},    // both walks run out of steps
  };
  for (const NarrowCase& c : cases) {
    const NarrowedEnds e =
        narrow_range([&c](double y) { return y >= c.from && y <= c.to; }, 0.0, 10.0, c.steps);
    EXPECT_NEAR(e.lower, c.lower, 1e-12) << c.from << " " << c.to;
    EXPECT_NEAR(e.upper, c.upper, 1e-12) << c.from << " " << c.to;
  }
}

}  // namespace
