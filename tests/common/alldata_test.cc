#include "common/alldata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace {

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> tokens(const std::string& line) {
  std::istringstream s(line);
  std::vector<std::string> t;
  std::string w;
  while (s >> w) t.push_back(w);
  return t;
}

AllDataHeader sample_header() {
  AllDataHeader h;
  h.xc = 0.21;
  h.Epcv = 19.0;
  h.gDo10 = 2;
  h.P = 8.4e-8;
  h.Ds = 1.5e15;
  h.M = -0.5;
  h.As = 3e16;
  h.LMN = 1.25;
  h.Ad = 2e14;
  h.gA01 = 0.5;
  h.Lprime = 0.75;
  h.Dd = 4e13;
  h.mhh = 0.55;
  h.e = 1e-4;
  h.Del = 0.96;
  h.re = 3e-5;
  h.ab2Ds = 4;
  h.ao = 1.2e-6;
  h.Helia = 4;
  h.Sample = "Probe00";
  h.abeD1 = 0.5752;
  h.Tim = 700;
  h.epso300K = 18.026;
  h.nt = 3;
  h.erd = 0.002;
  h.eDp10 = 0.045;
  h.rel1 = 2e-6;
  h.dv20 = 0.125;
  h.Rdebstart = 3.5e-6;
  h.Dp1 = 1e14;
  h.Ap1 = 2e14;
  h.reld = 2e-6;
  h.etah = -2;
  h.pri = 0.2;
  h.rels = 0.001;
  h.gDp1 = 2;
  h.gAp1 = 4;
  h.Aprime = 1.5;
  h.sDs1 = 0.25;
  h.sec = 0.125;
  h.shv = 0.375;
  h.ib_spin = 1;
  h.gDEF_gk_limit = 0.0025;
  h.gDEF_zw_limit = 0.0025;
  h.gPARAM_cb_ib = 2.5e-4;
  return h;
}

// A block whose k-th value in file order (1-based) is k + 0.5, typed by hand
// in lines of the documented lengths (18, 20, 20, 16, 14, 16, 14, 16, 17, 4):
// the reader must put each value under its name. A count below 155 ends with
// a shorter last line.
std::string numbered_block_text(int count) {
  static const int kLengths[] = {18, 20, 20, 16, 14, 16, 14, 16, 17, 4};
  std::string text;
  int line = 0, on_line = 0;
  for (int k = 1; k <= count; ++k) {
    text += std::to_string(k) + ".5";
    if (++on_line == kLengths[line]) {
      text += "\n";
      ++line;
      on_line = 0;
    } else {
      text += " ";
    }
  }
  if (on_line > 0) text.back() = '\n';
  return text;
}

struct NamedPosition {
  const char* name;
  double AllDataBlock::*field;
  int position;  // 1-based in the block
};

const NamedPosition kPositions[] = {
    {"T", &AllDataBlock::T, 1},
    {"kt", &AllDataBlock::kt, 9},
    {"deD", &AllDataBlock::deD, 18},
    {"rdeb", &AllDataBlock::rdeb, 19},
    {"ds1mn", &AllDataBlock::ds1mn, 38},
    {"Dsln", &AllDataBlock::Dsln, 39},
    {"pDd2/2", &AllDataBlock::pDd2_2, 58},
    {"nAd2/2", &AllDataBlock::nAd2_2, 59},
    {"nmob", &AllDataBlock::nmob, 72},
    {"plhmob", &AllDataBlock::plhmob, 74},
    {"plhloc", &AllDataBlock::plhloc, 75},
    {"eta1", &AllDataBlock::eta1, 76},
    {"met1", &AllDataBlock::met1, 77},
    {"e2Dde", &AllDataBlock::e2Dde, 88},
    {"e1Dde", &AllDataBlock::e1Dde, 89},
    {"gamma", &AllDataBlock::gamma, 95},
    {"gk", &AllDataBlock::gk, 96},
    {"gk6", &AllDataBlock::gk6, 98},
    {"wDs2", &AllDataBlock::wDs2, 104},
    {"ebAs1", &AllDataBlock::ebAs1, 105},
    {"ccld", &AllDataBlock::ccld, 118},
    {"ccrld", &AllDataBlock::ccrld, 119},
    {"d1mp", &AllDataBlock::d1mp, 134},
    {"d1mn", &AllDataBlock::d1mn, 135},
    {"Rdebstart", &AllDataBlock::Rdebstart, 149},
    {"rAp1", &AllDataBlock::rAp1, 151},
    {"pdorelx", &AllDataBlock::pdorelx, 152},
    {"nap1relx", &AllDataBlock::nap1relx, 155},
};

