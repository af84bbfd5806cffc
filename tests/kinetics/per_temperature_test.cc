#include "kinetics/per_temperature.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/kinetics/ib_fixture.h"
#include "tests/test_support.h"

namespace {

// The line about an electron below the fitted range of the charged-center
// factors belongs to the electron band: it is on the console before anything
// a later band does, also when a hole band ends the program (a Kane
// denominator that is not positive: exit 200).
TEST(ProcessTemperatureDeathTest, ElectronLineComesBeforeAHoleBandStop) {
  IbPairsFixture f;
  ASSERT_TRUE(f.ok);
  f.k.R1_c = 10.0;     // weakly screened electron gas
  f.k.k12e = 1e-4;     // every electron energy of the range below k12 = 0.02
  f.run.sample.h.Epcv = -1e6;  // DNL_ < 0 at every hole energy but one
  f.run.s.jdsas = f.run.s.jdpap = f.run.s.jddad = 0;  // no impurity bands: straight to the holes
  KinResults res;
  KinOutputs out;
  KinStore store;
  testing::internal::CaptureStdout();
  const Stop halt = stopped_by([&] { process_temperature(f.run, f.k, res, out, store); });
  // The program shows the stop's text after everything printed before it.
  const std::string s = testing::internal::GetCapturedStdout() + halt.message;
  EXPECT_EQ(halt.code, 200);
  const size_t low = s.find("Too low T: Z=1 x=");
  const size_t stop = s.find("DNL_=");
  ASSERT_NE(stop, std::string::npos) << s;
  ASSERT_NE(low, std::string::npos) << s;
  EXPECT_LT(low, stop);
}

}  // namespace
