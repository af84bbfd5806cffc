#include "zonfer/inputfiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "common/temperature_limit.h"
#include "common/text.h"
#include "tests/test_support.h"

namespace {

// A complete record whose values survive the writer's formats exactly
// (six decimals for "%-lf", seven significant digits for "%-le").
SampleParams sample_record() {
  SampleParams p;
  p.tab = "npme";
  p.output_filename = "C:\\ZONFINP.txt";
  p.Sample = "Probe00";
  p.erdstart = 0.002, p.erd = 0.002, p.rdeb = 3.5e-6, p.Rdebstart = 3.5e-6, p.e = 1e-4;
  p.re = 3e-5, p.rel1 = 2e-6, p.reld = 2e-6, p.etah = -2, p.pri = 0.2, p.rels = 0.001;
  p.rele = 2e-6;
  p.xc = 0.22, p.Epcv = 18.52080174, p.Pkane = 8.4e-8, p.M = -4.758, p.LMN = 6.59938;
  p.Lprime = -6.62028, p.Del = 1.0382, p.ao = 6.464554119e-8, p.Tim = 700, p.epso300K = 17.866;
  p.dv20 = -7.335425333, p.Held = 1, p.Hela = 1, p.Helid = 4, p.Helia = 4, p.Aprime = -0.645;
  p.gDo10 = 2, p.ggDs = 0.5, p.gDs = 0.001, p.gDd10 = 2, p.gDd20 = 1, p.ggD11 = 0.25;
  p.gD11 = 0.002, p.ggD21 = 0.125, p.gD21 = 0.003, p.gAo10 = 4, p.ggAs = 1.5, p.gAs = 0.004;
  p.gAd10 = 4, p.gAd20 = 6, p.ggA11 = 2.5, p.gA11 = 0.005, p.ggA01 = 3.5, p.gA01 = 0.006;
  p.gDp1 = 2, p.gAp1 = 4;
  p.ab2Ds = 4, p.ab2As = 4.5, p.ab2D1 = 4.25, p.ab2A1 = 4.75, p.abeD2 = 2.5, p.abeD1 = 0.5752;
  p.abeA2 = 2.75, p.abeA1 = 0.5753;
  p.mhh = 0.403571, p.Ds = 5e15, p.Dd = 1e14, p.As = 1e15, p.Ad = 5e14, p.Dp1 = 2e14;
  p.Ap1 = 3e14, p.eDp10 = -0.05, p.eAp10 = 0.03;
  p.sDs1 = 0.1, p.sDp1 = 0.2, p.sDd1 = 0.3, p.sDd2 = 0.4, p.sec = 0.5;
  p.sAs1 = 0.6, p.sAp1 = 0.7, p.sAd1 = 0.8, p.sAd2 = 0.9, p.shv = 0.05;
  p.ib_spin = 1;
  p.gDEF_gk_limit = 0.0025, p.gDEF_zw_limit = 0.002, p.gPARAM_cb_ib = 0.00025;
  return p;
}

std::string write_sample(const TempDir& dir, const SampleParams& p) {
  OutFile out;
  const std::string path = dir.file("ZONFINP.txt");
  EXPECT_TRUE(out_open(out, path));
  write_sample_file(out, p);
  out_close(out);
  return path;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

}  // namespace

TEST(DeriveSampleValues, CompositionPointTwoWithDefaultInputs) {
  SampleParams p;
  p.xc = 0.2;
  p.Pkane = 8.4e-8;
  p.erd = 0.002;
  p.rdeb = 3.5e-6;
  derive_sample_values(usual_kane_inputs(), p);

  EXPECT_NEAR(p.Del, 1.042, 1e-12);
  EXPECT_NEAR(p.epso300K, 18.06, 1e-12);
  EXPECT_NEAR(p.ao, 6.4644256e-8, 1e-15);
  EXPECT_NEAR(p.M, -4.78, 1e-12);
  EXPECT_NEAR(p.LMN, 6.6358, 1e-12);
  EXPECT_NEAR(p.mhh, 0.40769, 5e-6);
  // By hand: A' = 0.05 - 0.7, L' = 0.3452 - 7, dv20 = (2L' + M)/3 - 0.2 LMN,
  // Ep = (8.4e-8)^2 / 3.809772e-16.
  EXPECT_NEAR(p.Aprime, -0.65, 1e-12);
  EXPECT_NEAR(p.Lprime, -6.6548, 1e-12);
  EXPECT_NEAR(p.dv20, -18.0896 / 3 - 1.32716, 1e-12);
  EXPECT_NEAR(p.Epcv, 7.056e-15 / 3.809772e-16, 1e-12);
  EXPECT_EQ(p.erdstart, 0.002);
  EXPECT_EQ(p.Rdebstart, 3.5e-6);
}

TEST(SampleFile, LinesHaveTheWriterFormats) {
  TempDir dir;
  SampleParams p = sample_record();
  p.Sample = "Образец-7";
  const std::string text = read_file(write_sample(dir, p));
  const auto lines = lines_of(text);
  ASSERT_EQ(lines.size(), 10u);
  // The sample text is Windows-1251 in the file.
  EXPECT_EQ(lines[0], "npme C:\\ZONFINP.txt \xCE\xE1\xF0\xE0\xE7\xE5\xF6-7");
  EXPECT_EQ(lines[1],
            "2.000000e-03 2.000000e-03 3.500000e-06 3.500000e-06 1.000000e-04 3.000000e-05 "
            "2.000000e-06 2.000000e-06 -2.000000e+00 2.000000e-01 1.000000e-03 2.000000e-06");
  EXPECT_EQ(lines[2],
            "0.220000 1.852080174e+01 8.400000e-08 -4.758000e+00 6.599380e+00 -6.620280e+00 "
            "1.038200 6.464554119e-08 700.000000 17.866000 -7.335425333e+00 1.000000 1.000000 "
            "4.000000 4.000000 -6.450000e-01");
  // Ad2's excited-state factors (2.5, 0.005) before Ad1's (3.5, 0.006).
  EXPECT_EQ(lines[3],
            "2.000000 0.500000 0.001000 2.000000 1.000000 0.250000 0.002000 0.125000 0.003000 "
            "4.000000 1.500000 0.004000 4.000000 6.000000 2.500000 0.005000 3.500000 0.006000 "
            "2.000000 4.000000");
  EXPECT_EQ(lines[4], "4.000000 4.500000 4.250000 4.750000 2.500000 0.575200 2.750000 0.575300");
  EXPECT_EQ(lines[5],
            "0.403571 5.000000e+15 1.000000e+14 1.000000e+15 5.000000e+14 2.000000e+14 "
            "3.000000e+14 -5.000000e-02 3.000000e-02");
  EXPECT_EQ(lines[6], "0.100000 0.200000 0.300000 0.400000 0.500000");
  EXPECT_EQ(lines[7], "0.600000 0.700000 0.800000 0.900000 0.050000");
  EXPECT_EQ(lines[8], "1");
  EXPECT_EQ(lines[9], "0.002500 0.002000 0.000250");
  EXPECT_EQ(text.back(), '\n');
}

TEST(SampleFile, WriteThenReadGivesTheRecordBack) {
  TempDir dir;
  SampleParams p = sample_record();
  p.Sample = "Образец-7";
  write_sample(dir, p);
  write_file(dir.file("ZULTEMPR.txt"), "2 300 77");

  SampleParams r;
  TempArray t;
  std::string why;
  ASSERT_EQ(read_input_files(dir.file("ZONFINP.txt"), dir.file("ZULTEMPR.txt"), r, t, &why),
            InputStatus::ok)
      << why;
  EXPECT_EQ(r.tab, p.tab);
  EXPECT_EQ(r.output_filename, p.output_filename);
  EXPECT_EQ(r.Sample, p.Sample);
  // Every double of the record, member by member, in declaration order.
  const double SampleParams::*fields[] = {
      &SampleParams::erdstart, &SampleParams::erd,    &SampleParams::rdeb,
      &SampleParams::Rdebstart, &SampleParams::e,     &SampleParams::re,
      &SampleParams::rel1,     &SampleParams::reld,   &SampleParams::etah,
      &SampleParams::pri,      &SampleParams::rels,   &SampleParams::rele,
      &SampleParams::xc,       &SampleParams::Epcv,   &SampleParams::Pkane,
      &SampleParams::M,        &SampleParams::LMN,    &SampleParams::Lprime,
      &SampleParams::Del,      &SampleParams::ao,     &SampleParams::Tim,
      &SampleParams::epso300K, &SampleParams::dv20,   &SampleParams::Held,
      &SampleParams::Hela,     &SampleParams::Helid,  &SampleParams::Helia,
      &SampleParams::Aprime,   &SampleParams::gDo10,  &SampleParams::ggDs,
      &SampleParams::gDs,      &SampleParams::gDd10,  &SampleParams::gDd20,
      &SampleParams::ggD11,    &SampleParams::gD11,   &SampleParams::ggD21,
      &SampleParams::gD21,     &SampleParams::gAo10,  &SampleParams::ggAs,
      &SampleParams::gAs,      &SampleParams::gAd10,  &SampleParams::gAd20,
      &SampleParams::ggA11,    &SampleParams::gA11,   &SampleParams::ggA01,
      &SampleParams::gA01,     &SampleParams::gDp1,   &SampleParams::gAp1,
      &SampleParams::ab2Ds,    &SampleParams::ab2As,  &SampleParams::ab2D1,
      &SampleParams::ab2A1,    &SampleParams::abeD2,  &SampleParams::abeD1,
      &SampleParams::abeA2,    &SampleParams::abeA1,  &SampleParams::mhh,
      &SampleParams::Ds,       &SampleParams::Dd,     &SampleParams::As,
      &SampleParams::Ad,       &SampleParams::Dp1,    &SampleParams::Ap1,
      &SampleParams::eDp10,    &SampleParams::eAp10,  &SampleParams::sDs1,
      &SampleParams::sDp1,     &SampleParams::sDd1,   &SampleParams::sDd2,
      &SampleParams::sec,      &SampleParams::sAs1,   &SampleParams::sAp1,
      &SampleParams::sAd1,     &SampleParams::sAd2,   &SampleParams::shv,
      &SampleParams::gDEF_gk_limit, &SampleParams::gDEF_zw_limit, &SampleParams::gPARAM_cb_ib,
  };
  int i = 0;
  for (auto f : fields) {
    EXPECT_NEAR(r.*f, p.*f, std::fabs(p.*f) * 1e-9) << "field " << i;
    ++i;
  }
  EXPECT_EQ(r.ib_spin, 1);
  EXPECT_EQ(r.mott_merge, 1);  // no eleventh line: the default
}

// The Mott switch of the shallow impurity bands: an eleventh line only when
// the bands are kept separate, read back as written.
TEST(SampleFile, TheMottSwitchHasALineOfItsOwnOnlyWhenOff) {
  for (int merge : {0, 1}) {
    TempDir dir;
    SampleParams p = sample_record();
    p.mott_merge = merge;
    const auto lines = lines_of(read_file(write_sample(dir, p)));
    ASSERT_EQ(lines.size(), merge == 1 ? 10u : 11u);
    if (merge == 0) {
      EXPECT_EQ(lines[10], "0");
    }
    write_file(dir.file("ZULTEMPR.txt"), "1 77");
    SampleParams r;
    TempArray t;
    std::string why;
    ASSERT_EQ(read_input_files(dir.file("ZONFINP.txt"), dir.file("ZULTEMPR.txt"), r, t, &why),
              InputStatus::ok)
        << why;
    EXPECT_EQ(r.mott_merge, merge);
  }
}

TEST(TemperatureFile, BothLayoutsGiveTheSameArray) {
  TempArray t;
  t.nt = 13;
  for (int i = 0; i < t.nt; ++i) t.T[i] = 300.0 - 20.0 * i - 0.125;
  TempDir dir;
  OutFile kb, job;
  ASSERT_TRUE(out_open(kb, dir.file("kb.txt")));
  write_temperatures_keyboard(kb, t);
  out_close(kb);
  ASSERT_TRUE(out_open(job, dir.file("job.txt")));
  write_temperatures_job(job, t);
  out_close(job);

  const std::string kb_text = read_file(dir.file("kb.txt"));
  EXPECT_EQ(kb_text.substr(0, 19), "13 299.875 279.875 ");
  EXPECT_EQ(kb_text.find('\n'), std::string::npos);
  // Six values a line, no line end after the last.
  const auto job_lines = lines_of(read_file(dir.file("job.txt")));
  ASSERT_EQ(job_lines.size(), 3u);
  EXPECT_EQ(job_lines[2], "59.8750 ");

  TempArray a, b;
  std::string why;
  ASSERT_TRUE(read_temperature_file(dir.file("kb.txt"), a, &why)) << why;
  ASSERT_TRUE(read_temperature_file(dir.file("job.txt"), b, &why)) << why;
  ASSERT_EQ(a.nt, 13);
  ASSERT_EQ(b.nt, 13);
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(a.T[i], t.T[i]);
    EXPECT_EQ(b.T[i], t.T[i]);
  }
}

