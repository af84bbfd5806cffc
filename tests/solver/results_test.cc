/*
 * Tests how the results module turns solver data into text. It parses a table word into a key,
 * then writes each key's header and a one-line row per temperature through both the solver and the
 * table-printer writers, computes the Hall coefficient, and echoes the sample parameters in the
 * results header. Each writer is run into an anonymous file by written(), and the bytes are
 * compared with expected text. The header() and block() fixtures hold recognisable numbers, and
 * kKeys drives the per-key checks.
 */
#include "solver/results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/text.h"
#include "solver/header_values.h"
#include "solver/sample_params.h"

namespace {

// Splits on every separator and keeps empty fields, so n separators always give n+1 fields: "a;;b"
// gives {"a", "", "b"}, and an empty string gives one empty field.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : s) {
    if (c == sep) {
      parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  // The last field is pushed after the loop even when empty, so a trailing separator yields a
  // final empty field, e.g. "a;" gives {"a", ""}.
  parts.push_back(part);
  return parts;
}

// Runs one writer into a fresh anonymous file and returns the bytes
// (Windows-1251).
template <class Write>
std::string written(Write write) {
  OutFile out;
  out.f = tmpfile();
  EXPECT_NE(out.f, nullptr);
  write(out);
  std::string bytes;
  // The writer leaves the position at the end of what it wrote; without rewinding, fread would
  // return nothing and every comparison would see an empty string.
  rewind(out.f);
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, out.f)) > 0) bytes.append(buf, n);
  out_close(out);
  return bytes;
}

AllDataHeader header() {
  AllDataHeader h;
  h.xc = 0.21;
  h.Epcv = 19.0;
  h.gDo10 = 2.0;
  h.mhh = 0.5;
  h.Helia = 4.0;
  h.Sample = "Probe00";
  h.epso300K = 20.0 - 9.4 * 0.21;
  h.erd = 0.002;
  h.sec = 0.2;
  h.shv = 0.33;
  h.ib_spin = 1;
  h.gDEF_gk_limit = 0.0025;
  h.gDEF_zw_limit = 0.0025;
  h.gPARAM_cb_ib = 2.5e-4;
  return h;
}

// A temperature with a few recognisable values; kt*eta1 = -0.025 eV and
// kt*met1 = -0.12 eV.
AllDataBlock block() {
  AllDataBlock b;
  b.T = 77.0;
  b.kt = 0.01;
  b.eta1 = -2.5;
  b.met1 = -12.0;
  b.Eg = 0.1;
  // meo = 0.008 is what the npme and ibdo rows end with, and nAd2_2 = 5e12 is the last field of
  // ldio.
  b.meo = 0.008;
  b.bet1 = 10.0;
  b.nAd2_2 = 5e12;
  b.Dpln = 7e11;
  b.Apln = 6e11;
  b.rdeb = 3.5e-6;
  b.ebDd11 = -0.0123;
  b.mbDd11 = 0.011;
  b.wDd11 = 0.002;
  b.ebDd2 = -0.03;
  b.mbDd2 = 0.02;
  b.wDd2 = 0.004;
  b.zld = 1.25e-5;
  b.pdp1 = 1e14;
  b.nap1 = 2e14;
  b.pdo = 3e15;
  b.pdd11 = 4e13;
  b.pdd12 = 5e13;
  b.pDd2_2 = 6e13;
  b.nao = 7e15;
  b.nad11 = 8e13;
  b.nad12 = 9e13;
  b.nmob = 1e15;
  return b;
}

// header_names can differ from row_fields: rbdo names 12 columns but writes 13 fields, and rbac
// names 11 but writes 13.
struct KeyCase {
  TableKey key;
  const char* word;
  size_t header_names;  // columns named by the last header line
  size_t row_fields;
  const char* last_solver;  // last field of the row
  // The two writers differ only in sign for some values: adbl ends in met1 = -12 for the solver
  // but 12 for the table printer.
  const char* last_tabprint;
  int fv_field;  // index of F(v=0) in the row, or -1
};

