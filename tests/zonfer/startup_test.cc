#include "zonfer/startup.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/test_support.h"

namespace {

size_t line_count(const std::string& text) {
  size_t n = 0;
  for (char c : text)
    if (c == '\n') ++n;
  return n;
}

}  // namespace

// The headers must reach the disk before the first temperature is computed: a
// run stopped inside that temperature by a signal (no stdio flush at exit) still
// leaves both files with their parameter blocks.
TEST(OutputHeaders, BothFilesAreOnDiskBeforeTheLoop) {
  TempDir dir;
  RunContext run;
  run.opt.drive = 'C';
  run.results_path = dir.file("m.txt");
  run.alldata_path = dir.file("m_ALL.txt");
  ASSERT_TRUE(out_open(run.results, run.results_path));
  ASSERT_TRUE(out_open(run.alldata, run.alldata_path));

  SampleParams p;
  p.tab = "npme";
  p.Sample = "probe";
  p.xc = 0.25;
  p.epso300K = 99.0;  // the input's value is replaced by 20 - 9.4 xc
  p.mhh = 0.25;
  TempArray t;
  t.nt = 2;
  t.T[0] = 300.0;
  t.T[1] = 200.0;
  SolverState st;
  write_output_headers(run, p, t, st);

  // Read while both files are still open.
  const std::string alldata = read_file(run.alldata_path);
  const std::string results = read_file(run.results_path);
  EXPECT_EQ(line_count(alldata), 5u) << alldata;
  EXPECT_NE(alldata.find(" 1.765000000e+01    2 "), std::string::npos) << alldata;
  EXPECT_NE(results.find("epso300\xca=17.650;Tab=npme;"), std::string::npos) << results;
  EXPECT_NE(results.find(table_header_literal(TableKey::npme)), std::string::npos);
  EXPECT_DOUBLE_EQ(st.band.mhh32, 0.125);

  out_close(run.results);
  out_close(run.alldata);
}
