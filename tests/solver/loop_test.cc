// One step of the screening iteration: the relative change eld, the radius of
// the next step and the loosening of the tolerance erd by the count of damped
// steps. Expected values are worked out by hand from the update rule.

#include "solver/loop.h"

#include <gtest/gtest.h>

namespace {

struct StepCase {
  const char* what;
  int ieta_before;
  double erd_before, rdeb_before, ld;
  int ieta_after;
  double erd_after, rdeb_after, eld;
};

const StepCase kCases[] = {
    // Within the tolerance: converged, rdeb takes ld, nothing is counted.
    {"converged", 0, 0.002, 1.0, 1.001, 0, 0.002, 1.001, 0.001 / 1.001},
    // Exactly at the tolerance still counts as converged (eld <= erd).
    {"at the tolerance", 7, 0.25, 3.0, 4.0, 7, 0.25, 4.0, 0.25},
    // Damped steps up to the 10th loosen nothing.
    {"first damped step", 0, 0.002, 1.0, 2.0, 1, 0.002, 2.0, 0.5},
    {"10th damped step", 9, 0.002, 1.0, 2.0, 10, 0.002, 2.0, 0.5},
    // From the 11th: 2 %, from the 19th: 5 %, from the 27th: 8 %, from the 35th to the 50th: 9 %.
    {"11th damped step", 10, 0.002, 1.0, 2.0, 11, 0.00204, 2.0, 0.5},
    {"18th damped step", 17, 0.002, 1.0, 2.0, 18, 0.00204, 2.0, 0.5},
    {"19th damped step", 18, 0.002, 1.0, 2.0, 19, 0.0021, 2.0, 0.5},
    {"27th damped step", 26, 0.002, 1.0, 2.0, 27, 0.00216, 2.0, 0.5},
    {"35th damped step", 34, 0.002, 1.0, 2.0, 35, 0.00218, 2.0, 0.5},
    {"50th damped step", 49, 0.002, 1.0, 2.0, 50, 0.00218, 2.0, 0.5},
    // A change above 4 before the 51st step: the average is formed but ld is taken.
    {"large change, 4th step", 3, 0.002, 10.0, 1.0, 4, 0.002, 1.0, 9.0},
    // From the 51st step: 10 %, and the radius moves half-way to ld ...
    {"51st damped step", 50, 0.002, 1.0, 2.0, 51, 0.0022, 1.5, 0.5},
    // ... or three quarters of the way, (3 ld + rdeb)/4, when the change is above 4.
    {"large change, 51st step", 50, 0.002, 10.0, 1.0, 51, 0.0022, 3.25, 9.0},
    // A change below 0.1 % after the 50th step ends the iteration.
    {"small change, 60th step", 59, 1e-5, 1.0, 1.0005, 60, 0.001, 1.00025, 0.0005 / 1.0005},
};

TEST(ScreeningUpdate, DampedStepsLoosenTheToleranceByTheirCount) {
  for (const StepCase& c : kCases) {
    SCOPED_TRACE(c.what);
    LoopState loop;
    loop.ieta = c.ieta_before;
    loop.erd = c.erd_before;
    loop.eld = 1e30;
    double rdeb = c.rdeb_before;
    screening_update(c.ld, rdeb, loop);
    EXPECT_EQ(loop.ieta, c.ieta_after);
    EXPECT_NEAR(loop.eld, c.eld, 1e-12 * c.eld);  // ld - rdeb loses digits
    EXPECT_DOUBLE_EQ(loop.erd, c.erd_after);
    EXPECT_DOUBLE_EQ(rdeb, c.rdeb_after);
  }
}

// The iteration cannot run for ever: past the 50th damped step the tolerance
// grows geometrically, so even a change that never shrinks is accepted.
TEST(ScreeningUpdate, StepsPastTheFiftiethAlwaysEndTheIteration) {
  LoopState loop;
  loop.erd = 0.002;
  loop.ieta = 50;
  double rdeb = 1.0;
  int steps = 0;
  do {
    // The length the solution implies keeps running away from the radius.
    screening_update(2.0 * rdeb, rdeb, loop);
    ++steps;
  } while (loop.eld > loop.erd && steps < 1000);
  // erd = 0.002 * 1.1^k reaches eld = 0.5 after 58 steps (1.1^58 = 251.6).
  EXPECT_EQ(steps, 58);
  EXPECT_EQ(loop.ieta, 50 + 58);
}

}  // namespace