struct ValueCheckCase {
  double pri, eDp10, eAp10;
  InputStatus expected;
};

TEST(ReadInputFiles, PriAndEDp10Checks) {
  const ValueCheckCase cases[] = {
      {0.0, -0.05, 0.03, InputStatus::bad_pri},    {1.0, -0.05, 0.03, InputStatus::bad_pri},
      {-0.2, -0.05, 0.03, InputStatus::bad_pri},   {0.5, -0.05, 0.03, InputStatus::ok},
      {0.5, 0.0, 0.03, InputStatus::bad_eDp10},    {0.5, 0.01, 0.03, InputStatus::bad_eDp10},
      {0.5, -1e-9, 0.03, InputStatus::ok},         {0.5, -0.05, -0.02, InputStatus::ok},
      {0.0, 0.0, 0.03, InputStatus::bad_pri},  // pri is checked first
  };
  TempDir dir;
  write_file(dir.file("ZULTEMPR.txt"), "1 77");
  for (const auto& c : cases) {
    SampleParams p = sample_record();
    p.pri = c.pri;
    p.eDp10 = c.eDp10;
    p.eAp10 = c.eAp10;
    write_sample(dir, p);
    SampleParams r;
    TempArray t;
    std::string why;
    EXPECT_EQ(read_input_files(dir.file("ZONFINP.txt"), dir.file("ZULTEMPR.txt"), r, t, &why),
              c.expected)
        << "pri=" << c.pri << " eDp10=" << c.eDp10 << " eAp10=" << c.eAp10 << " " << why;
  }
}

