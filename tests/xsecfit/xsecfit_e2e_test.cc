// The cross-section program driven as a user drives it: an all-data file
// written field by field in a fresh directory, the dialog through stdin.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/alldata.h"
#include "common/scatter_dialog.h"
#include "common/scatter_texts.h"
#include "common/temperature_limit.h"
#include "common/text.h"
#include "tests/common/alldata_fixture.h"
#include "tests/test_support.h"
#include "xsecfit/messages.h"

namespace {

// The k12 values every table lists, in this order.
const char* const kGrid[45] = {
    "0.00004", "0.00005", "0.00006", "0.00008", "0.00010", "0.00020", "0.00030", "0.00040",
    "0.00050", "0.00060", "0.00080", "0.00100", "0.00200", "0.00300", "0.00400", "0.00500",
    "0.00600", "0.00800", "0.01000", "0.02000", "0.03000", "0.04000", "0.05000", "0.06000",
    "0.08000", "0.10000", "0.20000", "0.30000", "0.40000", "0.50000", "0.60000", "0.80000",
    "1.00000", "2.00000", "3.00000", "4.00000", "5.00000", "6.00000", "8.00000", "10.00000",
    "12.00000", "14.00000", "20.00000", "30.00000", "40.00000"};

// A temperature block of a narrow-gap sample. Values are chosen so that the
// file's formats hold them exactly ("%.4g" result lines).
AllDataBlock make_block(double T, double ds1mp, double ds1mn) {
  AllDataBlock b;
  b.T = T;
  b.kt = 0.0066 * (T / 77.0);  // 77 K: kT = 6.6 meV, so 2 kT and 3 kT print exactly
  b.bet1 = 17.5;
  b.Eg = b.bet1 * b.kt;
  b.meo = 8.9e-3;
  b.mlohb = 8.8e-3;
  b.beta_c = 0.16;
  b.EgDel = 0.11;
  b.rdeb = 1e-5;
  b.eta1 = 0.5;
  b.pdo = 1e15;
  b.pdorelx = 1e15;
  b.ds1mp = ds1mp;
  b.ds1mn = ds1mn;
  b.mbDs1 = 0.005;
  b.ebDs1 = 2.0 * b.kt;  // bottom of the Ds1 band 2 kT above the conduction-band edge
  b.mbDd11 = 0.01;       // twice the Ds1 mass
  b.ebDd11 = 3.0 * b.kt;
  return b;
}

void write_alldata(const std::string& path, int nt, const std::vector<AllDataBlock>& blocks,
                   const std::string& tail = "") {
  AllDataHeader h = plausible_alldata_header(nt);
  OutFile out;
  ASSERT_TRUE(out_open(out, path));
  write_alldata_header(out, h);
  for (const auto& b : blocks) {
    write_alldata_band_line(out, b);
    write_alldata_result_lines(out, b);
  }
  out_printf(out, "%s", tail.c_str());
  ASSERT_TRUE(out_close(out));
}

std::string dialog(const std::string& phbo, const std::string& tab, const std::string& temps) {
  return "c\nm\nxs\n0\nn\nn\n1e-6\n" + phbo + "\n0.0001\n" + tab + "\n" + temps + "\n\n";
}

std::vector<std::string> lines_of(const std::string& cp1251_text) {
  std::vector<std::string> out;
  std::istringstream s(cp1251_to_utf8(cp1251_text));
  std::string line;
  while (std::getline(s, line)) out.push_back(line);
  return out;
}

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> f;
  std::istringstream s(line);
  std::string x;
  while (std::getline(s, x, ';')) f.push_back(x);
  return f;
}

// One table of the results: the header lines from its band name and its rows.
struct Table {
  std::vector<std::string> head;
  std::vector<std::vector<std::string>> rows;
};

Table table_of(const std::vector<std::string>& lines, const std::string& band) {
  Table t;
  size_t i = 0;
  while (i < lines.size() && lines[i] != band) ++i;
  for (; i < lines.size() && lines[i] != " k12;z=(E/kT);A1Repuls;A1Attract;A1Born;Fcc"; ++i)
    t.head.push_back(lines[i]);
  for (++i; i < lines.size() && !lines[i].empty(); ++i) t.rows.push_back(split(lines[i]));
  return t;
}

// The number after "name=" in a header line.
double value_after(const std::string& line, const std::string& name) {
  const size_t p = line.find(name + "=");
  return p == std::string::npos ? NAN : atof(line.c_str() + p + name.size() + 1);
}

}  // namespace