// Worked last fields: ibdd ends in kt*eta1 = 0.01*-2.5 = -0.025, and ibad ends in kt*met1 =
// 0.01*-12 = -0.12, which the table printer writes as 0.12.
const KeyCase kKeys[] = {
    {TableKey::npme, "npme", 13, 13, "8.0000e-03", "8.0000e-03", -1},
    {TableKey::ldio, "ldio", 12, 12, "5.0000e+12", "5.0000e+12", -1},
    {TableKey::dbml, "dbml", 12, 12, "7.0000e+11", "7.0000e+11", -1},
    {TableKey::abml, "abml", 12, 12, "6.0000e+11", "6.0000e+11", -1},
    {TableKey::neut, "neut", 12, 12, "1.0000e+01", "1.0000e+01", -1},
    {TableKey::edon, "edon", 13, 13, "1.0000e-01", "1.0000e-01", -1},
    {TableKey::eacc, "eacc", 13, 13, "1.0000e-01", "1.0000e-01", 11},
    {TableKey::rbdo, "rbdo", 12, 13, "1.0000e-01", "1.0000e-01", -1},
    {TableKey::rbac, "rbac", 11, 13, "1.0000e-01", "1.0000e-01", 11},
    {TableKey::ibdo, "ibdo", 13, 13, "8.0000e-03", "8.0000e-03", -1},
    {TableKey::ibac, "ibac", 13, 13, "1.0000e-01", "1.0000e-01", 11},
    {TableKey::ddbl, "ddbl", 12, 12, "-2.5000e+00", "-2.5000e+00", -1},
    {TableKey::adbl, "adbl", 12, 12, "-1.2000e+01", "1.2000e+01", -1},
    {TableKey::ibdd, "ibdd", 9, 9, "-2.5000e-02", "-2.5000e-02", -1},
    {TableKey::ibad, "ibad", 9, 9, "-1.2000e-01", "1.2000e-01", 8},
};

}  // namespace

// Matching is exact and case-sensitive: upper case, mixed case, a prefix, a longer word, a leading
// space and the empty word all give none.
TEST(TableKey, MatchesOnlyTheExactLowerCaseWords) {
  for (const auto& c : kKeys) EXPECT_EQ(table_key(c.word), c.key) << c.word;
  for (const char* w : {"NPME", "Npme", "npm", "npmee", "", " npme", "tab"})
    EXPECT_EQ(table_key(w), TableKey::none) << w;
}

TEST(Tables, EveryKeyWritesItsHeaderAndARowOfItsLength) {
  const AllDataHeader h = header();
  const AllDataBlock b = block();
  for (const auto& c : kKeys) {
    const std::string head =
        written([&](OutFile& out) { write_table_header(out, c.key, TableWriter::solver); });
    EXPECT_EQ(head, utf8_to_cp1251(table_header_literal(c.key))) << c.word;
    ASSERT_FALSE(head.empty());
    ASSERT_EQ(head.back(), '\n');
    // Searching back from size()-2 skips the final newline and finds the one before the last line;
    // for a one-line header rfind gives npos, and npos + 1 wraps to 0, taking the whole text.
    const std::string last_line = head.substr(head.rfind('\n', head.size() - 2) + 1);
    // The trailing newline is dropped first, so it does not end up inside the last column name.
    const std::vector<std::string> names = split(last_line.substr(0, last_line.size() - 1), ';');
    EXPECT_EQ(names.size(), c.header_names) << c.word;
    EXPECT_EQ(names[0], "  T,K") << c.word;

    for (TableWriter who : {TableWriter::solver, TableWriter::tabprint}) {
      const std::string row =
          written([&](OutFile& out) { write_table_row(out, c.key, h, b, who); });
      ASSERT_FALSE(row.empty()) << c.word;
      ASSERT_EQ(row.back(), '\n');
      // The first newline being the last byte proves the row is a single line.
      EXPECT_EQ(row.find('\n'), row.size() - 1) << "one line per temperature";
      const std::vector<std::string> f = split(row.substr(0, row.size() - 1), ';');
      ASSERT_EQ(f.size(), c.row_fields) << c.word;
      EXPECT_EQ(f[0], "77.0000") << c.word;
      const bool tp = who == TableWriter::tabprint;
      EXPECT_EQ(f.back(), tp ? c.last_tabprint : c.last_solver) << c.word << " tabprint=" << tp;
      // F(v=0) is kt*met1 = -0.12; the table printer writes it without the minus sign.
      if (c.fv_field >= 0) {
        EXPECT_EQ(f[c.fv_field], tp ? "1.2000e-01" : "-1.2000e-01") << c.word;
      }
    }
  }
}

