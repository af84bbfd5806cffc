#include "kostamu/results_header.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text.h"
#include "kinetics/constants.h"
#include "tests/test_support.h"

namespace {

KinRun header_run() {
  KinRun run;
  AllDataHeader& h = run.sample.h;
  h.xc = 0.22;
  h.Epcv = 18.5207933;
  h.gDo10 = 2;
  h.ggDs = 1.1;
  h.ggAs = 1;
  h.P = 8.4e-8;
  h.Ds = 1e15;
  h.gDd10 = 3;
  h.gDs = 0.5;
  h.gAs = 0.3;
  h.M = -4.758;
  h.As = 2e14;
  h.gDd20 = 1;
  h.ggD21 = 1.2;
  h.ggA01 = 1.3;
  h.LMN = 6.59938;
  h.Dd = 3e13;
  h.gAo10 = 4;
  h.gD21 = 1.4;
  h.gA01 = 1.6;
  h.Lprime = -6.62028;
  h.Ad = 5e14;
  h.gAd10 = 5;
  h.ggD11 = 1.7;
  h.ggA11 = 1.8;
  h.mhh = 0.41017;
  h.e = 1e-4;
  h.gAd20 = 6;
  h.gD11 = 1.9;
  h.gA11 = 2.1;
  h.Del = 1.0382;
  h.re = 3e-5;
  h.Held = 1;
  h.ab2Ds = 4;
  h.abeD2 = 2.5;
  h.Helid = 4;
  h.ao = 6.464713594e-8;
  h.Hela = 1;
  h.ab2As = 4.5;
  h.abeA2 = 2.7;
  h.Helia = 4.5;
  h.Sample = "Образец_1";
  h.abeD1 = 0.5752;
  h.ab2D1 = 12.34;
  h.Tim = 700;
  h.epso300K = 99.0;  // the file's value; the header shows 20 - 9.4*xc
  h.abeA1 = 0.6123;
  h.ab2A1 = 4;
  h.erd = 0.002;
  h.eDp10 = -0.05;
  h.eAp10 = 0.06;
  h.rel1 = 2e-6;
  h.dv20 = -7.319396;
  h.Rdebstart = 3.5e-6;
  h.Dp1 = 1e13;
  h.Ap1 = 1.5e13;
  h.reld = 2e-6;
  h.etah = -2;
  h.pri = 0.2;
  h.rels = 1e-3;
  h.gDp1 = 2;
  h.gAp1 = 4;
  h.rele = 2e-6;
  h.sDs1 = 0.1;
  h.sDp1 = 0.123;
  h.sDd1 = 0.234;
  h.sAp1 = 0.345;
  h.sDd2 = 0.456;
  h.Aprime = -0.645;
  h.ib_spin = 1;
  h.sAs1 = 0.567;
  h.sec = 0.1;
  h.gDEF_gk_limit = 0.0025;
  h.gDEF_zw_limit = 0.0035;
  h.gPARAM_cb_ib = 0.00025;
  h.sAd1 = 0.678;
  h.sAd2 = 0.1;
  h.shv = 0.2;

  KinSettings& s = run.s;
  static_cast<ScatterConstants&>(s) = kOriginalConstants;  // the text below was typed with them
  s.B = 0.0005;
  s.dpct = 4.5;
  s.fnfl = 1e-6;
  s.phbo = "BORN";
  s.tab = "NEUT";
  s.jibc = 1;
  s.irev251 = 0;
  s.fimbnd = 1.5;
  s.k12B0_ = 2e-4;
  set_sample_values(s, run.sample);
  return run;
}

// Every value formatted by hand from the record above: oo0c = 244.6*1.309193e11 = 3.202e13,
// oo0m = 198.5*1.309193e11 = 2.599e13, epsin = 15.2 - (13 - 4.93*0.22)*0.22 = 12.5786,
// epso300K = 20 - 9.4*0.22 = 17.932, the percolation coefficients -(0.1+0.67), -(0.2+0.67).
const char kExpected[] =
    "   ******  Kane model (Chakravarti).  Spherical bands.  CdHgTe   ******\n"
    "  Screening is selfconsistent. Impurity band screening has been included!  Deep centers - "
    "ground states only!\n"
    "\n"
    "  xc=0.2200;Epcv=18.52;;;gDo10=2.0;ggDs=1.1;ggAs=1.0\n"
    "  P=8.40e-08;Ds=1.00000e+15;;;gDd10=3.0;gDs=0.5;gAs=0.3\n"
    "  M=-4.8;As=2.00000e+14;;;gDd20=1.0;ggD21=1.2;ggA01=1.3\n"
    "  LMN=6.6;Dd=3.00000e+13;;;gAo10=4.0;gD21=1.4;gA01=1.6\n"
    "  L'=-6.62;Ad=5.00000e+14;;;gAd10=5.0;ggD11=1.7;ggA11=1.8\n"
    "  mhh=0.4102;e=0.0001;;;gAd20=6.0;gD11=1.9;gA11=2.1\n"
    "  Del=1.038;re=3e-05;;;Held=1.0;ab2Ds=4.0;abeD2=2.5\n"
    "  Helid=4.00;ao=6.46471e-08;;;Hela=1.00;ab2As=4.5;abeA2=2.7\n"
    "  Helia=4.50;Sample=Образец_1;;;abeD1=0.5752;ab2D1=12.3;Tim=700.0\n"
    "  epso300K=17.932;Tab=NEUT;;;abeA1=0.6123;ab2A1=4.0;erd=0.0020\n"
    "\n"
    "eDp10=-0.05;eAp10=0.06;;rel1=2.0e-06;dv20=-7.3;;Rdebstart=3.5e-06\n"
    "Dp1=1.00000e+13;Ap1=1.50000e+13;;reld=2.0e-06;etah=-2;;pri=0.2;rels=0.001\n"
    "gDp1=2.0;gAp1=4.0;;rele=2.0e-06;sDs1=0.100;;sDp1=0.123;A'=-0.645\n"
    "ib_spin=1;;;sDd1=0.234;sAs1=0.567;;sAp1=0.345;sec=0.100;CoefPercLevCBand=-0.77\n"
    "gDEF_gk_limit=0.0025;gDEF_zw_limit=0.0035;gPARAM_cb_ib=0.00025\n"
    "sDd2=0.456;sAd1=0.678;;sAd2=0.100;shv=0.200;CoefPercLevVBand=-0.87\n"
    "\n"
    " B=0.0005;D0ct=21;;Dpct=4.5;TetDc=2e+02;oo0c=3.2e+13;Dpcth=3.5;D0cth=25\n"
    " fnfl=1e-06;D0mt=19;;Dpmt=3;TetDm=2e+02;oo0m=2.6e+13;Dpmth=3.5;D0mth=22\n"
    " Dedis=1.6;epsin=12.6;;phbo=BORN ;jibc=1;irgin=5;irev251=0;fimbnd=1.5;k12B0=2.00e-04\n"
    "jibc - own charged and neutral centers are (or not!) the scatters, irgin - accurasy for "
    "RGS10().\n"
    "irev251 - f251b changes signe in impurity bands or not, fimbnd - factor for kinetic "
    "coeffic. of impurity bands.\n"
    "k12B0_ - подгоночный параметр (k12 для перехода на борновское ограничение сверху).\n"
    "        Neutral centers scattering.\n"
    "\n"
    "[conductivity] = SI;;;cec_SI = 100*cec_pract_un\n"
    "T,K;cec;ceDs;ceDp;ceD2;ceD1;chAs;chAp;chA2;chA1;chh;chl;condh;sigm0;sigmB;cecB;cedsB;chasB;"
    "cedpB;chapB\n";

TEST(KineticsHeader, MatchesIndependentlyFormattedText) {
  TempDir dir;
  const KinRun run = header_run();
  OutFile out;
  ASSERT_TRUE(out_open(out, dir.file("r.txt")));
  write_kinetics_header(out, run);
  ASSERT_TRUE(out_close(out));
  // The file is Windows-1251: the Cyrillic sample name and comment are one byte a letter.
  EXPECT_EQ(read_file(dir.file("r.txt")), utf8_to_cp1251(kExpected));
}

TEST(KineticsHeader, EachMechanismHasItsLine) {
  const char* const kKeys[] = {"TOTL", "NEUT", "CHAC", "PIEZ", "ACOU",
                               "DISO", "FLUC", "NPOL", "POLR"};
  const char* const kWords[] = {"COMMON CASE",  "Neutral centers", "Charged centers scattering",
                                "Piezoelectric", "Acoustic phonons", "Disorder",
                                "fluctuations",  "Nonpolar phonons", "Polar phonons"};
  const char* const kLines[] = {"        COMMON CASE OF SCATTERING.\n",
                                "        Neutral centers scattering.\n",
                                "        Charged centers scattering.\n",
                                "        Piezoelectric scattering.\n",
                                "        Acoustic phonons scattering.\n",
                                "        Disorder scattering.\n",
                                "        Charged centers fluctuations scattering.\n",
                                "        Nonpolar phonons scattering.\n",
                                "        Polar phonons scattering.\n"};
  for (int i = 0; i < 9; ++i) {
    const std::string line = tab_header_line(kKeys[i]);
    EXPECT_EQ(line, kLines[i]) << kKeys[i];
    EXPECT_EQ(line.rfind("        ", 0), 0u) << kKeys[i];
    EXPECT_NE(line.find(kWords[i]), std::string::npos) << kKeys[i];
    EXPECT_EQ(line.back(), '\n') << kKeys[i];
  }
  EXPECT_STREQ(tab_header_line("totl"), "");
}

}  // namespace