TEST(ReadInputFiles, LineOneWordsUpToTheirWidths) {
  TempDir dir;
  write_file(dir.file("ZULTEMPR.txt"), "1 77");
  SampleParams p = sample_record();
  p.Sample = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";  // 30 characters
  p.output_filename = "C:\\ZONFINP.txt1";  // 15 characters
  write_sample(dir, p);
  SampleParams r;
  TempArray t;
  std::string why;
  ASSERT_EQ(read_input_files(dir.file("ZONFINP.txt"), dir.file("ZULTEMPR.txt"), r, t, &why),
            InputStatus::ok)
      << why;
  EXPECT_EQ(r.tab, "npme");
  EXPECT_EQ(r.output_filename, p.output_filename);
  EXPECT_EQ(r.Sample, p.Sample);
}

struct UnreadableCase {
  const char* what;
  const char* zultempr;  // nullptr: no file
  int drop_zonfinp_from_line;  // 0: the whole file; 11: no file; else lines from here are cut
  const char* replace_from;  // replace the first occurrence of this in ZONFINP ...
  const char* replace_to;    // ... by this
  const char* file_named;    // the reason names this file
  const char* reason_has;    // and contains this
};

TEST(ReadInputFiles, UnreadableInputIsReportedWithFileAndReason) {
  const UnreadableCase cases[] = {
      {"no temperature file", nullptr, 0, nullptr, nullptr, "ZULTEMPR.txt", "does not exist"},
      {"empty temperature file", "", 0, nullptr, nullptr, "ZULTEMPR.txt", "ends too early"},
      {"count is a word", "three 300 200 100", 0, nullptr, nullptr, "ZULTEMPR.txt", "not an integer"},
      {"count with a fraction", "2.5 300 200", 0, nullptr, nullptr, "ZULTEMPR.txt",
       "nt (number of temperatures): not an integer"},
      {"count zero", "0", 0, nullptr, nullptr, "ZULTEMPR.txt", "outside 1..200"},
      {"count above 200", "201 300", 0, nullptr, nullptr, "ZULTEMPR.txt", "outside 1..200"},
      {"count negative", "-3 300", 0, nullptr, nullptr, "ZULTEMPR.txt", "outside 1..200"},
      {"count beyond int", "4294967297 300", 0, nullptr, nullptr, "ZULTEMPR.txt",
       "nt (number of temperatures): an integer too large"},
      {"fewer values than counted", "3 300 200", 0, nullptr, nullptr, "ZULTEMPR.txt",
       "temperature 3 of 3: the file ends too early"},
      {"letters among values", "3 300 abc 100", 0, nullptr, nullptr, "ZULTEMPR.txt",
       "temperature 2 of 3: not a number"},
      {"infinite temperature", "2 inf 200", 0, nullptr, nullptr, "ZULTEMPR.txt",
       "temperature 1 of 2: not a finite number"},
      {"nan in line 6", "1 77", 0, "5.000000e+15", "nan", "ZONFINP.txt",
       "line 6, value Ds: not a finite number"},
      {"no sample file", "1 77", 11, nullptr, nullptr, "ZONFINP.txt", "does not exist"},
      {"sample file ends in line 6", "1 77", 6, nullptr, nullptr, "ZONFINP.txt",
       "line 6, value mhh: the file ends too early"},
      {"no ib_spin", "1 77", 9, nullptr, nullptr, "ZONFINP.txt", "line 9, value ib_spin"},
      {"ib_spin beyond int", "1 77", 0, "\n1\n", "\n4294967297\n", "ZONFINP.txt",
       "line 9, value ib_spin: an integer too large"},
      {"no line 10", "1 77", 10, nullptr, nullptr, "ZONFINP.txt", "line 10, value gDEF_gk_limit"},
      {"letters in line 3", "1 77", 0, "0.220000 ", "x0.22 ", "ZONFINP.txt",
       "line 3, value xc: not a number"},
      {"sample text too long", "1 77", 0, "Probe00", "Probe00_is_a_name_longer_than_30", "ZONFINP.txt",
       "value Sample: longer than 30"},
      {"table key too long", "1 77", 0, "npme", "npmex", "ZONFINP.txt", "value tab: longer than 4"},
      {"empty sample file", "1 77", 1, nullptr, nullptr, "ZONFINP.txt",
       "value tab: the file ends too early"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    if (c.zultempr) write_file(dir.file("ZULTEMPR.txt"), c.zultempr);
    if (c.drop_zonfinp_from_line != 11) {
      std::string text = read_file(write_sample(dir, sample_record()));
      if (c.drop_zonfinp_from_line > 0) {
        auto lines = lines_of(text);
        lines.resize(c.drop_zonfinp_from_line - 1);
        text = join_lines(lines);
      }
      if (c.replace_from) {
        const size_t at = text.find(c.replace_from);
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, std::string(c.replace_from).size(), c.replace_to);
      }
      write_file(dir.file("ZONFINP.txt"), text);
    }
    SampleParams r;
    TempArray t;
    std::string why;
    EXPECT_EQ(read_input_files(dir.file("ZONFINP.txt"), dir.file("ZULTEMPR.txt"), r, t, &why),
              InputStatus::unreadable)
        << c.what;
    EXPECT_NE(why.find(dir.file(c.file_named)), std::string::npos) << c.what << ": " << why;
    EXPECT_NE(why.find(c.reason_has), std::string::npos) << c.what << ": " << why;
  }
}

