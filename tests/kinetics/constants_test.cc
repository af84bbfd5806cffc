#include "kinetics/constants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 77 K block of an x = 0.22 sample; the settings keep their defaults.
KinRun sample_run() {
  KinRun run;
  AllDataHeader& h = run.sample.h;
  h.xc = 0.22;
  h.mhh = 0.41;
  h.Del = 1.0382;
  h.Hela = 1.0;
  h.Dp1 = 1e13;
  h.Ap1 = 1e13;
  run.s.fnfl = 1e-6;
  // The values below were evaluated by hand with the original constants.
  static_cast<ScatterConstants&>(run.s) = kOriginalConstants;
  set_sample_values(run.s, run.sample);
  return run;
}

AllDataBlock sample_block() {
  AllDataBlock b;
  b.T = 77.0;
  b.kt = 0.00663509;
  b.bet1 = 17.38;
  b.meo = 0.008867;
  b.mlohb = 0.00882;
  b.beta_c = 0.03;
  b.beta_lh = 0.03;
  b.EgDel = 0.111;
  b.rdeb = 1.028e-5;
  b.e1Ds = -0.001;
  b.e1As = 0.01;
  b.e1Ad2 = 0.02;
  b.e1Dd2 = -0.03;
  b.eAp1 = 0.06;
  b.eDp1 = -0.05;
  b.dsn1 = 1e11;
  b.rDs1 = 1.4e-5;
  b.Asn1 = 1e14;
  b.rAs1 = 1e-7;
  b.Ddn1 = 3e12;
  b.rDd12 = 2e-7;
  b.Adn1 = 5e12;
  b.rAd12 = 3e-7;
  b.Dp1n = 4e12;
  b.rDp1 = 4e-7;
  b.Ap1n = 2e13;  // more neutral than all deep acceptors: the charged rest is none
  b.rAp1 = 5e-7;
  b.pdo = 9e14;
  b.nao = 1e14;
  b.phhloc = 1e10;
  b.phhmob = 2e10;
  return b;
}

struct Expected {
  const char* name;
  double KinConstants::*field;
  double value;  // the formula evaluated separately in double precision
};