FILE* open_text(const TempDir& dir, const std::string& text) {
  const std::string path = dir.file("data_ALL.txt");
  write_file(path, text);
  return fopen(path.c_str(), "rb");
}

std::string write_to_file(const TempDir& dir, void (*fill)(OutFile&, const void*),
                          const void* arg) {
  OutFile out;
  const std::string path = dir.file("written_ALL.txt");
  EXPECT_TRUE(out_open(out, path));
  fill(out, arg);
  out_close(out);
  return read_file(path);
}

void put_header(OutFile& out, const void* h) {
  write_alldata_header(out, *static_cast<const AllDataHeader*>(h));
}

void put_block(OutFile& out, const void* b) {
  const auto& block = *static_cast<const AllDataBlock*>(b);
  write_alldata_band_line(out, block);
  write_alldata_result_lines(out, block);
}

// Every value comes back within the precision of its printed format.
void expect_close(double got, double want, const char* what) {
  EXPECT_NEAR(got, want, 5e-4 * std::fabs(want) + 1e-12) << what;
}

}  // namespace

TEST(AllDataReader, PutsEveryBlockValueUnderItsName) {
  TempDir dir;
  FILE* in = open_text(dir, numbered_block_text(kAllDataBlockValues));
  ASSERT_NE(in, nullptr);
  AllDataBlock b;
  ASSERT_TRUE(read_alldata_block(in, b));
  for (const auto& p : kPositions) EXPECT_EQ(b.*p.field, p.position + 0.5) << p.name;
  EXPECT_FALSE(read_alldata_block(in, b)) << "no second block";
  fclose(in);
}

TEST(AllDataWriter, BlockHasTenLinesOfTheDocumentedLengths) {
  TempDir dir;
  FILE* in = open_text(dir, numbered_block_text(kAllDataBlockValues));
  AllDataBlock b;
  ASSERT_TRUE(read_alldata_block(in, b));
  fclose(in);

  const std::vector<std::string> lines = split_lines(write_to_file(dir, put_block, &b));
  const size_t lengths[] = {18, 20, 20, 16, 14, 16, 14, 16, 17, 4};
  ASSERT_EQ(lines.size(), 10u);
  int k = 1;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> t = tokens(lines[i]);
    ASSERT_EQ(t.size(), lengths[i]) << "line " << i;
    for (const std::string& w : t) {
      // The kinetic program reads value 96 as its averaging width: 0.001.
      const double want = (k == 96) ? 0.001 : k + 0.5;
      EXPECT_NEAR(std::stod(w), want, 1e-9) << "value " << k;
      ++k;
    }
  }
  EXPECT_EQ(lines[0].substr(0, 7), "1.5000 ") << "T as %.4f";
  EXPECT_EQ(tokens(lines[0])[1], "2.500000e+00") << "band values as %.6e";
  EXPECT_EQ(tokens(lines[1])[0], "19.5") << "result values as %.4g";
}

