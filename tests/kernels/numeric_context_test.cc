#include "kernels/numeric_context.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Halving 1 until 1 + x no longer exceeds 1 stops at half the spacing of the
// doubles above 1: 2^-53 under round-to-nearest-even. The integrator floor of
// the solver is six of those.
TEST(NumericContext, SolverContextHoldsHalvedEpsilonAndSixfoldFloor) {
  const NumericContext ctx = make_solver_context();
  EXPECT_EQ(ctx.Proc_eps_, std::ldexp(1.0, -53));
  EXPECT_EQ(ctx.abserr, 6.0 * std::ldexp(1.0, -53));
}

}  // namespace