// A control byte or a token of a megabyte in ZONFINP.txt is not echoed raw.
TEST(ReadInputFiles, MessagesQuoteTokensTamed) {
  for (const std::string& token : {std::string("\x1b[2J\x07"), std::string(1 << 20, '7') + "x"}) {
    TempDir dir;
    std::string text = read_file(write_sample(dir, sample_record()));
    text.replace(text.find("0.220000 "), 8, token);
    write_file(dir.file("ZONFINP.txt"), text);
    SampleParams r;
    std::string why;
    EXPECT_EQ(read_sample_file(dir.file("ZONFINP.txt"), r, &why), InputStatus::unreadable);
    EXPECT_NE(why.find("line 3, value xc: not a number ('" + quoted_token(token) + "')"),
              std::string::npos)
        << why.substr(0, 200);
    EXPECT_LT(why.size(), 400u);
  }
}

TEST(ReadInputFiles, ADirectoryUnderAnInputNameCannotBeRead) {
  for (const char* name : {"ZULTEMPR.txt", "ZONFINP.txt"}) {
    TempDir dir;
    write_file(dir.file("ZULTEMPR.txt"), "1 77");
    write_sample(dir, sample_record());
    std::remove(dir.file(name).c_str());
    ASSERT_EQ(mkdir(dir.file(name).c_str(), 0755), 0);
    SampleParams r;
    TempArray t;
    std::string why;
    EXPECT_EQ(read_input_files(dir.file("ZONFINP.txt"), dir.file("ZULTEMPR.txt"), r, t, &why),
              InputStatus::unreadable);
    EXPECT_NE(why.find(dir.file(name) + ": line 1, value "), std::string::npos) << why;
    EXPECT_NE(why.find("the file cannot be read"), std::string::npos) << why;
  }
}