TEST(AllDataRoundTrip, HeaderAndBlockComeBack) {
  TempDir dir;
  const AllDataHeader h = sample_header();
  AllDataBlock b;
  b.T = 77.35;
  b.kt = 0.0066655;
  b.Eg = 0.1234567;
  b.rdeb = 3.4567e-6;
  b.nmob = 1.23456e15;
  b.met1 = -12.3456;
  b.gamma = 0.0012345;
  b.gk = 0.19;  // the amplitude itself is not kept: value 96 is the width 0.001
  b.nap1relx = -2.5e-3;

  OutFile out;
  const std::string path = dir.file("m_ALL.txt");
  ASSERT_TRUE(out_open(out, path));
  write_alldata_header(out, h);
  write_alldata_band_line(out, b);
  write_alldata_result_lines(out, b);
  out_close(out);

  FILE* in = fopen(path.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  AllDataHeader hr;
  std::string why;
  ASSERT_TRUE(read_alldata_header(in, hr, &why)) << why;
  AllDataBlock br;
  ASSERT_TRUE(read_alldata_block(in, br));
  EXPECT_FALSE(read_alldata_block(in, br));
  fclose(in);

  expect_close(hr.xc, h.xc, "xc");
  expect_close(hr.P, h.P, "P");
  expect_close(hr.Ds, h.Ds, "Ds");
  expect_close(hr.M, h.M, "M");
  expect_close(hr.gA01, h.gA01, "gA01");
  expect_close(hr.Lprime, h.Lprime, "L'");
  expect_close(hr.mhh, h.mhh, "mhh");
  expect_close(hr.re, h.re, "re");
  expect_close(hr.Helia, h.Helia, "Helia");
  EXPECT_EQ(hr.Sample, h.Sample);
  expect_close(hr.epso300K, h.epso300K, "epso300K");
  EXPECT_EQ(hr.nt, 3);
  expect_close(hr.erd, h.erd, "erd");
  expect_close(hr.Ap1, h.Ap1, "Ap1");
  expect_close(hr.etah, h.etah, "etah");
  expect_close(hr.Aprime, h.Aprime, "A'");
  expect_close(hr.shv, h.shv, "shv");
  EXPECT_EQ(hr.ib_spin, 1);
  expect_close(hr.gDEF_gk_limit, h.gDEF_gk_limit, "gDEF_gk_limit");
  expect_close(hr.gPARAM_cb_ib, h.gPARAM_cb_ib, "gPARAM_cb_ib");

  expect_close(br.T, b.T, "T");
  expect_close(br.kt, b.kt, "kt");
  expect_close(br.Eg, b.Eg, "Eg");
  expect_close(br.rdeb, b.rdeb, "rdeb");
  expect_close(br.nmob, b.nmob, "nmob");
  expect_close(br.met1, b.met1, "met1");
  expect_close(br.gamma, b.gamma, "gamma");
  EXPECT_EQ(br.gk, 0.001);
  expect_close(br.nap1relx, b.nap1relx, "nap1relx");
}

TEST(AllDataWriter, FileHasFiveHeaderLinesAndTenPerTemperature) {
  TempDir dir;
  AllDataHeader h = sample_header();
  OutFile out;
  const std::string path = dir.file("m_ALL.txt");
  ASSERT_TRUE(out_open(out, path));
  write_alldata_header(out, h);
  for (int i = 0; i < h.nt; ++i) {
    AllDataBlock b;
    b.T = 300.0 - 100.0 * i;
    write_alldata_band_line(out, b);
    write_alldata_result_lines(out, b);
  }
  out_close(out);
  const std::vector<std::string> lines = split_lines(read_file(path));
  EXPECT_EQ(lines.size(), 5u + 10u * 3u);
  const size_t lengths[] = {20, 21, 16, 19, 3};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(tokens(lines[i]).size(), lengths[i]) << "line " << i;
}

TEST(AllDataWriter, SampleIsRightAlignedIn31CharactersAndNtIn4) {
  struct Case {
    const char* sample;  // UTF-8
    int nt;
    std::string line_start;  // Windows-1251 bytes
    const char* nt_field;
  };
  const Case cases[] = {
      {"Probe00", 7, std::string(24, ' ') + "Probe00 ", "    7 "},
      // Four Cyrillic letters are four bytes in the file and four places of the field.
      {"Обр1", 200, std::string(27, ' ') + "\xCE\xE1\xF0" "1 ", "  200 "},
      {"S123456789012345678901234567890", 0, "S123456789012345678901234567890 ", "    0 "},
  };
  for (const auto& c : cases) {
    TempDir dir;
    AllDataHeader h = sample_header();
    h.Sample = c.sample;
    h.nt = c.nt;
    const std::vector<std::string> lines = split_lines(write_to_file(dir, put_header, &h));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2].substr(0, c.line_start.size()), c.line_start) << c.sample;
    // nt follows epso300K ("%.9e") as the sixth field.
    EXPECT_NE(lines[2].find(std::string("1.802600000e+01") + c.nt_field), std::string::npos)
        << lines[2];

    FILE* in = fopen(dir.file("written_ALL.txt").c_str(), "rb");
    AllDataHeader back;
    std::string why;
    ASSERT_TRUE(read_alldata_header(in, back, &why)) << why;
    fclose(in);
    EXPECT_EQ(back.Sample, c.sample);
    EXPECT_EQ(back.nt, c.nt);
  }
}

TEST(AllDataReader, RefusesAnIncompleteOrDamagedHeader) {
  TempDir dir;
  AllDataHeader h = sample_header();
  const std::string full = write_to_file(dir, put_header, &h);
  // Cut after the third line: 57 of the 79 values.
  size_t cut = 0;
  for (int i = 0; i < 3; ++i) cut = full.find('\n', cut) + 1;

  struct Case {
    std::string text;
    const char* reason_part;
  };
  const Case cases[] = {
      {"", "after 0 of 79"},
      {full.substr(0, cut), "after 57 of 79"},
      {std::string(full).replace(full.find(" 2.0000 ") + 1, 6, "abc"), "value 3 (gDo10)"},
  };
  for (const auto& c : cases) {
    FILE* in = open_text(dir, c.text);
    AllDataHeader r;
    std::string why;
    EXPECT_FALSE(read_alldata_header(in, r, &why));
    EXPECT_NE(why.find(c.reason_part), std::string::npos) << why;
    fclose(in);
  }

  h.nt = -1;
  FILE* in = open_text(dir, write_to_file(dir, put_header, &h));
  AllDataHeader r;
  std::string why;
  EXPECT_FALSE(read_alldata_header(in, r, &why));
  EXPECT_NE(why.find("nt = -1"), std::string::npos) << why;
  fclose(in);
}

