// The values that follow the composition, against the sample files quorin
// itself writes: a sample moved to another x is quorin's sample at that x.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/composition.h"
#include "tests/test_support.h"
#include "zonfer/inputfiles.h"

namespace {

// quorin's sample in a fresh directory of tmp.
std::string fresh_quorin_sample(const TempDir& tmp, const std::string& xc,
                                const TextEdits& job_edits = {}) {
  static int runs = 0;
  return quorin_sample(tmp.file("q" + std::to_string(runs++)), xc, job_edits);
}

SampleParams parsed(const TempDir& tmp, const std::string& bytes) {
  write_file(tmp.file("sample.txt"), bytes);
  SampleParams p;
  std::string why;
  EXPECT_EQ(read_sample_file(tmp.file("sample.txt"), p, &why), InputStatus::ok) << why;
  return p;
}

std::string bytes_of(const TempDir& tmp, const SampleParams& p) {
  OutFile out;
  EXPECT_TRUE(out_open(out, tmp.file("written.txt")));
  write_sample_file(out, p);
  EXPECT_TRUE(out_close(out));
  return read_file(tmp.file("written.txt"));
}

std::vector<std::string> kept_names(const CompositionLaw& law) {
  std::vector<std::string> names;
  for (int i = 0; i < kComposedValueCount; ++i)
    if (law.kept[i]) names.push_back(kComposedValues[i].name);
  return names;
}

// quorin's sample at x = 0.22 moved to other compositions, the ends of the
// alloy included, is byte for byte the file quorin writes at that x.
TEST(Composition, AMovedSampleIsTheFileQuorinWritesAtTheNewX) {
  TempDir tmp;
  const SampleParams start = parsed(tmp, fresh_quorin_sample(tmp, "0.220000"));
  const CompositionLaw law = composition_law(start);
  EXPECT_EQ(kept_names(law), std::vector<std::string>{});
  EXPECT_EQ(composition_law_note(law, start), "");
  for (const char* xc : {"0.000000", "0.165000", "0.310000", "0.600000", "1.000000"}) {
    SampleParams p = start;
    move_composition(law, std::stod(xc), p);
    EXPECT_EQ(bytes_of(tmp, p), fresh_quorin_sample(tmp, xc)) << xc;
  }
}

// quorin keeps x in memory as typed and prints it with six decimals: its
// values at x = 0.2234567 still count as its own at the printed 0.223457.
TEST(Composition, AnXTypedWithMoreDigitsThanTheFileKeepsIsQuorins) {
  TempDir tmp;
  const SampleParams start = parsed(tmp, fresh_quorin_sample(tmp, "0.2234567"));
  ASSERT_EQ(start.xc, 0.223457);
  const CompositionLaw law = composition_law(start);
  EXPECT_EQ(kept_names(law), std::vector<std::string>{});
  EXPECT_EQ(law.values_xc, start.xc);
}

struct OverrideCase {
  const char* what;
  TextEdits job_edits;   // of quorin's input
  TextEdits file_edits;  // of quorin's ZONFINP.txt, by hand
  std::vector<std::string> kept;
  std::string note;
};

// A file that is not quorin's sample at its own x: the values set by hand or
// with other coefficients stay, the others follow x; a file whose x alone was
// typed over follows x in every value.
TEST(Composition, ValuesSetByHandStayAndTheOthersFollowX) {
  const std::vector<OverrideCase> cases = {
      {"other coefficients of M typed into quorin", {{"1.10000 5.00000", "1.10000 4.90000"}}, {},
       {"M", "dv20", "mhh"},
       "M = -4.658, dv20 = -7.28606, mhh = 0.427693 of the sample differ from what quorin "
       "derives at xc = 0.220000: they stay as the sample file gives them while xc is fitted"},
      {"the heavy-hole mass typed into the sample file", {}, {{"\n0.410151 ", "\n0.550000 "}},
       {"mhh"},
       "mhh = 0.55 of the sample differ from what quorin derives at xc = 0.220000: they stay as "
       "the sample file gives them while xc is fitted"},
      {"x typed over in the sample file", {}, {{"\n0.220000 ", "\n0.250000 "}}, {},
       "the band parameters of the sample are those quorin derives at xc = 0.220000, not at its "
       "xc = 0.250000: they follow xc as quorin derives them"},
      {"x and the heavy-hole mass typed over", {},
       {{"\n0.220000 ", "\n0.250000 "}, {"\n0.410151 ", "\n0.550000 "}}, {"mhh"},
       "the band parameters of the sample are those quorin derives at xc = 0.220000, not at its "
       "xc = 0.250000: they follow xc as quorin derives them; mhh = 0.55 of the sample differ "
       "from what quorin derives at xc = 0.220000: they stay as the sample file gives them while "
       "xc is fitted"},
  };
  TempDir tmp;
  SampleParams quorin_at_03 = parsed(tmp, fresh_quorin_sample(tmp, "0.300000"));
  for (const OverrideCase& c : cases) {
    const SampleParams start =
        parsed(tmp, edited_text(fresh_quorin_sample(tmp, "0.220000", c.job_edits), c.file_edits));
    const CompositionLaw law = composition_law(start);
    EXPECT_EQ(kept_names(law), c.kept) << c.what;
    EXPECT_EQ(composition_law_note(law, start), c.note) << c.what;
    // At x = 0.3 the kept values are the file's and every other one is quorin's.
    SampleParams moved = start, expected = quorin_at_03;
    move_composition(law, 0.3, moved);
    for (int i = 0; i < kComposedValueCount; ++i)
      if (law.kept[i]) expected.*(kComposedValues[i].field) = start.*(kComposedValues[i].field);
    EXPECT_EQ(bytes_of(tmp, moved), bytes_of(tmp, expected)) << c.what;
  }
}

}  // namespace