TEST(ReadInputFiles, AFifoUnderAnInputNameIsRefusedWithoutWaiting) {
  for (const char* name : {"ZULTEMPR.txt", "ZONFINP.txt"}) {
    TempDir dir;
    write_file(dir.file("ZULTEMPR.txt"), "1 77");
    write_sample(dir, sample_record());
    std::remove(dir.file(name).c_str());
    ASSERT_EQ(mkfifo(dir.file(name).c_str(), 0644), 0);
    SampleParams r;
    TempArray t;
    std::string why;
    EXPECT_EQ(read_input_files(dir.file("ZONFINP.txt"), dir.file("ZULTEMPR.txt"), r, t, &why),
              InputStatus::unreadable);
    EXPECT_NE(why.find("cannot be opened"), std::string::npos) << why;
  }
}

// The writer puts every group of values on its own line; a value lost or
// added on a line is named there instead of shifting every later value.
TEST(ReadInputFiles, EveryLineHoldsItsOwnCountOfValues) {
  const struct {
    const char* what;
    int line;                 // 1-based line to change
    const char* from;         // replace this part of the line (nullptr: the whole line) ...
    const char* to;           // ... by this
    const char* reason_has;   // nullptr: the file is read
  } cases[] = {
      {"a value deleted from line 6", 6, "5.000000e+15 ", "", "line 6 holds 8 values where 9 belong"},
      {"a value added to line 3", 3, "-6.450000e-01", "-6.450000e-01 1.0",
       "line 3 holds 17 values where 16 belong"},
      {"a fraction where ib_spin belongs", 9, nullptr, "0.100000",
       "line 9, value ib_spin: not an integer"},
      {"ib_spin neither 0 nor 1", 9, nullptr, "99", "line 9, value ib_spin: 99 is neither 0 nor 1"},
      {"ib_spin with a sign", 9, nullptr, "-1", "neither 0 nor 1"},
      {"a fourth word on line 1", 1, "Probe00", "Probe00 extra", "line 1 holds 4 values where 3 belong"},
      {"an empty line 7", 7, nullptr, "", "line 7 holds 0 values where 5 belong"},
      {"three values on line 11", 11, nullptr, "1 2 3", "line 11 holds 3 values where 1 belong"},
      {"a fraction on line 11", 11, nullptr, "0.5", "line 11, value mott_merge: not an integer"},
      {"mott_merge neither 0 nor 1", 11, nullptr, "2",
       "line 11, value mott_merge: 2 is neither 0 nor 1"},
      {"mott_merge 0 after a blank line", 11, nullptr, "\n0", nullptr},
      {"text after line 11", 11, nullptr, "1\n\n5", "line 13: text after the last line"},
      {"blank lines after line 10", 11, nullptr, "  \n\n", nullptr},
      {"ib_spin 0", 9, nullptr, "0", nullptr},
      {"tabs and a carriage return", 7, nullptr, "0.1\t0.2 0.3 0.4 0.5\r", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    write_file(dir.file("ZULTEMPR.txt"), "1 77");
    std::vector<std::string> lines = lines_of(read_file(write_sample(dir, sample_record())));
    ASSERT_EQ(lines.size(), 10u);
    if (c.line == 11) {
      lines.push_back(c.to);
    } else if (c.from == nullptr) {
      lines[c.line - 1] = c.to;
    } else {
      std::string& l = lines[c.line - 1];
      const size_t at = l.find(c.from);
      ASSERT_NE(at, std::string::npos) << l;
      l.replace(at, std::string(c.from).size(), c.to);
    }
    write_file(dir.file("ZONFINP.txt"), join_lines(lines));
    SampleParams r;
    TempArray t;
    std::string why;
    const InputStatus s =
        read_input_files(dir.file("ZONFINP.txt"), dir.file("ZULTEMPR.txt"), r, t, &why);
    if (c.reason_has == nullptr) {
      EXPECT_EQ(s, InputStatus::ok) << why;
    } else {
      EXPECT_EQ(s, InputStatus::unreadable);
      EXPECT_NE(why.find(dir.file("ZONFINP.txt") + ": "), std::string::npos) << why;
      EXPECT_NE(why.find(c.reason_has), std::string::npos) << why;
    }
  }
}

TEST(TemperatureFile, MoreValuesThanCountedAreRefused) {
  TempDir dir;
  write_file(dir.file("ZULTEMPR.txt"), "2 300 200 100 ");
  TempArray t;
  std::string why;
  EXPECT_FALSE(read_temperature_file(dir.file("ZULTEMPR.txt"), t, &why));
  EXPECT_NE(why.find("more values than the count 2"), std::string::npos) << why;
}

// The whole array is judged before a run starts: inside the suite's accepted
// temperatures, strictly falling; the first fault found and where it is.
TEST(TemperatureCheck, RangeAndStrictOrder) {
  const struct {
    std::vector<double> T;
    TemperatureCheck result;
    int bad;
  } cases[] = {
      {{300}, TemperatureCheck::ok, -1},
      {{1000, 999.9999, 1}, TemperatureCheck::ok, -1},
      {{300, 300}, TemperatureCheck::not_below_first, 1},
      {{77, 100, 300}, TemperatureCheck::not_below_first, 1},
      {{300, 200, 250}, TemperatureCheck::not_below_previous, 2},
      {{300, 200, 200}, TemperatureCheck::not_below_previous, 2},
      {{1, 0}, TemperatureCheck::out_of_range, 1},
      {{1, -77}, TemperatureCheck::out_of_range, 1},
      {{1000.5}, TemperatureCheck::out_of_range, 0},
      // Below the coldest temperature the model computes.
      {{300, 1e-8}, TemperatureCheck::out_of_range, 1},
      {{1e-300}, TemperatureCheck::out_of_range, 0},
      {{300, 77, std::nextafter(kMinTemperature, 0.0)}, TemperatureCheck::out_of_range, 2},
      // A value out of range is found before an order fault after it.
      {{300, 0, 400}, TemperatureCheck::out_of_range, 1},
      {{300, NAN}, TemperatureCheck::out_of_range, 1},
  };
  for (const auto& c : cases) {
    TempArray t;
    t.nt = static_cast<int>(c.T.size());
    for (int i = 0; i < t.nt; ++i) t.T[i] = c.T[i];
    int bad = -1;
    const TemperatureCheck r = check_temperatures(t, &bad);
    EXPECT_EQ(r, c.result) << t.nt << " values, last " << c.T.back();
    if (c.result == TemperatureCheck::ok) continue;
    EXPECT_EQ(bad, c.bad);
    const std::string text = temperature_check_text(t, r, bad);
    // A value out of range gets the suite's one message, its position first.
    if (r == TemperatureCheck::out_of_range)
      EXPECT_EQ(text, str_printf("\n Temperature %d of %d: %s.\n", c.bad + 1, t.nt,
                                 temperature_refusal(c.T[c.bad]).c_str()));
    else
      EXPECT_NE(text.find(str_printf("%-.4lf", c.T[c.bad])), std::string::npos) << text;
  }
}
