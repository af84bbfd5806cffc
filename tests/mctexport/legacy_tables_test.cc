#include "mctexport/legacy_tables.h"

#include <gtest/gtest.h>

#include "mctexport/csv_table.h"

namespace {

// A results file the way the suite writes them: explanation, column line,
// rows; then a second table after blank lines.
const char kTwoTables[] =
    "Sample=s xc=0.2200\n"
    "T,K;1/T,1/K;R_H,pu;sigm0,pu;sigmB,pu;n_Hall,pu;nmob_c,pu;ntot_mobl;ds1m;dp1m;mdrift;ro0,pu;epso\n"
    "77.0000;1.298701e-02;-1.7e+06;2.25e-02;2.24e-02;3.6e+12;5.4e+11;6.2e+11;8.7e+10;0;9.5e+04;4.4e+01;17.7958\n"
    "4.2000;2.380952e-01;1.111111e+17;0;0;0;0;0;0;0;0;1.111111e+11;17.70\n"
    "\n\n"
    "T,K;1/T,1/K;phhmob,pu;plhmob,pu;mob_Hall,pu;R_H*sigm0,pu;drift_m_ec,pu;drift_m_hh,pu;drift_m_lh,pu;(mH*B)^2;HLandau_C,T;HLandau_Ds1,T;A=mH/md;Atot=mH/md_tot;ne_t=Atot*n_Hall\n"
    "77.0000;1.3e-02;1.8e+14;7.3e+11;-3.8e+04;-3.8e+04;-1.0e+05;4.0e+02;7.4e+03;1.5e-03;5.0e-01;5.0e-01;3.6e-01;4.0e-01;1.4e+12\n"
    "4.2000;2.4e-01;1.0e+14;1.0e+10;1.111111e+15;1.111111e+15;0;0;0;1.234568e+18;0;0;2.0e+03;3.0e+03;0\n";

TEST(LegacyTables, FindsEveryTableWithItsRows) {
  std::vector<LegacyTable> t;
  std::string why;
  ASSERT_TRUE(find_tables(kTwoTables, t, &why)) << why;
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].rows.size(), 2u);
  EXPECT_EQ(t[1].rows.size(), 2u);
  EXPECT_EQ(table_kind(t[0]), TableKind::hall_summary);
  EXPECT_EQ(table_kind(t[1]), TableKind::mobility_summary);
}

// Sentinels become empty fields, and the values formed from them go with them.
TEST(LegacyTables, SentinelsAndWhatFollowsFromThemAreEmpty) {
  std::vector<LegacyTable> t;
  std::string why;
  ASSERT_TRUE(find_tables(kTwoTables, t, &why)) << why;
  const CsvTable hall = convert_table(t[0]);
  EXPECT_EQ(hall.header[2], "R_H_cm3_per_C");
  EXPECT_EQ(hall.rows[0][2], "-1.7e+06");
  EXPECT_EQ(hall.rows[1][2], "");   // R_H: 1.11111111e11 * 1e6
  EXPECT_EQ(hall.rows[1][5], "");   // n_Hall 0: there is no Hall coefficient
  EXPECT_EQ(hall.rows[1][11], "");  // ro0 of no conductivity
  const CsvTable mob = convert_table(t[1]);
  EXPECT_EQ(mob.rows[0][4], "-3.8e+04");
  for (int k : {4, 5, 9, 12, 13, 14}) EXPECT_EQ(mob.rows[1][k], "") << mob.header[k];
  EXPECT_EQ(mob.rows[1][2], "1.0e+14");  // densities stay
}

// kostamu writes its conductivities in S/m; the CSV has S/cm, as the summary.
TEST(LegacyTables, KineticResultsInSiemensPerCentimetre) {
  const std::string text =
      "[conductivity] = SI;;;cec_SI = 100*cec_pract_un\n"
      "T,K;cec;ceDs;ceDp;ceD2;ceD1;chAs;chAp;chA2;chA1;chh;chl;condh;sigm0;sigmB;cecB;cedsB;chasB;cedpB;chapB\n"
      "300;6.108e+03;4.082e+00;0;0;0;0;0;0;7.146e-06;5.286e+01;2.628e+01;7.914e+01;6.191e+03;1e+300;0;0;0;0;0\n";
  std::vector<LegacyTable> t;
  std::string why;
  ASSERT_TRUE(find_tables(text, t, &why)) << why;
  const CsvTable c = convert_table(t[0]);
  EXPECT_EQ(c.header[13], "sigma0_S_per_cm");
  EXPECT_EQ(c.rows[0][13], "61.91");
  EXPECT_EQ(c.rows[0][1], "61.08");
  EXPECT_EQ(c.rows[0][9], "7.146e-08");
  EXPECT_EQ(c.rows[0][14], "");  // the field conductivity's overflow mark
}