// Checks the formatting in full: T with four decimals, then every other value as a four-digit
// mantissa with exponent. The ibdd row lists the two double-band triples and rdeb before kt*eta1.
TEST(Tables, RowsHaveTheExactBytes) {
  const AllDataHeader h = header();
  const AllDataBlock b = block();
  EXPECT_EQ(written([&](OutFile& out) {
              write_table_row(out, TableKey::ibdd, h, b, TableWriter::solver);
            }),
            "77.0000;-1.2300e-02;1.1000e-02;2.0000e-03;-3.0000e-02;2.0000e-02;4.0000e-03;"
            "3.5000e-06;-2.5000e-02\n");
  EXPECT_EQ(written([&](OutFile& out) {
              write_table_row(out, TableKey::ldio, h, b, TableWriter::tabprint);
            }),
            "77.0000;1.2500e-05;1.0000e+14;2.0000e+14;3.0000e+15;4.0000e+13;5.0000e+13;"
            "6.0000e+13;7.0000e+15;8.0000e+13;9.0000e+13;5.0000e+12\n");
}

// An unrecognised word still gets the npme header, but its row writes nothing, so the whole text
// equals that header.
TEST(Tables, AWordThatIsNoKeyGivesTheNpmeHeaderAndNoRows) {
  const TableKey key = table_key("NPME");
  ASSERT_EQ(key, TableKey::none);
  const std::string text = written([&](OutFile& out) {
    write_table_header(out, key, TableWriter::solver);
    write_table_row(out, key, header(), block(), TableWriter::solver);
  });
  EXPECT_EQ(text, utf8_to_cp1251(table_header_literal(TableKey::npme)));
}

// Hall coefficient of free electrons, heavy and light holes, written
// independently as the usual multi-carrier form with mobilities relative to
// the heavy hole (b = mhh/m, and sqrt(mhh/m) for light holes):
//   RH = (1/e) (p_h + p_l b_l^2 - n b_e^2) / (p_h + p_l b_l + n b_e)^2.
TEST(HallCoefficient, FreeCarriersFollowTheMultiCarrierForm) {
  struct Case {
    double n, ph, pl;
  };
  // Covers a mix of all three carriers, holes without electrons, and electrons without holes, so
  // both signs of RH are reached.
  const Case cases[] = {{1e15, 2e14, 1e13}, {0.0, 3e16, 2e14}, {4e14, 0.0, 0.0}};
  AllDataHeader h = header();
  h.mhh = 0.5;
  for (const auto& c : cases) {
    AllDataBlock b;  // every impurity band empty, its mass 0
    b.meo = 0.01;
    b.mlohb = 0.02;
    b.nmob = c.n;
    b.phhmob = c.ph;
    b.plhmob = c.pl;
    // With mhh = 0.5: be = 0.5/0.01 = 50 and bl = sqrt(0.5/0.02) = 5.
    const double be = 0.5 / 0.01, bl = std::sqrt(0.5 / 0.02);
    const double num = c.ph + c.pl * bl * bl - c.n * be * be;
    const double den = c.ph + c.pl * bl + c.n * be;
    // 6.24e18 is 1/e for e in coulombs; the tolerance is relative, 1e-12 of the expected value.
    const double want = 6.24e18 * num / (den * den);
    // With carriers present, both writers must give the same value.
    for (TableWriter who : {TableWriter::solver, TableWriter::tabprint}) {
      const double rh = hall_coefficient(h, b, who);
      EXPECT_NEAR(rh, want, 1e-12 * std::fabs(want)) << c.n << " " << c.ph << " " << c.pl;
    }
  }
}

