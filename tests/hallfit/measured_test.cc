#include "hallfit/measured.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/temperature_limit.h"
#include "common/text.h"

namespace {

TEST(Measured, ReadsBothLayoutsInAnyOrderAndSortsByDecreasingT) {
  const std::string text =
      "# T;R_H;sigma\r\n"
      "77;-1914.016;50.58   # liquid nitrogen\n"
      "\n"
      "300 -200.5\n"
      "150;\t-1.6e3 ; 22.5\n";
  MeasuredData d;
  std::string why;
  ASSERT_TRUE(parse_measured(text, "m.txt", d, &why)) << why;
  ASSERT_EQ(d.points.size(), 3u);
  EXPECT_EQ(d.sigma_count, 2);
  EXPECT_EQ(d.points[0].T, 300);
  EXPECT_FALSE(d.points[0].has_sigma);
  EXPECT_EQ(d.points[0].line, 4);
  EXPECT_EQ(d.points[1].R_H, -1600);
  EXPECT_EQ(d.points[2].sigma, 50.58);
  EXPECT_EQ(d.points[2].line, 2);
}

TEST(Measured, CommentsInWindows1251AndAByteOrderMarkAreNoObstacle) {
  MeasuredData d;
  std::string why;
  EXPECT_TRUE(parse_measured("# \xCE\xE1\xF0\xE0\xE7\xE5\xF6 1\n100;5\n", "a", d, &why)) << why;
  EXPECT_TRUE(parse_measured("\xEF\xBB\xBF" "100;5;2\n", "b", d, &why)) << why;
  EXPECT_EQ(d.points[0].sigma, 2);
}

struct BadCase {
  const char* text;
  const char* expected;  // part of the message
};
const BadCase kBad[] = {
    {"300;1\n200\n", "m.txt, line 2: 1 values where 2, 3 or 5 belong"},
    {"300;1;2;3;4;5\n", "line 1: 6 values where 2, 3 or 5 belong"},
    // Four values could be T;R_H;sigma;dR_H or T;R_H;dR_H;sigma: no form has four.
    {"300;1;2;3\n", "line 1: 4 values, and no form has four"},
    {"300;1;2;0.1;0.2\n200;1;2\n", "line 2: line 1 gives standard deviations, line 2 gives none"},
    {"300;1;2\n200;1;2;0.1;0.2\n", "line 2: line 2 gives standard deviations, line 1 gives none"},
    {"300;1;2;0;0.2\n", "line 1: dR_H = 0 is not positive"},
    {"300;1;2;0.1;-1\n", "line 1: dsigma = -1 is not positive"},
    {"# columns: T;R_H;dR_H\n300;1;2;3\n", "line 2: 4 values where the columns line (line 1) names 3"},
    {"# columns: T;R_H;H\n", "line 1: unknown column \"H\" in the columns line"},
    // A sweep: one of the two sets of columns, with the field.
    {"# columns: T;B;R_H\n", "names B but no sweep's set of columns"},
    {"# columns: T;B;rho_xx;rho_xy;sigma\n", "names B but no sweep's set of columns"},
    {"# columns: T;B;rho_xx;rho_xy;drho_xx\n", "names B but no sweep's set of columns"},
    {"# columns: T;rho_xx;rho_xy\n", "name the field B too"},
    {"# columns: T;B;rho_xx;rho_xy\n77;1;-0.5;0.1\n", "line 2: rho_xx = -0.5 is not positive"},
    {"# columns: T;B;R_H;sigma\n77;1;-5;0\n", "line 2: sigma = 0 is not positive"},
    {"# columns: T;B;rho_xx;rho_xy\n77;120;1;1\n", "line 2: B = 120 T lies outside"},
    {"# columns: T;B;rho_xx;rho_xy;drho_xx;drho_xy\n77;1;1;1;0;1\n",
     "drho_xx = 0 is not positive"},
    {"# columns: T;B;rho_xx;rho_xy\n77;1;1;1\n50;1;1;1\n77;1;2;2\n",
     "T = 77 K, lines 2 and 4: the field B = 1 T is read twice"},
    {"# columns: T;B;rho_xx;rho_xy\n77;0;1;0\n77;-0;1;0\n", "lines 2 and 3: the field B = "},
    {"# columns: T;R_H;R_H\n", "the column R_H is named twice"},
    {"# columns: T;sigma\n", "the columns line must name T and R_H"},
    {"# columns: T;R_H;sigma;dR_H\n", "a file with standard deviations gives one for every value"},
    {"# columns: T;R_H;dsigma\n", "a file with standard deviations gives one for every value"},
    {"# columns: T;R_H\n# Columns: T;R_H\n", "line 2: a second columns line (the first is line 1)"},
    {"300;1\n# columns: T;R_H\n", "line 2: the columns line comes after the first point"},
    {"300;1\n# c\n200;abc\n", "line 3: \"abc\" is no number"},
    {"300;1,5\n", "line 1: \"1,5\" is no number"},
    {"300;inf\n", "\"inf\" is no number"},
    {"300;nan\n", "\"nan\" is no number"},
    {"300;1e999\n", "\"1e999\" is no number"},
    {"0;1\n", "line 1: T = 0 K lies outside [1, 1000] K"},
    {"1000.5;1\n", "T = 1000.5 K lies outside"},
    // A semicolon separates two values: an empty field is a value left out,
    // never the next value moved into its column.
    {"300;;56\n", "line 1: a value is left out"},
    {"300;-2\n;200;56\n", "line 2: a value is left out"},
    {"300;56;\n", "line 1: a value is left out"},
    {"300 ; ; 56 ; 1\n", "line 1: a value is left out"},
    {"300;56;;\n", "line 1: a value is left out"},
    {";\n", "line 1: a value is left out"},
    {"300;56; # a note\n", "line 1: a value is left out"},
    {"-4;1\n", "T = -4 K lies outside"},
    {"300;1\n200;1\n300.0;2\n", "lines 1 and 3: T = 300 K is given twice"},
    {"300;1;0\n", "line 1: sigma = 0 is not positive"},
    {"300;1;-2\n", "sigma = -2 is not positive"},
    {"# nothing\n\n", "m.txt holds no measured point"},
    // A refused value is shown as typed, never rounded onto the limit it broke.
    {"# columns: T;B;rho_xx;rho_xy\n77;100.00000001;1;1\n",
     "line 2: B = 100.00000001 T lies outside [-100, 100] T"},
    {"# columns: T;B;rho_xx;rho_xy\n77;1.0000001;1;1\n77;1.0000001;2;2\n",
     "lines 2 and 3: the field B = 1.0000001 T is read twice"},
    {"300;1;-0.1234567891\n", "line 1: sigma = -0.1234567891 is not positive"},
    {"300.0000001;1\n200;1\n300.0000001;2\n", "lines 1 and 3: T = 300.0000001 K is given twice"},
};

TEST(Measured, EveryFaultIsNamedWithItsLine) {
  for (const BadCase& c : kBad) {
    MeasuredData d;
    std::string why;
    EXPECT_FALSE(parse_measured(c.text, "m.txt", d, &why)) << c.text;
    EXPECT_NE(why.find(c.expected), std::string::npos) << c.text << " -> " << why;
  }
}

// Standard deviations: five values, or any order under a columns line.
TEST(Measured, StandardDeviationsInTheFiveValueFormAndUnderAColumnsLine) {
  MeasuredData d;
  std::string why;
  ASSERT_TRUE(parse_measured("300;-200;55;4;1.1\n77;-1900;50;38;1\n", "a", d, &why)) << why;
  EXPECT_TRUE(d.weighted);
  EXPECT_EQ(d.sigma_count, 2);
  EXPECT_EQ(d.points[0].dR_H, 4);
  EXPECT_EQ(d.points[1].dsigma, 1);

  const std::string named =
      "# an old table\n"
      "#   Columns:  dR_H, T , R_H\n"
      "3 100 -50\n"
      "1 200 -20\n";
  ASSERT_TRUE(parse_measured(named, "b", d, &why)) << why;
  EXPECT_TRUE(d.weighted);
  EXPECT_EQ(d.sigma_count, 0);
  EXPECT_EQ(d.points[0].T, 200);
  EXPECT_EQ(d.points[0].R_H, -20);
  EXPECT_EQ(d.points[0].dR_H, 1);
  EXPECT_FALSE(d.points[0].has_sigma);

  // A columns line of the plain forms: no weighting.
  ASSERT_TRUE(parse_measured("# columns: sigma;T;R_H\n5;100;-50\n", "c", d, &why)) << why;
  EXPECT_FALSE(d.weighted);
  EXPECT_EQ(d.points[0].sigma, 5);
  EXPECT_EQ(d.points[0].T, 100);
  // Without standard deviations nothing is weighted, as before.
  ASSERT_TRUE(parse_measured("300;-200;55\n77;-1900\n", "d", d, &why)) << why;
  EXPECT_FALSE(d.weighted);
}

// Blanks around a semicolon, and blanks alone, still separate values.
TEST(Measured, BlanksBesideSemicolonsAreNoEmptyField) {
  MeasuredData d;
  std::string why;
  ASSERT_TRUE(parse_measured("300 ; -200 ;\t55\n150\t-1600  22 # ;;\n", "a", d, &why)) << why;
  EXPECT_EQ(d.points[0].sigma, 55);
  EXPECT_EQ(d.points[1].R_H, -1600);
}

// Below the coldest temperature the model computes, every value is refused
// with the one message of the suite; the limit itself is a point.
TEST(Measured, TemperaturesBelowTheLimitAreRefusedWithTheSuitesMessage) {
  for (const double T : {1e-8, 1e-300, std::nextafter(kMinTemperature, 0.0)}) {
    MeasuredData d;
    std::string why;
    EXPECT_FALSE(parse_measured(exact_number_text(T) + ";-2000\n", "m.txt", d, &why)) << T;
    EXPECT_NE(why.find("m.txt, line 1: " + temperature_refusal(T)), std::string::npos) << why;
  }
  MeasuredData d;
  std::string why;
  ASSERT_TRUE(parse_measured(exact_number_text(kMinTemperature) + ";-2000\n", "m", d, &why)) << why;
  EXPECT_EQ(d.points[0].T, kMinTemperature);
}

// A control byte of the file, or a token of a megabyte, does not reach the
// message as it stands.
TEST(Measured, MessagesQuoteTokensTamed) {
  MeasuredData d;
  std::string why;
  EXPECT_FALSE(parse_measured("300;1\x1b[2J\x07\n", "m.txt", d, &why));
  EXPECT_NE(why.find("\"1?[2J?\" is no number"), std::string::npos) << why;
  EXPECT_FALSE(parse_measured("300;" + std::string(1 << 20, '7') + "x\n", "m.txt", d, &why));
  EXPECT_LT(why.size(), 400u);
  EXPECT_NE(why.find(std::string(kQuotedTokenMax, '7') + "...\""), std::string::npos) << why;
}

// A sweep in either set of columns gives the same tensor: a hole-like
// reading rho_xx = 2, rho_xy = 1 Ohm cm at B = 0.5 T is R_H = 2 cm^3/C and
// sigma = 0.5 1/(Ohm cm); its inverse is sigma_xx = 2/5, sigma_xy = 1/5.
TEST(Measured, SweepsInBothSetsOfColumnsGiveTheConductivityTensor) {
  const char* const kFiles[] = {
      "# columns: T;B;rho_xx;rho_xy\n77;0.5;2;1\n300;0.5;1;0\n",
      "# columns: T;B;R_H;sigma\n300;0.5;0;1\n77;0.5;2;0.5\n",
  };
  for (const char* text : kFiles) {
    MeasuredData d;
    std::string why;
    ASSERT_TRUE(parse_measured(text, "s", d, &why)) << why;
    ASSERT_TRUE(d.sweep);
    ASSERT_EQ(d.points.size(), 2u);
    EXPECT_EQ(d.temperature_count, 2);
    EXPECT_EQ(d.sigma_count, 2);
    const MeasuredPoint& p = d.points[1];
    EXPECT_EQ(p.T, 77);
    ASSERT_TRUE(p.has_field);
    EXPECT_DOUBLE_EQ(p.field.sigma_xx, 0.4) << text;
    EXPECT_DOUBLE_EQ(p.field.sigma_xy, 0.2) << text;
    EXPECT_DOUBLE_EQ(p.R_H, 2);
    EXPECT_DOUBLE_EQ(p.sigma, 0.5);
    EXPECT_FALSE(d.weighted);
    EXPECT_EQ(p.field.dsigma_xx, 0);
  }
}

// +B and -B of one temperature become one point at |B|; a field at -B alone
// changes the sign of its rho_xy; the temperature's points run up in B.
TEST(Measured, ReversedFieldsAreSymmetrisedPerTemperature) {
  const std::string text =
      "# columns: T;B;rho_xx;rho_xy;drho_xx;drho_xy\n"
      "77;1;1.2;0.9;0.04;0.03\n"
      "77;-2;1.5;-1.6;0.1;0.1\n"
      "77;-1;1.0;-1.1;0.03;0.04\n"
      "77;0;0.9;0.02;0.01;0.01\n"
      "50;-1;3;1\t;0.1;0.1\n";
  MeasuredData d;
  std::string why;
  ASSERT_TRUE(parse_measured(text, "s", d, &why)) << why;
  EXPECT_TRUE(d.weighted);
  EXPECT_EQ(d.symmetrised_count, 1);
  ASSERT_EQ(d.points.size(), 4u);
  const SweepPoint& b0 = d.points[0].field;
  const SweepPoint& b1 = d.points[1].field;
  const SweepPoint& b2 = d.points[2].field;
  EXPECT_EQ(b0.B, 0);
  EXPECT_EQ(b1.B, 1);
  EXPECT_TRUE(b1.symmetrised);
  EXPECT_EQ(b1.line, 2);
  EXPECT_EQ(b1.line_reversed, 4);
  EXPECT_DOUBLE_EQ(b1.rho_xx, 1.1);   // even part
  EXPECT_DOUBLE_EQ(b1.rho_xy, 1.0);   // odd part
  EXPECT_DOUBLE_EQ(b1.drho_xx, 0.025);  // sqrt(0.04^2 + 0.03^2) / 2
  EXPECT_DOUBLE_EQ(b1.drho_xy, 0.025);
  EXPECT_EQ(b2.B, 2);
  EXPECT_FALSE(b2.symmetrised);
  EXPECT_EQ(b2.rho_xy, 1.6);
  EXPECT_EQ(d.points[3].T, 50);
  EXPECT_EQ(d.points[3].field.rho_xy, -1);
  EXPECT_DOUBLE_EQ(d.points[1].R_H, 1.0);
  EXPECT_DOUBLE_EQ(d.points[1].dR_H, 0.025);
}

TEST(Measured, AMissingFileIsNamed) {
  MeasuredData d;
  std::string why;
  EXPECT_FALSE(read_measured("/nonexistent/measured.txt", d, &why));
  EXPECT_NE(why.find("/nonexistent/measured.txt"), std::string::npos);
}

}  // namespace
