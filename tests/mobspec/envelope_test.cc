// The Beck-Anderson envelope of exact data: a carrier's conductivity at its
// mobility (the Pick problem of more fields than carriers has one solution,
// so nothing can be added there), and nothing where no carrier is.
#include "mobspec/envelope.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/mobspec/synthetic.h"

namespace {

TEST(Envelope, ExactDataTouchTheCarriersAndNothingElse) {
  const std::vector<Carrier> cs = {synthetic::electrons(1e14, 1e5), synthetic::holes(1e16, 500),
                                   synthetic::holes(2e14, 5e3)};
  const TensorSweep s = drude_sweep(cs, log_fields(0.02, 9.0, 12));
  std::vector<double> at;
  for (const Carrier& c : cs) at.push_back(c.sign * c.mu);
  const std::vector<double> env = beck_anderson_envelope(s, at);
  ASSERT_EQ(env.size(), cs.size());
  for (size_t i = 0; i < cs.size(); ++i) EXPECT_NEAR(env[i], cs[i].sigma, 1e-3 * cs[i].sigma);
  // Half-way (in ln mu) between carriers and on the wrong sign: no room.
  const double total = cs[0].sigma + cs[1].sigma + cs[2].sigma;
  for (double mu : {-1e3, -3e4, 1.6e3, 2e4, 1e5})
    EXPECT_LT(beck_anderson_envelope(s, {mu})[0], 1e-3 * total) << mu;
}

// With noise the envelope is an upper bound: never below a carrier at its
// mobility.
TEST(Envelope, NoisyDataStayAnUpperBound) {
  const std::vector<Carrier> cs = {synthetic::electrons(1e14, 1e5), synthetic::holes(1e16, 500)};
  for (double rel : {1e-3, 1e-2}) {
    const TensorSweep s = synthetic::sweep(cs, log_fields(0.05, 9.0, 30), rel, 11);
    const std::vector<double> env = beck_anderson_envelope(s, {-1e5, 500});
    EXPECT_GE(env[0], cs[0].sigma * (1 - 3 * rel)) << rel;
    EXPECT_GE(env[1], cs[1].sigma * (1 - 3 * rel)) << rel;
  }
}

}  // namespace