TEST(HallCoefficient, ImpurityBandCountsWithItsMassAndNetMobileCarriers) {
  // Electrons of the Ds1 band: the negative-mass part counts against the
  // positive-mass part; the other bands, with mass 0, take no part.
  AllDataHeader h = header();
  h.mhh = 0.5;
  AllDataBlock b;
  b.meo = 0.01;
  b.nmob = 1e14;
  b.ds1mp = 5e14;
  b.ds1mn = 1e14;
  b.mbDs1 = 0.25;
  // nd = ds1mp - ds1mn = 5e14 - 1e14 = 4e14, and bd = mhh/mbDs1 = 0.5/0.25 = 2. The band counts as
  // electrons, so its term adds to the negative part of the numerator.
  const double be = 50.0, bd = 2.0, nd = 4e14;
  const double S = 1e14 * be + nd * bd;
  const double want = 6.24e18 * (-1e14 * be * be - nd * bd * bd) / (S * S);
  const double rh = hall_coefficient(h, b, TableWriter::solver);
  EXPECT_TRUE(std::isfinite(rh));
  EXPECT_NEAR(rh, want, 1e-12 * std::fabs(want));
}

TEST(HallCoefficient, WithoutCarriersEachWriterHasItsMark) {
  struct Case {
    double ph, n;
    double solver, tabprint;
  };
  // The formula would give 6.24e18*1e-7/1e-14 = 6.24e25 for a trace of holes (be = 0.5/0.5 = 1 for
  // electrons). Instead the solver always writes 1e21, while the table printer writes 0 or ±1e18
  // following the carrier sign.
  const Case cases[] = {
      {0.0, 0.0, 1e21, 0.0},      // nothing at all: no sign to keep
      {1e-7, 0.0, 1e21, 1e18},    // a trace of holes: S^2 = 1e-14
      {0.0, 1e-7, 1e21, -1e18},   // a trace of electrons
  };
  AllDataHeader h = header();
  h.mhh = 0.5;
  for (const auto& c : cases) {
    AllDataBlock b;
    b.meo = 0.5;
    b.phhmob = c.ph;
    b.nmob = c.n;
    EXPECT_EQ(hall_coefficient(h, b, TableWriter::solver), c.solver);
    EXPECT_EQ(hall_coefficient(h, b, TableWriter::tabprint), c.tabprint);
  }
  // A block with no carriers shows the solver's mark 1e21 as a whole field of the npme row.
  AllDataBlock empty;
  const std::string row = written([&](OutFile& out) {
    write_table_row(out, TableKey::npme, h, empty, TableWriter::solver);
  });
  EXPECT_NE(row.find(";1.0000e+21;"), std::string::npos) << row;
}

