// The physical domain of the sample: every alloy of the family with the
// usual band parameters lies inside it, and every bound holds exactly at its
// edge.

#include "solver/input_domain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/test_support.h"
#include "zonfer/inputfiles.h"

namespace {

SampleParams example() {
  SampleParams p;
  TempArray t;
  std::string why;
  EXPECT_EQ(read_input_files(source_path("examples/ZONFINP.txt"),
                             source_path("examples/ZULTEMPR.txt"), p, t, &why),
            InputStatus::ok)
      << why;
  return p;
}

// From HgTe to CdTe the band parameters the preparation program derives stay
// in the domain, as do the example's doping and tolerances.
TEST(InputDomain, EveryCompositionOfTheAlloyIsAccepted) {
  SampleParams p = example();
  std::string why;
  EXPECT_TRUE(check_sample_domain(p, &why)) << why;
  for (int i = 0; i <= 20; ++i) {
    p.xc = i / 20.0;
    derive_sample_values(usual_kane_inputs(), p);
    EXPECT_TRUE(check_sample_domain(p, &why)) << "xc=" << p.xc << ": " << why;
  }
}

TEST(InputDomain, EachBoundHoldsAtItsEdge) {
  int n = 0;
  const DomainBound* bounds = domain_bounds(&n);
  ASSERT_GT(n, 50);
  for (int i = 0; i < n; ++i) {
    const DomainBound& b = bounds[i];
    SCOPED_TRACE(b.name);
    SampleParams p = example();
    std::string why;
    p.*(b.field) = b.hi;
    EXPECT_TRUE(check_sample_domain(p, &why)) << why;
    p.*(b.field) = std::nextafter(b.hi, INFINITY);
    EXPECT_FALSE(check_sample_domain(p, &why));
    EXPECT_EQ(why.rfind(std::string(b.name) + " = ", 0), 0u) << why;
    p.*(b.field) = b.lo;
    EXPECT_EQ(check_sample_domain(p, &why), !b.lo_open) << why;
    p.*(b.field) = std::nextafter(b.lo, -INFINITY);
    EXPECT_FALSE(check_sample_domain(p, &why));
    p.*(b.field) = NAN;
    EXPECT_FALSE(check_sample_domain(p, &why));
    EXPECT_EQ(domain_bound_of(b.field), &b);
  }
}

TEST(InputDomain, SpinSwitchIsZeroOrOne) {
  SampleParams p = example();
  std::string why;
  for (int s : {0, 1}) {
    p.ib_spin = s;
    EXPECT_TRUE(check_sample_domain(p, &why)) << why;
  }
  for (int s : {-1, 2, 99}) {
    p.ib_spin = s;
    EXPECT_FALSE(check_sample_domain(p, &why));
    EXPECT_NE(why.find("ib_spin"), std::string::npos);
  }
}

}  // namespace