// Values of the formulas for the record above, evaluated outside this code.
const Expected kExpected[] = {
    {"dpc", &KinConstants::dpc, 3.22},
    {"tetd", &KinConstants::tetd, 208.642},
    {"d0h", &KinConstants::d0h, 3.37965936},
    {"npo", &KinConstants::npo, 89431876120.8156},
    {"epsCdTe", &KinConstants::epsCdTe, 9.980782185499999},
    {"epso", &KinConstants::epso, 17.79577208081},
    {"kane_c", &KinConstants::kane_c, 0.889088120885537},
    {"cl", &KinConstants::cl, 3.407205290651944},
    {"acoe", &KinConstants::acoe, 634049346.4421202},
    {"pze", &KinConstants::pze, 728841540.234865},
    {"ux", &KinConstants::ux, 42.905739670190066},
    {"pox", &KinConstants::pox, 9.261068636839557},
    {"nqc", &KinConstants::nqc, 306763186775.9218},
    {"nqm", &KinConstants::nqm, 1665625440323.9683},
    {"bscr", &KinConstants::bscr, 65.2775101176042},
    {"ve", &KinConstants::ve, 51306115.40808303},
    {"afac", &KinConstants::afac, 0.0007397180704662039},
    {"kq", &KinConstants::kq, 0.0008787497601231345},
    {"k12e", &KinConstants::k12e, 136.55764769329426},
    {"R1_c", &KinConstants::R1_c, 0.3456955437485229},
    {"acuh0", &KinConstants::acuh0, 1.1285479996612677e-05},
    {"mBe", &KinConstants::mBe, 3.9344987997192545e+22},
    {"vhh", &KinConstants::vhh, 7545109.719708171},
    {"natt", &KinConstants::natt, 9.06e14},
    {"nrep", &KinConstants::nrep, 1e14},
    {"ncl1", &KinConstants::ncl1, 1.6604353506234253},
    {"poce", &KinConstants::poce, 29400166732.40766},
    // The rest of both groups, so that no digit of a material constant goes unchecked.
    {"dpch", &KinConstants::dpch, 3.5},
    {"disw", &KinConstants::disw, 0.4392960000000001},
    {"oo0", &KinConstants::oo0, 27315264590600.0},
    {"smhh", &KinConstants::smhh, 0.6403124237432849},
    {"sme", &KinConstants::sme, 0.09416474924301556},
    {"me15", &KinConstants::me15, 0.000834958831537819},
    {"tqe", &KinConstants::tqe, 2.927456975121236e-57},
    {"tqhh", &KinConstants::tqhh, 6.331161219121952e-59},
    {"tqlh", &KinConstants::tqlh, 2.943056802539683e-57},
    {"dose", &KinConstants::dose, 4.434609533538764e+52},
    {"doshh", &KinConstants::doshh, 1.3943317243002707e+55},
    {"doslh", &KinConstants::doslh, 4.3993974759956713e+52},
    {"smlh", &KinConstants::smlh, 0.09391485505499117},
    {"sT", &KinConstants::sT, 8.774964387392123},
    {"alfa2", &KinConstants::alfa2, 0.06},
    {"eg15", &KinConstants::eg15, 1.1665},
    {"eg1", &KinConstants::eg1, 1.111},
    {"blh2", &KinConstants::blh2, 0.06},
    {"epso2", &KinConstants::epso2, 316.68950395213665},
    {"zdel", &KinConstants::zdel, 156.4711254858638},
    {"zDs1", &KinConstants::zDs1, 0.1507138561797956},
    {"zAs1", &KinConstants::zAs1, 1.507138561797956},
    {"zAd2", &KinConstants::zAd2, 3.014277123595912},
    {"zDd2", &KinConstants::zDd2, 4.521415685393868},
    {"zAp1", &KinConstants::zAp1, 9.042831370787736},
    {"zDp1", &KinConstants::zDp1, 7.535692808989781},
    {"cmt", &KinConstants::cmt, 2.78146403480511},
    {"cct", &KinConstants::cct, 2.9524204089511},
    {"cx", &KinConstants::cx, 2.8190744371172283},
    {"qm", &KinConstants::qm, 6.9431244},
    {"qc", &KinConstants::qc, 6.5668866},
    {"qx", &KinConstants::qx, 6.8603520840000005},
    {"acoh", &KinConstants::acoh, 749113121.9779305},
    {"pz", &KinConstants::pz, 10468.903999999999},
    {"thx", &KinConstants::thx, 2.7096363636363634},
    {"ethx", &KinConstants::ethx, 15.023811317329756},
    {"uc", &KinConstants::uc, 24.96261459208386},
    {"um", &KinConstants::um, 63.33333333333332},
    {"poc", &KinConstants::poc, 15.91792392316182},
    {"pom", &KinConstants::pom, 6.2739947368421065},
    {"poc2", &KinConstants::poc2, 4.563060501385423},
    {"pom2", &KinConstants::pom2, 1.9964660215201107},
    {"thc", &KinConstants::thc, 3.1766233766233767},
    {"thm", &KinConstants::thm, 2.5779220779220777},
    {"ethc", &KinConstants::ethc, 23.965693653280862},
    {"ethm", &KinConstants::ethm, 13.169744006225907},
    {"smT", &KinConstants::smT, 0.8262923211551708},
    {"acue", &KinConstants::acue, 357704340.19803524},
    {"rfe", &KinConstants::rfe, 2.9737149384922028e-05},
    {"dise", &KinConstants::dise, 65765754828.8486},
    {"pzee", &KinConstants::pzee, 602236168.0349762},
    {"acuh", &KinConstants::acuh, 506154954496.3043},
    {"mBhh", &KinConstants::mBhh, 1.840242772159429e+19},
    {"mBlh", &KinConstants::mBlh, 3.976542824234758e+22},
    {"bscrhh", &KinConstants::bscrhh, 3018.357860405742},
    {"bscrlh", &KinConstants::bscrlh, 64.93150324092353},
    {"vlh", &KinConstants::vlh, 51442633.7474137},
    {"rfhh", &KinConstants::rfhh, 6.431202526734235e-07},
    {"rflh", &KinConstants::rflh, 2.989561265261946e-05},
    {"afachh", &KinConstants::afachh, 1.5815412533666395},
    {"afaclh", &KinConstants::afaclh, 0.0007318970243807198},
    {"cneu", &KinConstants::cneu, 2611.19657155746},
    {"vscr", &KinConstants::vscr, 4.550592346398079e-15},
    {"fcl", &KinConstants::fcl, 219751611.19222817},
    {"pome", &KinConstants::pome, 69844078894.59273},
};

TEST(KineticConstants, MatchTheFormulasEvaluatedSeparately) {
  const KinRun run = sample_run();
  KinConstants k;
  set_run_constants(run, k);
  set_temperature_constants(run, sample_block(), k);
  for (const Expected& e : kExpected)
    EXPECT_NEAR(k.*(e.field), e.value, std::fabs(e.value) * 1e-10) << e.name;
  EXPECT_NEAR(run.sample.epsin, 12.578612, 1e-12);
  EXPECT_EQ(k.pdp1, 6e12);
  EXPECT_EQ(k.nap1, 0.0);
  EXPECT_EQ(k.ph, 3e10);
}