TEST(ResultsHeader, SolverAndTablePrinterEchoTheParameters) {
  const AllDataHeader h = header();
  const std::string solver = written(
      [&](OutFile& out) { write_results_header(out, h, "npme", TableWriter::solver); });
  // Tab= echoes the given word as it stands, even one that is not a key.
  const std::string tabprint = written(
      [&](OutFile& out) { write_results_header(out, h, "xyzzy", TableWriter::tabprint); });

  const std::string title =
      "   ******  Kane model (Chakravarti).  Spherical bands.  CdHgTe   ******\n";
  EXPECT_EQ(solver.substr(0, title.size()), title);
  EXPECT_EQ(tabprint.substr(0, title.size()), title);
  for (const std::string* text : {&solver, &tabprint}) {
    EXPECT_NE(text->find("\n  xc=0.2100;Epcv=19;;;gDo10=2.0;ggDs=0.0;ggAs=0.0\n"),
              std::string::npos);
    EXPECT_NE(text->find("\n  Helia=4.00;Sample=Probe00;;;abeD1=0.0000;ab2D1=0.0;Tim=0.0\n"),
              std::string::npos);
    // Both headers end with a blank line after their last line.
    EXPECT_EQ(text->substr(text->size() - 2), "\n\n");
  }
  // "epso300К" with a Cyrillic letter К (0xCA in Windows-1251); 20 - 9.4*0.21 = 18.026.
  EXPECT_NE(solver.find("\n  epso300\xCA=18.026;Tab=npme;;;abeA1=0.0000;ab2A1=0.0;erd=0.0020\n\n"),
            std::string::npos);
  EXPECT_NE(tabprint.find("\n  epso300\xCA=18.026;Tab=xyzzy;"), std::string::npos);

  // Percolation coefficients: -(0.2 + 0.67) and -(0.33 + 0.67).
  EXPECT_NE(solver.find("\nsDd1=0.000;sAs1=0.000;;sAp1=0.000;sec=0.200;CoefPercLevCBand=-0.87\n"
                        "gDEF_gk_limit=0.0025;gDEF_zw_limit=0.0025;gPARAM_cb_ib=0.00025\n"
                        "ib_spin=1;;;sDd2=0.000;sAd1=0.000;;sAd2=0.000;shv=0.330;"
                        "CoefPercLevVBand=-1\n\n"),
            std::string::npos)
      << solver;
  // The table printer writes the percolation coefficients with three decimals and leaves out the
  // gDEF_gk_limit line, which is checked just below.
  EXPECT_NE(tabprint.find("A'=0\n;;;sDd1=0.000;sAs1=0.000;;sAp1=0.000;sec=0.200;"
                          "CoefPercLevCBand=-0.870\n"
                          "ib_spin=1;;;sDd2=0.000;sAd1=0.000;;sAd2=0.000;shv=0.330;"
                          "CoefPercLevVBand=-1.000\n\n"),
            std::string::npos)
      << tabprint;
  EXPECT_EQ(tabprint.find("gDEF_gk_limit"), std::string::npos);
}

