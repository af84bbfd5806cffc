#include "kinetics/result_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/drive.h"
#include "kinetics/hall.h"
#include "kinetics/kin_messages_bands.h"
#include "tests/test_support.h"

namespace {

std::vector<double> fields(const std::string& line) {
  std::vector<double> v;
  std::stringstream ss(line);
  std::string item;
  while (std::getline(ss, item, ';')) v.push_back(std::strtod(item.c_str(), nullptr));
  return v;
}

// The data rows of table 1 and table 2 of rzulplot0.txt.
struct Tables {
  std::vector<std::vector<double>> t1, t2;
};
Tables parse_rzulplot(const std::string& text) {
  Tables t;
  std::stringstream ss(text);
  std::string line;
  int table = 0;
  while (std::getline(ss, line)) {
    if (line.rfind("T,K;1/T,1/K;R_H", 0) == 0) {
      table = 1;
    } else if (line.rfind("T,K;1/T,1/K;phhmob", 0) == 0) {
      table = 2;
    } else if (!line.empty() && table == 1) {
      t.t1.push_back(fields(line));
    } else if (!line.empty() && table == 2) {
      t.t2.push_back(fields(line));
    }
  }
  return t;
}

KinStoreRow row(double T, double R_H, double mob_Hall, double RHsig0, double mud_c) {
  KinStoreRow r;
  r.T = T;
  r.invT = 1.0 / T;
  r.R_H = R_H;
  r.mob_Hall = mob_Hall;
  r.RHsig0 = RHsig0;
  r.mud_c = mud_c;
  r.mud_hh = -0.25;  // never sign-corrected
  r.mdrift = 0.5;
  r.nhall = 1e15;
  r.sigm0 = 10.0;
  return r;
}

std::string rzulplot_text(double sign_factor, const KinStore& store, const TempDir& dir) {
  KinRun run;
  run.s.sign_factor = sign_factor;
  run.sample.h.Sample = "probe";
  OutFile out;
  EXPECT_TRUE(out_open(out, dir.file("rz.txt")));
  write_rzulplot_tables(out, run, store);
  EXPECT_TRUE(out_close(out));
  return read_file(dir.file("rz.txt"));
}

TEST(Rzulplot, SignFactorTurnsNegativeHallValuesPositiveAndRatioUsesWrittenValues) {
  TempDir dir;
  KinStore store;
  store.rows.push_back(row(77.0, -2e-3, -2.0, -3.0, 4.0));    // electrons: R_H < 0, md > 0
  store.rows.push_back(row(30.0, 5e-3, 1.5, 2.0, -3.0));      // holes: md < 0
  struct Case {
    double sign, RH0, mH0, RHsig0, md0, A0, RH1, mH1, md1, A1;
  };
  const Case cases[] = {
      {-1.0, 2e3, 2e4, 3e4, 4e4, 0.5, 5e3, 1.5e4, 3e4, 0.5},
      {1.0, -2e3, -2e4, -3e4, 4e4, -0.5, 5e3, 1.5e4, -3e4, -0.5},
  };
  for (const auto& c : cases) {
    const Tables t = parse_rzulplot(rzulplot_text(c.sign, store, dir));
    ASSERT_EQ(t.t1.size(), 2u);
    ASSERT_EQ(t.t2.size(), 2u);
    ASSERT_EQ(t.t1[0].size(), 13u);
    ASSERT_EQ(t.t2[0].size(), 15u);
    EXPECT_DOUBLE_EQ(t.t1[0][2], c.RH0) << c.sign;
    EXPECT_DOUBLE_EQ(t.t1[1][2], c.RH1) << c.sign;
    EXPECT_DOUBLE_EQ(t.t2[0][4], c.mH0) << c.sign;
    EXPECT_DOUBLE_EQ(t.t2[0][5], c.RHsig0) << c.sign;
    EXPECT_DOUBLE_EQ(t.t2[0][6], c.md0) << c.sign;
    EXPECT_DOUBLE_EQ(t.t2[0][12], c.A0) << c.sign;
    EXPECT_DOUBLE_EQ(t.t2[1][4], c.mH1) << c.sign;
    EXPECT_DOUBLE_EQ(t.t2[1][6], c.md1) << c.sign;
    EXPECT_DOUBLE_EQ(t.t2[1][12], c.A1) << c.sign;
    EXPECT_DOUBLE_EQ(t.t2[0][7], -0.25e4) << c.sign;
    // |mH/mdrift| and the carrier density it makes of n_Hall.
    EXPECT_DOUBLE_EQ(t.t2[0][13], 4e4) << c.sign;
    EXPECT_DOUBLE_EQ(t.t2[0][14], 4e19) << c.sign;
  }
}

TEST(Rzulplot, RatioWithoutDriftMobilityShowsTheSentinel) {
  TempDir dir;
  KinStore store;
  store.rows.push_back(row(30.0, 5e-3, 1.5, 2.0, 0.0));
  store.rows[0].mdrift = 0.0;
  // Mobilities so small that the ratios overflow: no infinity in the table.
  store.rows.push_back(row(20.0, 5e-3, 1.5, 2.0, 1e-314));
  store.rows[1].mdrift = 1e-310;
  const Tables t = parse_rzulplot(rzulplot_text(1.0, store, dir));
  ASSERT_EQ(t.t2.size(), 2u);
  for (const auto& r : t.t2) {
    EXPECT_NEAR(r[12], kHallSentinel, 1e-6 * kHallSentinel) << r[0];
    EXPECT_NEAR(r[13], kHallSentinel, 1e-6 * kHallSentinel) << r[0];
    EXPECT_NEAR(r[14], kHallSentinel, 1e-6 * kHallSentinel) << r[0];
  }
}

TEST(Rzulplot, WholeFileIsReplacedOnlyWhenComplete) {
  TempDir dir;
  KinRun run;
  KinStore store;
  store.rows.push_back(row(77.0, -2e-3, -2.0, -3.0, 4.0));
  const std::string path = dir.file(kRzulplotName);

  ASSERT_EQ(write_rzulplot_file(path, run, store), WholeFile::ok);
  const std::string first = read_file(path);
  EXPECT_NE(first.find("77.0000;"), std::string::npos);
  EXPECT_FALSE(file_exists(path + ".tmp"));

  // A disk that takes no text (a file-size limit of 0, its signal ignored as
  // the programs ignore it): the earlier table stays whole, no temporary is left.
  store.rows.push_back(row(30.0, 5e-3, 1.5, 2.0, 1.0));
  {
    const auto old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    rlimit zero = old_limit;
    zero.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &zero), 0);
    const WholeFile got = write_rzulplot_file(path, run, store);
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);
    EXPECT_EQ(got, WholeFile::not_written);
  }
  EXPECT_EQ(read_file(path), first);
  EXPECT_EQ(count_of(read_file(path), "30.0000;"), 0);

  // A directory in the way, and a drive directory that does not exist.
  const std::string blocked = dir.file("blocked");
  ASSERT_EQ(mkdir(blocked.c_str(), 0755), 0);
  EXPECT_EQ(write_rzulplot_file(blocked, run, store), WholeFile::cannot_create);
  EXPECT_FALSE(file_exists(blocked + ".tmp"));
  EXPECT_EQ(write_rzulplot_file(dir.file("no/such/dir/rzulplot0.txt"), run, store),
            WholeFile::cannot_create);
}