TEST(AllDataReader, StopsAtTheFirstIncompleteBlock) {
  TempDir dir;
  const std::string one = numbered_block_text(kAllDataBlockValues);
  const std::string cases[] = {
      one + numbered_block_text(154),  // the last value missing
      one + numbered_block_text(18),   // a band line without its result lines
      one + "1.5 2.5 x" + one.substr(one.find(" 4.5")),  // a damaged value
  };
  for (const auto& text : cases) {
    FILE* in = open_text(dir, text);
    AllDataBlock b;
    EXPECT_TRUE(read_alldata_block(in, b));
    EXPECT_FALSE(read_alldata_block(in, b));
    fclose(in);
  }
}

// Header value k (1-based, in file order) is k + 0.25; the Sample word, nt and
// ib_spin stand at their places. Written back, every value must land in its
// field with the format of its field; the expected lines were formatted
// independently from the documented field list.
TEST(AllDataWriter, HeaderPutsEveryValueInItsFieldAndFormat) {
  std::string stream;
  for (int k = 1; k <= kAllDataHeaderValues; ++k) {
    if (k == 42) {
      stream += "Probe";
    } else if (k == 47) {
      stream += "42";
    } else if (k == 76) {
      stream += "1";
    } else {
      stream += std::to_string(k) + ".25";
    }
    // Header lines of 20, 21, 16, 19 and 3 values.
    stream += (k == 20 || k == 41 || k == 57 || k == 76 || k == 79) ? "\n" : " ";
  }
  TempDir dir;
  FILE* in = open_text(dir, stream);
  AllDataHeader h;
  std::string why;
  ASSERT_TRUE(read_alldata_header(in, h, &why)) << why;
  fclose(in);
  const struct {
    const char* name;
    double value;
    double want;
  } named[] = {
      {"P", h.P, 6.25},          {"L'", h.Lprime, 21.25},       {"mhh", h.mhh, 26.25},
      {"ao", h.ao, 37.25},       {"epso300K", h.epso300K, 46.25}, {"erd", h.erd, 50.25},
      {"Rdebstart", h.Rdebstart, 55.25}, {"reld", h.reld, 58.25}, {"A'", h.Aprime, 67.25},
      {"shv", h.shv, 75.25},     {"gPARAM_cb_ib", h.gPARAM_cb_ib, 79.25},
  };
  for (const auto& n : named) EXPECT_EQ(n.value, n.want) << n.name;
  EXPECT_EQ(h.Sample, "Probe");
  EXPECT_EQ(h.nt, 42);
  EXPECT_EQ(h.ib_spin, 1);

  EXPECT_EQ(write_to_file(dir, put_header, &h),
      "1.25000 2.2500000000e+00 3.2500 4.2500 5.2500 6.250000e+00 7.25000e+00 8.2500 9.2500 10.2500 1.12500000e+01 1.22500e+01 13.2500 14.2500 15.2500 1.625000e+01 1.72500e+01 18.2500 19.2500 20.2500\n"
      "2.125000e+01 2.22500e+01 23.2500 24.2500 25.2500 2.6250000000e+01 2.7250e+01 28.2500 29.2500 30.2500 3.125000e+01 3.2250e+01 33.2500 3.425000000e+01 3.525000000e+01 36.2500 3.725000000e+01 38.2500 3.925000000e+01 4.025000000e+01 41.2500\n"
      "                          Probe 4.325000000e+01 4.425000000e+01 45.2500 4.625000000e+01   42 4.825000000e+01 4.925000000e+01 5.025000e+01 5.1250e+01 5.2250e+01 5.3250e+01 5.4250000000e+01 5.525000000e+01 5.62500e+01 5.72500e+01\n"
      "5.8250e+01 5.925000e+01 6.025000e+01 6.1250e+01 62.2500 63.2500 6.4250e+01 65.25000000 66.25000000 6.725000000e+01 68.25000000 69.25000000 70.25000000 71.25000000 72.25000000 73.25000000 74.25000000 75.25000000 1\n"
      "77.2 78.2 79.25\n");
}