// Every echoed parameter with a value of its own, taken from the sample
// parameters as the solver holds them; the expected text was formatted
// independently from the field list and formats of the header.
TEST(ResultsHeader, SolverEchoPutsEveryParameterInItsPlace) {
  SampleParams p;
  p.xc = 0.2134, p.Epcv = 18.52, p.gDo10 = 2, p.ggDs = 0.5, p.ggAs = 1.5, p.Pkane = 8.4e-8;
  p.Ds = 5e15, p.gDd10 = 2.5, p.gDs = 0.1, p.gAs = 0.2, p.M = -4.758, p.As = 1.25e15;
  p.gDd20 = 3, p.ggD21 = 0.3, p.ggA01 = 0.4, p.LMN = 6.59938, p.Dd = 1e14, p.gAo10 = 4;
  p.gD21 = 0.6, p.gA01 = 0.7, p.Lprime = -6.62, p.Ad = 2e14, p.gAd10 = 4.5, p.ggD11 = 0.8;
  p.ggA11 = 0.9, p.mhh = 0.410151, p.e = 1e-4, p.gAd20 = 6, p.gD11 = 1.1, p.gA11 = 1.2;
  p.Del = 1.0382, p.re = 3e-5, p.Held = 1.3, p.ab2Ds = 4.3, p.abeD2 = 2.5, p.Helid = 4;
  p.ao = 6.4647e-8, p.Hela = 1.5, p.ab2As = 4.4, p.abeA2 = 2.6, p.Helia = 3.75;
  p.Sample = "Образец", p.abeD1 = 0.5752, p.ab2D1 = 4.1, p.Tim = 700, p.abeA1 = 0.5753;
  p.ab2A1 = 4.6, p.erd = 0.002, p.eDp10 = -0.05, p.eAp10 = 0.03, p.rel1 = 1e-6;
  p.dv20 = -7.3194, p.Rdebstart = 3.5e-6, p.Dp1 = 1e14, p.Ap1 = 3e14, p.reld = 2e-6;
  p.etah = -2, p.pri = 0.25, p.rels = 0.001, p.gDp1 = 2.2, p.gAp1 = 4.8, p.rele = 4e-6;
  p.sDs1 = 0.5, p.sDp1 = 0.125, p.Aprime = -0.645, p.sDd1 = 0.3, p.sAs1 = 0.45;
  p.sAp1 = 0.05, p.sec = 0.1, p.gDEF_gk_limit = 0.0025, p.gDEF_zw_limit = 0.002;
  p.gPARAM_cb_ib = 0.00025, p.ib_spin = 1, p.sDd2 = 0.2, p.sAd1 = 0.35, p.sAd2 = 0.15;
  p.shv = 0.2;
  // Values the header must not show in place of the ones above.
  p.erdstart = 0.009, p.rdeb = 7e-6, p.epso300K = 20.0 - 9.4 * p.xc;
  // Builds the header from the sample parameters, so this checks both the field choice in
  // make_alldata_header and the formats.
  const AllDataHeader h = make_alldata_header(p, 5);
  const std::string text = written(
      [&](OutFile& out) { write_results_header(out, h, "ibdo", TableWriter::solver); });
  // Worked values: epso300K = 20 - 9.4*0.2134 = 17.99404, shown as 17.994. CoefPercLevCBand =
  // -(0.1 + 0.67) = -0.77 and CoefPercLevVBand = -(0.2 + 0.67) = -0.87. erd shows p.erd, 0.0020,
  // not erdstart.
  const char* const expected =
      "   ******  Kane model (Chakravarti).  Spherical bands.  CdHgTe   ******\n"
      "  Screening is selfconsistent. Impurity band screening has been included!  Deep centers - ground states only!\n"
      "\n"
      "  xc=0.2134;Epcv=18.52;;;gDo10=2.0;ggDs=0.5;ggAs=1.5\n"
      "  P=8.40e-08;Ds=5.00000e+15;;;gDd10=2.5;gDs=0.1;gAs=0.2\n"
      "  M=-4.8;As=1.25000e+15;;;gDd20=3.0;ggD21=0.3;ggA01=0.4\n"
      "  LMN=6.6;Dd=1.00000e+14;;;gAo10=4.0;gD21=0.6;gA01=0.7\n"
      "  L'=-6.62;Ad=2.00000e+14;;;gAd10=4.5;ggD11=0.8;ggA11=0.9\n"
      "  mhh=0.4102;e=0.0001;;;gAd20=6.0;gD11=1.1;gA11=1.2\n"
      "  Del=1.038;re=3e-05;;;Held=1.3;ab2Ds=4.3;abeD2=2.5\n"
      "  Helid=4.00;ao=6.46470e-08;;;Hela=1.50;ab2As=4.4;abeA2=2.6\n"
      "  Helia=3.75;Sample=Образец;;;abeD1=0.5752;ab2D1=4.1;Tim=700.0\n"
      "  epso300К=17.994;Tab=ibdo;;;abeA1=0.5753;ab2A1=4.6;erd=0.0020\n"
      "\n"
      "eDp10=-0.05;eAp10=0.03;;rel1=1.0e-06;dv20=-7.3;;Rdebstart=3.5e-06\n"
      "Dp1=1.00000e+14;Ap1=3.00000e+14;;reld=2.0e-06;etah=-2;;pri=0.25;rels=0.001\n"
      "gDp1=2.2;gAp1=4.8;;rele=4.0e-06;sDs1=0.500;;sDp1=0.125;A'=-0.645\n"
      "sDd1=0.300;sAs1=0.450;;sAp1=0.050;sec=0.100;CoefPercLevCBand=-0.77\n"
      "gDEF_gk_limit=0.0025;gDEF_zw_limit=0.002;gPARAM_cb_ib=0.00025\n"
      "ib_spin=1;;;sDd2=0.200;sAd1=0.350;;sAd2=0.150;shv=0.200;CoefPercLevVBand=-0.87\n"
      "\n";
  // The expected text is written in UTF-8 and converted, since the sample name and the letter in
  // epso300К must appear as Windows-1251 bytes.
  EXPECT_EQ(text, utf8_to_cp1251(expected));
}