TEST(XsecfitE2E, BornModeGivesThreeEqualColumnsOnTheGridInAllThreeTables) {
  TempDir dir;
  write_alldata(dir.file("m_ALL.txt"), 2, {make_block(77.0, 3e14, 1e14), make_block(4.2, 3e14, 1e14)});
  const RunResult r = run_program("xsecfit", {}, dialog("born", "totl", "4.2"), dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const auto lines = lines_of(read_file(dir.file("xs.txt")));
  for (const char* band : {"Conduction band.", "Impurity band Ds1", "Impurity band Dd4"}) {
    const Table t = table_of(lines, band);
    ASSERT_EQ(t.rows.size(), 45u) << band;
    for (size_t i = 0; i < 45; ++i) {
      const auto& f = t.rows[i];
      ASSERT_EQ(f.size(), 6u);
      EXPECT_EQ(f[0], kGrid[i]) << band;
      EXPECT_EQ(f[2], f[4]) << band << " " << f[0];
      EXPECT_EQ(f[3], f[4]) << band << " " << f[0];
    }
    EXPECT_EQ(t.head[1].substr(0, 8), "T=4.200 ") << band;
  }
  EXPECT_NE(std::string(r.out).find("phbo"), std::string::npos);
}

TEST(XsecfitE2E, ConductionBandEnergiesFollowTheKaneDispersion) {
  // E(1 + beta_c E) grows as the squared wave vector: z(1 + beta_c z)/k12 is
  // the same in every row, while z/k12 falls as the band bends over.
  TempDir dir;
  write_alldata(dir.file("m_ALL.txt"), 1, {make_block(77.0, 0, 0)});
  const RunResult r = run_program("xsecfit", {}, dialog("b+ph", "totl", "77"), dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const Table t = table_of(lines_of(read_file(dir.file("xs.txt"))), "Conduction band.");
  ASSERT_EQ(t.rows.size(), 45u);
  const double beta_c = 0.16;
  const auto ratio = [&](const std::vector<std::string>& f) {
    const double z = atof(f[1].c_str());
    return z * (1.0 + beta_c * z) / atof(f[0].c_str());
  };
  const double first = ratio(t.rows[0]);
  for (const auto& f : t.rows) EXPECT_NEAR(ratio(f) / first, 1.0, 2e-4) << f[0];
  EXPECT_LT(atof(t.rows[44][1].c_str()) / 40.0, atof(t.rows[0][1].c_str()) / 4e-5);
}

TEST(XsecfitE2E, ImpurityTablesOnlyWhenPositiveMassCarriersExceedNegativeOnes) {
  // The gate is the difference ds1mp - ds1mn, not the sum: a band with equal
  // populations of both signs gets no impurity tables.
  struct Case {
    double ds1mp, ds1mn;
    bool impurity_tables;
  };
  const Case kCases[] = {
      {3e14, 1e14, true}, {1e14, 1e14, false}, {0.00015, 0, true}, {0.0001, 0, false},
      {0, 0, false},
  };
  for (const Case& c : kCases) {
    TempDir dir;
    write_alldata(dir.file("m_ALL.txt"), 1, {make_block(77.0, c.ds1mp, c.ds1mn)});
    const RunResult r = run_program("xsecfit", {}, dialog("b+ph", "totl", "77"), dir.path);
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const std::string text = cp1251_to_utf8(read_file(dir.file("xs.txt")));
    const bool has_ds = text.find("Impurity band Ds1\n") != std::string::npos;
    const bool has_dd = text.find("Impurity band Dd4\n") != std::string::npos;
    EXPECT_EQ(has_ds, c.impurity_tables) << c.ds1mp << " " << c.ds1mn;
    EXPECT_EQ(has_dd, c.impurity_tables) << c.ds1mp << " " << c.ds1mn;
    // The file ends after the last table: two empty lines after the
    // conduction band, one after the Dd4 band.
    const std::string last_row_end = "40.00000;";
    const size_t p = text.rfind(last_row_end);
    ASSERT_NE(p, std::string::npos);
    const std::string tail = text.substr(text.find('\n', p));
    EXPECT_EQ(tail, c.impurity_tables ? "\n\n" : "\n\n\n") << c.ds1mp;
  }
}

TEST(XsecfitE2E, Dd4TableTakesTheDd11BandValues) {
  // The Dd4 band is given twice the Ds1 mass and a bottom 3 kT up (Ds1: 2 kT):
  // its screening radius R1 and every reduced energy are twice the Ds1 ones,
  // and the Fermi level from its bottom is eta1 - 3.
  TempDir dir;
  write_alldata(dir.file("m_ALL.txt"), 1, {make_block(77.0, 3e14, 1e14)});
  const RunResult r = run_program("xsecfit", {}, dialog("b+ph", "totl", "77"), dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const auto lines = lines_of(read_file(dir.file("xs.txt")));
  const Table ds = table_of(lines, "Impurity band Ds1");
  const Table dd = table_of(lines, "Impurity band Dd4");
  ASSERT_EQ(ds.rows.size(), 45u);
  ASSERT_EQ(dd.rows.size(), 45u);
  EXPECT_NEAR(value_after(dd.head[1], "mb"), 0.01, 1e-9);
  EXPECT_NEAR(value_after(dd.head[1], "R1") / value_after(ds.head[1], "R1"), 2.0, 1e-3);
  EXPECT_NEAR(value_after(ds.head[3], "zbfs"), 2.0, 1e-4);
  EXPECT_NEAR(value_after(dd.head[3], "zbfs"), 3.0, 1e-4);
  EXPECT_NEAR(value_after(ds.head[3], "fer(bott.=0)"), -1.5, 1e-4);
  EXPECT_NEAR(value_after(dd.head[3], "fer(bott.=0)"), -2.5, 1e-4);
  for (size_t i = 0; i < 45; ++i) {
    EXPECT_NEAR(atof(dd.rows[i][1].c_str()) / atof(ds.rows[i][1].c_str()), 2.0, 1e-3) << i;
  }
}

TEST(XsecfitE2E, TemperatureMatchesOnlyAsStoredAndIsAskedAgain) {
  TempDir dir;
  write_alldata(dir.file("m_ALL.txt"), 2, {make_block(300.0, 0, 0), make_block(77.0, 0, 0)});
  // 0.5 K lies below every temperature the model computes and is refused as
  // such, without a search; 77.00001 is no stored temperature, "warm" no
  // number; 77 matches 77.0000.
  const RunResult r =
      run_program("xsecfit", {}, dialog("b+ph", "neut", "0.5\n77.00001\nwarm\n77"), dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find(str_printf(kSettingRefusedFormat, temperature_refusal(0.5).c_str())),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find(str_printf(kXsecNotFoundFormat, 0.5)), std::string::npos);
  EXPECT_NE(r.out.find(str_printf(kXsecNotFoundFormat, 77.00001)), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n*ERROR:"), std::string::npos);
  const std::string text = cp1251_to_utf8(read_file(dir.file("xs.txt")));
  EXPECT_NE(text.find("\nT=77.000 Z=1.0 "), std::string::npos);
  EXPECT_NE(text.find(kMechanismNeut), std::string::npos);
  // The second search starts again at the first block: 300 K is listed twice
  // before the match, once per search.
  size_t n = 0;
  for (size_t p = r.out.find("T=300.000"); p != std::string::npos; p = r.out.find("T=300.000", p + 1))
    ++n;
  EXPECT_EQ(n, 2u);
}

TEST(XsecfitE2E, FileCutShortSearchesTheBlocksItHolds) {
  TempDir dir;
  write_alldata(dir.file("m_ALL.txt"), 3, {make_block(300.0, 0, 0), make_block(77.0, 0, 0)},
                "20.0000 1.0 2.0");
  const RunResult r = run_program("xsecfit", {}, dialog("b+ph", "totl", "20\n77"), dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find(str_printf(kShortFileFormat, 2, 3)), std::string::npos) << r.out;
  EXPECT_NE(cp1251_to_utf8(read_file(dir.file("xs.txt"))).find("\nT=77.000 "), std::string::npos);
}

TEST(XsecfitE2E, DamagedBlockEndsTheRunWithoutResults) {
  TempDir dir;
  write_alldata(dir.file("m_ALL.txt"), 2, {make_block(300.0, 0, 0)}, "77.0000 x\n");
  const RunResult r = run_program("xsecfit", {}, dialog("b+ph", "totl", "77"), dir.path);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_NE(r.out.find("block 2"), std::string::npos) << r.out;
  EXPECT_FALSE(path_exists(dir.file("xs.txt")));
}

TEST(XsecfitE2E, EndOfInputAtTheTemperatureLeavesAnEarlierResultsFileWhole) {
  TempDir dir;
  write_alldata(dir.file("m_ALL.txt"), 1, {make_block(77.0, 0, 0)});
  write_file(dir.file("xs.txt"), "earlier results\n");
  const std::string answers = "c\nm\nxs\n0\nn\nn\n1e-6\nb+ph\n0.0001\ntotl\n";
  const RunResult r = run_program("xsecfit", {}, answers, dir.path);
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_EQ(read_file(dir.file("xs.txt")), "earlier results\n");
}

TEST(XsecfitE2E, ResultsFileThatCannotBeCreatedEndsWithCode2) {
  TempDir dir;
  write_alldata(dir.file("m_ALL.txt"), 1, {make_block(77.0, 0, 0)});
  ASSERT_EQ(mkdir(dir.file("xs.txt").c_str(), 0755), 0);
  // The failure is reported right after the name, before the other questions.
  const RunResult r = run_program("xsecfit", {}, "c\nm\nxs\n\n", dir.path);
  EXPECT_EQ(r.exit_code, 2) << r.out;
  const std::string expected = str_printf(kScatterCannotOpenFormat, dir.file("xs.txt").c_str()) +
                               kPressKeyText + "\n";
  EXPECT_TRUE(r.out.size() >= expected.size() &&
              r.out.compare(r.out.size() - expected.size(), expected.size(), expected) == 0)
      << r.out;
}

TEST(XsecfitE2E, SolverRunOfASampleWithDsCarriersGivesAllThreeTables) {
  // An all-data file written by the solver for a sample with 1e16 cm-3 Ds
  // donors (blocks of 77 K and 10 K).
  TempDir dir;
  write_file(dir.file("m_ALL.txt"), read_file(source_path("tests/taucalc/fixtures/dsband_ALL.txt")));
  const RunResult r = run_program("xsecfit", {}, dialog("b+ph", "totl", "10"), dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const auto lines = lines_of(read_file(dir.file("xs.txt")));
  for (const char* band : {"Conduction band.", "Impurity band Ds1", "Impurity band Dd4"}) {
    const Table t = table_of(lines, band);
    ASSERT_EQ(t.rows.size(), 45u) << band;
    EXPECT_EQ(t.head[1].substr(0, 9), "T=10.000 ") << band;
    for (const auto& f : t.rows) {
      for (size_t k = 1; k < f.size(); ++k) EXPECT_TRUE(std::isfinite(atof(f[k].c_str()))) << band;
    }
  }
}

TEST(XsecfitE2E, ResultsHeadAndTableHeadsAsWritten) {
  // The texts of the file, written out here as a reader of the file sees them:
  // a changed dedis, jibc 1, BORN, k12B0_ 0.005 and FLUC (which names the
  // fluctuation line in this program). 77 K: epso = 20 - (20 - 9.98078)*0.22
  // = 17.7958, R1 = rdeb*m*6.749e7/epso.
  TempDir dir;
  write_alldata(dir.file("m_ALL.txt"), 1, {make_block(77.0, 3e14, 1e14)});
  const std::string answers =
      "c\nm\nxs\n1\nn\ny\n4 3 3.5 3.5 2.5 21 19 25 22\n1e-6\nborn\n0.005\nfluc\n77\n\n";
  const RunResult r = run_program("xsecfit", {}, answers, dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string text = cp1251_to_utf8(read_file(dir.file("xs.txt")));
  const std::string head =
      "Аппроксимация дифференциального сечения рассеяния донорной примесью Ds.\n"
      "A1Repuls,A1Attract - для отталкивающего и притягивающего потенциалов, соответственно.\n"
      "Метод парциальных волн (partial wave analysis) по J.Phys.Chem.Solids, 1957, Tolvenar.\n"
      "A1Born - борновское приближение. k12 - приведенный квадрат волнового вектора,\n"
      "Все A1... безразмерные величины (см. оригинальную работу). R1 - безразмерный радиус "
      "экранирования.\n"
      "Z - заряд ионизированного рассеивающего центра.\n"
      "  xc=0.2200;Epcv=18.52;;;gDo10=2.0;ggDs=0.0;ggAs=0.0\n"
      "  P=8.40e-08;Ds=5.00000e+15;;;gDd10=0.0;gDs=0.0;gAs=0.0\n"
      "  M=-4.8;As=1.00000e+15;;;gDd20=0.0;ggD21=0.0;ggA01=0.0\n"
      "  LMN=6.6;Dd=1.00000e+14;;;gAo10=0.0;gD21=0.0;gA01=0.0\n"
      "  L'=-6.62;Ad=2.00000e+14;;;gAd10=0.0;ggD11=0.0;ggA11=0.0\n"
      " Dedis=2.5;epsin=12.6;phbo=BORN ;jibc=1;irev251=1;fimbnd=1.0;k12B0_=5.00e-03\n"
      "jibc - own charged and neutral centers are (or not!) the scatters, irgin - accurasy for "
      "RGS10().\n"
      "irev251 - f251b changes signe in impurity bands or not,\n"
      "fimbnd - factor for kinetic coeffic. of impurity bands.\n"
      "k12B0_ - подгоночный параметр для перехода на борновское ограничение.\n"
      "        Charged centers fluctuations scattering.\n"
      "Conduction band.\n"
      "T=77.000 Z=1.0 meo=8.9000e-03 eps0=1.7796e+01 Rdeb=1.0000e-05 R1=3.3753e-01\n"
      "R1=rdeb*meo/epso/(2.8*a0)=6.7490245e7*rdeb*meo/epso eta=5.0000e-01\n"
      " k12;z=(E/kT);A1Repuls;A1Attract;A1Born;Fcc\n"
      "0.00004;";
  EXPECT_EQ(text.substr(0, head.size()), head);
  const std::string ds1 =
      "\n\nImpurity band Ds1\n"
      "T=77.000 Z=1.0 mb=5.0000e-03 eps0=1.7796e+01 Rdeb=1.0000e-05  R1=1.8962e-01\n"
      " R1=rdeb*mb/epso/(2.8*a0)=6.7490245e7*rdeb*mb/epso\n"
      " fer(bott.=0)=-1.5000e+00  zbfs=2.0000e+00\n"
      " k12;z=(E/kT);A1Repuls;A1Attract;A1Born;Fcc\n"
      "0.00004;";
  const std::string dd4 =
      "\n\nImpurity band Dd4\n"
      "T=77.000 Z=1.0 mb=1.0000e-02 eps0=1.7796e+01 Rdeb=1.0000e-05  R1=3.7925e-01\n"
      " R1=rdeb*mb/epso/(2.8*a0)=6.7490245e7*rdeb*mb/epso\n"
      " fer(bott.=0)=-2.5000e+00  zbfs=3.0000e+00\n"
      " k12;z=(E/kT);A1Repuls;A1Attract;A1Born;Fcc\n"
      "0.00004;";
  const size_t p_ds = text.find(ds1), p_dd = text.find(dd4);
  ASSERT_NE(p_ds, std::string::npos) << text;
  ASSERT_NE(p_dd, std::string::npos) << text;
  EXPECT_LT(p_ds, p_dd);
}

TEST(XsecfitE2E, ConsoleShowsTheDialogInItsOrderAndNothingElse) {
  // Every question once, in order, with both yes/no questions answered "y";
  // no Debye temperatures and no band are asked. The records are listed once
  // per search.
  TempDir dir;
  write_alldata(dir.file("m_ALL.txt"), 1, {make_block(77.0, 0, 0)});
  const std::string answers =
      "c\nm\nxs\n0\ny\n1 1 1\ny\n4 3 3.5 3.5 1.6 21 19 25 22\n1e-6\nb+ph\n0.0001\ntotl\n78\n77\n\n";
  const RunResult r = run_program("xsecfit", {}, answers, dir.path);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string record =
      "T=77.000 Eg=1.155e-01 meo=8.900e-03 mlohb=8.800e-03\n"
      "pdo=1.000e+15 pdorelx=1.000e+15 pdp1=0.000e+00 pdp1relx=0.000e+00\n\n";
  // The prompts show the default profile's constants.
  const ScatterPrompts p = scatter_prompts(kDefaultConstants);
  const std::string expected =
      std::string(kAllDataSourceText) + kInputDrivePrompt + kXsecInputNamePrompt +
      kScatterOutputNamePrompt + kScatterJibcPrompt + kScatterJdQuestion + kScatterJdsasPrompt +
      kScatterJdpapPrompt + kScatterJddadPrompt + p.deformation_question + p.dpct + p.dpmt +
      p.dpcth + p.dpmth + p.dedis + p.d0ct + p.d0mt + p.d0cth + p.d0mth +
      kScatterFnflPrompt + kScatterPhboPrompt + kScatterK12B0Prompt + kScatterTabPrompt +
      kXsecTemperaturePrompt + record +
      "\n*ERROR: Температура 78.0000 K не найдена во входном массиве!\n\n" +
      kXsecTemperaturePrompt + record + "\n O'k! Press any key.\n";
  EXPECT_EQ(r.out, expected);
}
