#include "solver/neutrality.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "common/alldata.h"
#include "common/text.h"
#include "solver/loop.h"
#include "tests/test_support.h"
#include "zonfer/entry.h"
#include "zonfer/inputfiles.h"
#include "zonfer/startup.h"

namespace {

static_assert(sizeof(AllDataBlock) == kAllDataBlockValues * sizeof(double),
              "the block is compared as an array of its values");

// The blocks of a few temperatures of a sample, solved in memory as zonfer
// solves them, with the Fermi level bisected to kFermiBracketRel or, literal,
// to two machine epsilons.
std::vector<AllDataBlock> solve(const std::string& sample, const std::vector<double>& temps,
                                bool literal) {
  TempDir dir;
  RunContext run;
  run.num = make_solver_context();
  run.opt.drive = 'C';
  run.opt.quiet = true;
  EXPECT_TRUE(out_open(run.results, dir.file("r.txt")));
  EXPECT_TRUE(out_open(run.alldata, dir.file("a.txt")));
  SampleParams p;
  std::string why;
  EXPECT_EQ(read_sample_file(source_path(sample), p, &why), InputStatus::ok) << why;
  TempArray t;
  t.nt = static_cast<int>(temps.size());
  for (int i = 0; i < t.nt; ++i) t.T[i] = temps[i];
  SolverState st;
  st.quiet = true;
  st.silent = true;
  st.literal_bisection = literal;
  write_output_headers(run, p, t, st);
  LoopState loop;
  begin_temperatures(p, t.T[0], st, loop);
  std::vector<AllDataBlock> blocks;
  for (loop.iT = 0; loop.iT < t.nt; ++loop.iT) {
    AllDataBlock block;
    Screening scr;
    solve_temperature(run, p, t.T[loop.iT], st, loop, block, scr);
    end_temperature(st, loop, scr);
    blocks.push_back(block);
  }
  std::fclose(run.results.f);
  std::fclose(run.alldata.f);
  return blocks;
}

// Ending the bisection once the bracket is narrower than kFermiBracketRel
// (1e-11) of the Fermi level keeps every value of the block (densities,
// impurity-band parts, levels, smearing) within 1e-9 of the search to machine
// precision, relative to itself or, for a value that is the remainder of a
// large total, to the largest concentration, on the n-type example and the
// p-type bench sample from room temperature down. Each temperature starts from
// the values of the one before, so differences that grew from one temperature
// to the next would show as well. (A stop at 1e-10 already moves some
// impurity-band values by 1.3e-9, one at 1e-6 moves hundreds of values.)
struct SolveCase {
  const char* sample;
  std::vector<double> temps;
};

TEST(FermiSearch, BracketStopKeepsTheLiteralValues) {
  const SolveCase cases[] = {{"examples/ZONFINP.txt", {300.0, 150.0, 40.0}},
                             {"bench/ZONFINP_p_smeared.txt", {300.0, 120.0, 30.0}}};
  for (const auto& c : cases) {
    const std::vector<AllDataBlock> fast = solve(c.sample, c.temps, false);
    const std::vector<AllDataBlock> lit = solve(c.sample, c.temps, true);
    ASSERT_EQ(fast.size(), lit.size());
    for (size_t k = 0; k < fast.size(); ++k) {
      double a[kAllDataBlockValues], b[kAllDataBlockValues];
      std::memcpy(a, &fast[k], sizeof a);
      std::memcpy(b, &lit[k], sizeof b);
      // Some values are what is left of a large total once its other parts
      // are taken off (the localized light holes of the hole density, the
      // centers of a band's second charge state): their rounding is that of
      // the total, the largest concentration of the block.
      const AllDataBlock& L = lit[k];
      const double total = std::max({L.phhmob + L.phhloc + L.plhmob + L.plhloc,
                                     L.nmob + L.nloc, L.pdo + L.dsn1, L.nao + L.Asn1});
      auto index = [](size_t offset) { return static_cast<int>(offset / sizeof(double)); };
      const int remainders[] = {index(offsetof(AllDataBlock, plhloc)),
                                index(offsetof(AllDataBlock, Dsn2)),
                                index(offsetof(AllDataBlock, Asn2)),
                                index(offsetof(AllDataBlock, Ddn2)),
                                index(offsetof(AllDataBlock, Adn2))};
      EXPECT_NE(L.eta1, 0.0);
      EXPECT_GT(L.gk, 0.0);
      for (int i = 0; i < kAllDataBlockValues; ++i) {
        const double d = std::fabs(a[i] - b[i]);
        const bool remainder =
            std::find(std::begin(remainders), std::end(remainders), i) != std::end(remainders);
        const bool near = d <= 1e-9 * std::fabs(b[i]) || (remainder && d <= 1e-9 * total);
        EXPECT_TRUE(near) << c.sample << " T " << c.temps[k] << " value " << i << ": " << a[i]
                          << " vs " << b[i];
      }
    }
  }
}

}  // namespace