TEST(KineticConstants, AlloyConstantsReachThoseOfTheBinariesAtTheEnds) {
  // x = 1 is CdTe, x = 0 HgTe: the interpolated potentials and Debye temperatures are the
  // binaries' own, the disorder vanishes, and at 300 K the static permittivity of CdTe
  // (9.81316 + 0.645 - 0.00666 + 0.1485 = 10.6) and that of the composition formula
  // 20 - 9.4*x agree.
  for (double xc : {0.0, 1.0}) {
    KinRun run = sample_run();
    run.sample.h.xc = xc;
    set_sample_values(run.s, run.sample);
    KinConstants k;
    set_run_constants(run, k);
    AllDataBlock b = sample_block();
    b.T = 300.0;
    set_temperature_constants(run, b, k);
    const bool cd = xc == 1.0;
    EXPECT_DOUBLE_EQ(k.dpc, cd ? run.s.dpct : run.s.dpmt) << xc;
    EXPECT_DOUBLE_EQ(k.dpch, cd ? run.s.dpcth : run.s.dpmth) << xc;
    EXPECT_DOUBLE_EQ(k.tetd, cd ? run.s.tetdc : run.s.tetdm) << xc;
    EXPECT_DOUBLE_EQ(k.oo0, cd ? run.sample.oo0c : run.sample.oo0m) << xc;
    EXPECT_EQ(k.disw, 0.0) << xc;
    EXPECT_DOUBLE_EQ(k.cx, cd ? k.cct : k.cmt) << xc;
    EXPECT_NEAR(k.epsCdTe, 10.6, 1e-12);
    EXPECT_NEAR(k.epso, cd ? 10.6 : 20.0, 1e-12) << xc;
    EXPECT_NEAR(k.epso, run.sample.h.epso300K, 1e-12) << xc;
  }
  KinRun half = sample_run();
  half.sample.h.xc = 0.5;
  KinConstants k;
  set_run_constants(half, k);
  EXPECT_DOUBLE_EQ(k.disw, 0.25 * 1.6 * 1.6);
}

TEST(KineticConstants, KaneShapeConstantOfAParabolicLimit) {
  // EgDel = 0: eg15 = eg1 = 1, u = 1 and (16 - 8 + 1)/9 = 1.
  const KinRun run = sample_run();
  AllDataBlock b = sample_block();
  b.EgDel = 0.0;
  KinConstants k;
  set_run_constants(run, k);
  set_temperature_constants(run, b, k);
  EXPECT_DOUBLE_EQ(k.kane_c, 1.0);
}

TEST(KineticConstants, PhononOccupationStaysFiniteFarBelowTheDebyeTemperature) {
  EXPECT_EQ(exp_capped(590.0), std::exp(590.0));
  EXPECT_EQ(exp_capped(590.5), std::exp(590.001));
  EXPECT_EQ(exp_capped(1e6), std::exp(590.001));
  // At 0.3 K every theta/T is far above 590 (815, 662 and 695).
  const KinRun run = sample_run();
  AllDataBlock b = sample_block();
  b.T = 0.3;
  KinConstants k;
  set_run_constants(run, k);
  set_temperature_constants(run, b, k);
  for (double e : {k.ethc, k.ethm, k.ethx}) EXPECT_EQ(e, std::exp(590.001));
  EXPECT_TRUE(std::isfinite(k.nqc));
  EXPECT_GT(k.nqc, 0.0);
  EXPECT_NEAR(k.nqc, run.sample.oo0c * 0.22 / std::exp(590.001), k.nqc * 1e-12);
  EXPECT_TRUE(std::isfinite(k.nqm));
  EXPECT_GT(k.nqm, 0.0);
}

struct ClusterCase {
  double rdeb, natt_plus_nrep, ncl1;
};

TEST(KineticConstants, FluctuationClustersCountOnlyAboveTheirThreshold) {
  // vscr = 4.18879*rdeb^3 (the sphere volume); ncl1 is the cube root of the number of
  // charged centers in it, and none below 1e-4.
  const double v1 = 4.18879e-15;  // rdeb = 1e-5 cm
  const ClusterCase kCases[] = {
      {1e-5, 0.99e-4 / v1, 0.0},
      {1e-5, 1.0e-4 / v1 * 1.001, std::cbrt(1.0e-4 * 1.001)},
      {1e-5, 8.0 / v1, 2.0},
      {1e-5, 0.0, 0.0},
  };
  const KinRun run = sample_run();
  for (const ClusterCase& c : kCases) {
    AllDataBlock b = sample_block();
    b.rdeb = c.rdeb;
    b.pdo = c.natt_plus_nrep;
    b.nao = 0;
    b.Dp1n = run.sample.h.Dp1;  // no charged deep donors
    b.Ap1n = run.sample.h.Ap1;
    b.pDd2_2 = c.natt_plus_nrep / 4;  // the double-charged set: a quarter of it
    b.nAd2_2 = 0;
    KinConstants k;
    set_run_constants(run, k);
    set_temperature_constants(run, b, k);
    EXPECT_NEAR(k.ncl1, c.ncl1, 1e-9 * (1 + c.ncl1)) << c.natt_plus_nrep;
    const double p2 = c.natt_plus_nrep / 4 * v1;
    EXPECT_NEAR(k.ncl2, p2 < 1e-4 ? 0.0 : std::cbrt(p2), 1e-9) << c.natt_plus_nrep;
    EXPECT_NEAR(k.fcl, 1e-6 / v1, 1e-6 / v1 * 1e-12);
  }
}