// The solver's tables: names with units, its "no carriers" Hall coefficient
// empty, and the Bohr-radius table's thirteen values named.
TEST(LegacyTables, SolverTablesNamedWithUnits) {
  const std::string text =
      "  T,K; nmob,cm-3;nloc,cm-3;phhmob,cm-3;phhloc,cm-3;plhmob,cm-3;plhloc,cm-3;gamma,eV;rdeb,cm;RH,cm^3/Cul;eta1(c=0);Eg,eV;meo\n"
      "300.0000;1.79e+16;6.5e+12;1.8e+16;1.2e+13;1.7e+14;4.8e+11;2.1e-03;1.9e-06;1.0000e+21;-1.15e+00;1.8e-01;1.3e-02\n";
  std::vector<LegacyTable> t;
  std::string why;
  ASSERT_TRUE(find_tables(text, t, &why)) << why;
  const CsvTable c = convert_table(t[0]);
  EXPECT_EQ(c.header[0], "T_K");
  EXPECT_EQ(c.header[1], "nmob_per_cm3");
  EXPECT_EQ(c.header[8], "rdeb_cm");
  EXPECT_EQ(c.header[9], "R_H_stat_cm3_per_C");
  EXPECT_EQ(c.header[10], "eta1_kT");
  EXPECT_EQ(c.header[12], "meo_m0");
  EXPECT_EQ(c.rows[0][9], "");

  const std::string rb =
      " T,K;rb0d,cm;rDs1,cm;rDs2,cm;rDd11,cm;rDd21,cm;rDd12,cm;rDd2e,cm;rDd1e,cm;rDp1,cm;rdeb,cm;F(c=0),eV\n"
      "300.0000;1e-6;1e-6;1e-6;1e-6;1e-6;1e-6;1e-6;1e-6;1e-6;2e-6;-3e-02;1.8e-01\n";
  ASSERT_TRUE(find_tables(rb, t, &why)) << why;
  const CsvTable r = convert_table(t[0]);
  ASSERT_EQ(r.header.size(), 13u);
  EXPECT_EQ(r.header[11], "F_c_eV");
  EXPECT_EQ(r.header[12], "Eg_eV");
}

// A damaged line is named with its number, never skipped or drawn in.
TEST(LegacyTables, DamagedLinesAreNamed) {
  const std::string head = "T,K;a;b\n300;1;2\n";
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {
      {"250;nan;2\n", "line 3, value 2 \"nan\" is no finite number"},
      {"250;inf;2\n", "is no finite number"},
      {"250;1e400;2\n", "is no finite number"},
      {"250;1\n", "line 3 holds 2 values, its table 3"},
      {"250;1;2;3\n", "holds 4 values"},
      {"250;1.2.3;2\n", "is no finite number"},
  };
  for (const Case& c : cases) {
    std::vector<LegacyTable> t;
    std::string why;
    EXPECT_FALSE(find_tables(head + c.text, t, &why)) << c.text;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
  std::vector<LegacyTable> t;
  std::string why;
  EXPECT_FALSE(find_tables("1;2;3\nT,K;a;b\n", t, &why));
  EXPECT_NE(why.find("line 1 is a row of numbers outside any table"), std::string::npos) << why;
}

TEST(LegacyTables, SentinelMarks) {
  for (double v : {1.11111111e11, 1.111111e17, -1.111111e15, 1e300, 5e284, 1e150})
    EXPECT_TRUE(is_sentinel(v)) << v;
  for (double v : {1.1e11, 1.2345e18, 111.111, 0.0, -2.3e5, 9.9e99})
    EXPECT_FALSE(is_sentinel(v)) << v;
}

}  // namespace