TEST(DriftValues, EffectiveDriftMobilityOfASingleCarrierGasIsItsMobility) {
  // sigma = n e mu: n = 1e15 cm-3 spread over the band and impurity-band
  // populations, mu = 1e4 cm2/Vs, sigma in S/m.
  KinConstants k;
  k.b.nmob = 4e14;
  k.b.ds1mp = 1e14, k.b.ds1mn = 1e14, k.b.Dpmp = 1e14, k.b.Dpmn = 1e14;
  k.b.d1mp = 1e14, k.b.d2mp = 1e14;
  KinResults r;
  r.cec = 100.0 * 1e15 * 1.602176634e-19 * 1e4 * 0.75;
  r.ceDs = r.cec / 3.0;
  r.sigm0 = 160.0;
  set_drift_values(k, r);
  EXPECT_DOUBLE_EQ(r.ntot_mobl, 1e15);
  EXPECT_NEAR(r.mdrift / 1e4, 1.0, 1e-7);
  EXPECT_DOUBLE_EQ(r.ro0, 100.0 / 160.0);
  r.sigm0 = 0.0;
  k.b = AllDataBlock{};
  set_drift_values(k, r);
  EXPECT_EQ(r.mdrift, 0.0);
  EXPECT_EQ(r.ro0, kHallSentinel);
  // A positive conductivity whose inverse overflows: no infinite resistivity.
  r.sigm0 = 1e-310;
  set_drift_values(k, r);
  EXPECT_EQ(r.ro0, kHallSentinel);
}

}  // namespace
