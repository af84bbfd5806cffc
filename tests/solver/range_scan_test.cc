#include "solver/range_scan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

TEST(RangeScan, ClassifiedScanMatchesReferenceScan) {
  // Steps, sign changes, not-a-number points and the step cap.
  // F > 0 on [zero_below, zero_above). The ends expected are the grid points
  // counted by hand: ya = L + k1*(U - L)/2055 with k1 the first index at or
  // above zero_below, yb = ya + k2*(U - ya)/2055 likewise for zero_above;
  // U - 4 steps when no point of the first walk is positive, U - one step
  // when the second walk runs out.
  struct ScanCase {
    double L, U, zero_below, zero_above, ya, yb;
  };
  const double ya5 = -18 + 1796 * 10.3 / 2055;
  const ScanCase cases[] = {
      {-3, 5, 0.0, 4.0, 3.0 / 2055, 3.0 / 2055 + 1644 * (5 - 3.0 / 2055) / 2055},
      {-3, 5, 10.0, 20.0, 5 - 32.0 / 2055, 5 - 32.0 / 2055},
      {-3, 5, -10.0, 10.0, -3, 5 - 8.0 / 2055},
      {0, 1, 0.999, 2.0, 2053.0 / 2055, 1 - 2.0 / 2055 / 2055},  // positive at the last look
      {-18, -7.7, -9.0, -8.0, ya5, ya5 + 1581 * (-7.7 - ya5) / 2055}};
  for (const auto& c : cases) {
    auto f = [&](double y) { return y < c.zero_below ? 0.0 : (y >= c.zero_above ? -1.0 : 1.0); };
    const ScanRange r = reference::range_scan(f, c.L, c.U);
    EXPECT_NEAR(r.ya, c.ya, 1e-11) << c.L << " " << c.zero_below;
    EXPECT_NEAR(r.yb, c.yb, 1e-11) << c.L << " " << c.zero_below;
    const ScanRange q = range_scan_classified([&](double y) { return sign_of(f(y)); }, c.L, c.U);
    EXPECT_EQ(q.ya, r.ya) << c.L << " " << c.zero_below;
    EXPECT_EQ(q.yb, r.yb) << c.L << " " << c.zero_below;
  }
  auto nan_after = [](double y) { return y > 1 ? std::nan("") : 1.0; };
  const ScanRange r = reference::range_scan(nan_after, 0.0, 3.0);
  const ScanRange q =
      range_scan_classified([&](double y) { return sign_of(nan_after(y)); }, 0.0, 3.0);
  EXPECT_EQ(q.yb, r.yb);
  EXPECT_GT(r.yb, 1.0);
  EXPECT_LT(r.yb, 1.0 + 3.0 / 2055 * 1.01);
}

// The bisecting scan finds the ends of the plain scan when the positive
// points form one stretch: a bump exp(-((y - c)/w)^2) against a threshold,
// wide and narrow, cut by either end of [L, U], or never above it (the plain
// scan decides), and it asks about few points.
TEST(RangeScan, UnimodalScanMatchesTheWalk) {
  struct BumpCase {
    double L, U, c, w, thr;
    bool wide;  // positive over more than 64 steps: found by bisection
  };
  const BumpCase cases[] = {
      {-3, 5, 1.0, 1.0, 1e-3, true},    {-3, 5, 1.0, 1.0, 0.999999, false},  // a few points only
      {-3, 5, -7.0, 4.0, 1e-2, true},   {-3, 5, 9.0, 4.0, 1e-2, true},       // cut by L, by U
      {-3, 5, 0.0, 100.0, 0.5, true},   {-3, 5, 30.0, 1.0, 1e-3, false},     // everywhere, nowhere
      {-12, 20, 0.3, 0.02, 1e-5, false}, {0, 1, 0.9995, 1e-4, 0.5, false},   // narrower than 64 steps
      {-0.96, 20, 5.0, 3.0, 1e-9, true}};
  for (const auto& c : cases) {
    int looks = 0;
    auto classify = [&](double y) {
      ++looks;
      const double v = std::exp(-((y - c.c) / c.w) * ((y - c.c) / c.w));
      return v >= c.thr ? Sign::positive : Sign::nonpositive;
    };
    const ScanRange walk = range_scan_classified(classify, c.L, c.U);
    looks = 0;
    const ScanRange fast = range_scan_unimodal(classify, c.L, c.U);
    EXPECT_EQ(fast.ya, walk.ya) << c.c << " " << c.w;
    EXPECT_EQ(fast.yb, walk.yb) << c.c << " " << c.w;
    if (c.wide) {
      EXPECT_LT(looks, 80) << c.c << " " << c.w;
    }
  }
  // A value that is no number hands the scan to the walk.
  auto nan_after = [](double y) { return y > 1 ? Sign::not_a_number : Sign::positive; };
  const ScanRange walk = range_scan_classified(nan_after, 0.0, 3.0);
  const ScanRange fast = range_scan_unimodal(nan_after, 0.0, 3.0);
  EXPECT_EQ(fast.ya, walk.ya);
  EXPECT_EQ(fast.yb, walk.yb);
}

TEST(RangeScan, TranslationStepsReproduceTheRunningSum) {
  // Starts and steps of the scans' kind (both signs of y, steps from far
  // below to about the ulp of y, binade edges, ties), each checked point by
  // point against plain repeated addition.
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<std::pair<double, double>> cases = {
      {-18.0, 0.01},  {-16.0, 0.01}, {-8.0, 0.004},          {1.0, 0.001},
      {-1.0, 1e-16},  {2.0, 2.220446049250313e-16},  // tie: half an ulp of 2 is 2.2e-16
      {-2.0, 3 * 2.220446049250313e-16},                     {7.999, 0.0004},
      {-18.0, 1e-17}, {1e-3, 1e-6}};
  for (int i = 0; i < 300; ++i) {
    const double y = (unit(rng) - 0.5) * 40;
    const double s = std::pow(10.0, -1 - 15 * unit(rng));
    cases.push_back({y, s});
  }
  int translated = 0;
  for (const auto& c : cases) {
    double D = 0;
    const int n = exact_translation_steps(c.first, c.second, 2053, &D);
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 2053);
    double y = c.first;
    for (int j = 1; j <= n; ++j) {
      y += c.second;
      ASSERT_EQ(y, c.first + j * D) << c.first << " " << c.second << " step " << j;
    }
    translated += n;
  }
  EXPECT_GT(translated, 10000);
}

}  // namespace