TEST(KineticConstants, ChargedDeepCentersNeverNegative) {
  struct Case { double neutral, charged; };
  const Case kCases[] = {{0, 1e13}, {4e12, 6e12}, {1e13, 0}, {3e13, 0}};
  const KinRun run = sample_run();  // Dp1 = Ap1 = 1e13
  for (const Case& c : kCases) {
    AllDataBlock b = sample_block();
    b.Dp1n = c.neutral;
    b.Ap1n = c.neutral;
    b.pdp1 = -5e12;  // the file's own values are not used
    b.nap1 = -5e12;
    KinConstants k;
    set_run_constants(run, k);
    set_temperature_constants(run, b, k);
    EXPECT_EQ(k.pdp1, c.charged) << c.neutral;
    EXPECT_EQ(k.nap1, c.charged) << c.neutral;
    EXPECT_EQ(k.natt, b.pdo + c.charged) << c.neutral;
    EXPECT_EQ(k.nrep, b.nao + c.charged) << c.neutral;
  }
}

TEST(KineticConstants, NeutralCentersScatterOnlyWhileTheirLevelIsBound) {
  // A donor level is bound below the conduction band (energy < 0), an acceptor level above
  // the valence band (energy > 0); a level on the other side or at the edge has merged.
  struct Case { double level; bool bound; };
  const Case kDonor[] = {{-0.01, true}, {0.0, false}, {0.01, false}};
  const Case kAcceptor[] = {{0.01, true}, {0.0, false}, {-0.01, false}};
  const KinRun run = sample_run();
  for (int i = 0; i < 3; ++i) {
    AllDataBlock b = sample_block();
    b.e1Ds = b.e1Dd2 = b.eDp1 = kDonor[i].level;
    b.e1As = b.e1Ad2 = b.eAp1 = kAcceptor[i].level;
    KinConstants k;
    set_run_constants(run, k);
    set_temperature_constants(run, b, k);
    const bool d = kDonor[i].bound, a = kAcceptor[i].bound;
    EXPECT_EQ(k.nnDs1, d ? 1e11 * 1.4e-5 : 0.0) << i;
    EXPECT_EQ(k.nnDd2, d ? 3e12 * 2e-7 : 0.0) << i;
    EXPECT_EQ(k.nnDp1, d ? 4e12 * 4e-7 : 0.0) << i;
    EXPECT_EQ(k.nnAs1, a ? 1e14 * 1e-7 : 0.0) << i;
    EXPECT_EQ(k.nnAd2, a ? 5e12 * 3e-7 : 0.0) << i;
    EXPECT_EQ(k.nnAp1, a ? 2e13 * 5e-7 : 0.0) << i;
  }
}

TEST(KineticConstants, ConductionBandBornGroupIsFilled) {
  const KinRun run = sample_run();
  KinConstants k;
  set_run_constants(run, k);
  set_temperature_constants(run, sample_block(), k);
  EXPECT_NEAR(k.born.kq, 0.0008787497601231345, 1e-16);
  EXPECT_NEAR(k.born.bscr, 65.2775101176042, 1e-10);
  EXPECT_NEAR(k.born.afac, 0.0007397180704662039, 1e-16);
  EXPECT_NEAR(k.born.kane_c, 0.889088120885537, 1e-13);
  EXPECT_EQ(k.born.alfa, 0.03);
  EXPECT_EQ(k.born.alfa2, 0.06);
  EXPECT_EQ(k.born.bet1, 17.38);
}

TEST(KineticConstants, NoFieldNoCyclotronTerm) {
  KinRun run = sample_run();
  run.s.B = 0.0;
  KinConstants k;
  set_run_constants(run, k);
  set_temperature_constants(run, sample_block(), k);
  EXPECT_EQ(k.mBe, 0.0);
  EXPECT_EQ(k.mBhh, 0.0);
  EXPECT_EQ(k.mBlh, 0.0);
}

}  // namespace
