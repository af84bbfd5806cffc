// The in-memory road against the file road: zonfer and kostamu run on the
// bundled example in a directory, the road on the same inputs in memory; the
// files the road can write must be the programs' files byte for byte, and a
// run the programs stop must come back as the same stop.

#include "road/road.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/test_support.h"
#include "zonfer/inputfiles.h"

namespace {

struct Inputs {
  SampleParams sample;
  std::vector<double> temperatures;
  KinSettings settings;
};

Inputs example_inputs() {
  Inputs in;
  Stop stop;
  EXPECT_TRUE(read_road_sample(source_path("examples/ZONFINP.txt"), in.sample, &stop))
      << stop.message;
  EXPECT_TRUE(read_road_settings(source_path("examples/relspesial.txt"), in.settings, &stop))
      << stop.message;
  TempArray t;
  std::string why;
  EXPECT_TRUE(read_temperature_file(source_path("examples/ZULTEMPR.txt"), t, &why)) << why;
  in.temperatures.assign(t.T, t.T + t.nt);
  return in;
}

// A directory with the example's three inputs, solved by zonfer into m.txt and
// m_ALL.txt and then by kostamu (mode Y: relspesial.txt names m_ALL.txt and mk.txt).
struct FileRoad {
  TempDir dir;
  explicit FileRoad(const std::vector<std::string>& kostamu_extra = {}) {
    for (const char* name : {"ZONFINP.txt", "ZULTEMPR.txt", "relspesial.txt"})
      write_file(dir.file(name), read_file(source_path(std::string("examples/") + name)));
    EXPECT_EQ(run_program("zonfer", {"c", "m", "n", "n", "0", "0", "nom"}, "", dir.path).exit_code, 0);
    std::vector<std::string> args = {"c", "y"};
    args.insert(args.end(), kostamu_extra.begin(), kostamu_extra.end());
    EXPECT_EQ(run_program("kostamu", args, "", dir.path).exit_code, 0);
  }
};

// ZULTEMPR.txt is written in the job file's layout (the example has the
// dialog's); its values are compared instead.
const char* const kRunFiles[] = {"ZONFINP.txt", "relspesial.txt", "m.txt",          "m_ALL.txt",
                                 "mk.txt",      "rzulplot0.txt",  "Muhxxxx1_2.txt"};

void expect_same_run_directory(const RoadResult& r, const Inputs& in, const FileRoad& files) {
  TempDir out;
  std::string why;
  ASSERT_TRUE(write_run_directory(out.path, in.sample, in.temperatures, in.settings, r, "m", "mk",
                                  &why))
      << why;
  for (const char* name : kRunFiles) {
    const std::string want = read_file(files.dir.file(name));
    ASSERT_FALSE(want.empty()) << name;
    EXPECT_EQ(read_file(out.file(name)), want) << name;
  }
  TempArray t;
  ASSERT_TRUE(read_temperature_file(out.file("ZULTEMPR.txt"), t, &why)) << why;
  EXPECT_EQ(std::vector<double>(t.T, t.T + t.nt), in.temperatures);
}

// On one thread and with the kinetics of the solved temperatures handed to
// further threads (more threads than temperatures included).
TEST(RoadE2E, InMemoryRoadGivesTheFilesOfZonferAndKostamu) {
  const Inputs in = example_inputs();
  const FileRoad files;
  for (int threads : {1, 2, 40}) {
    SCOPED_TRACE(threads);
    RoadOptions o;
    o.threads = threads;
    const RoadResult r = run_road(in.sample, in.temperatures, in.settings, o);
    ASSERT_FALSE(r.stopped) << r.stop.message;
    ASSERT_EQ(r.rows.size(), in.temperatures.size());
    EXPECT_EQ(r.alldata_text, read_file(files.dir.file("m_ALL.txt")));
    EXPECT_EQ(r.results_text, read_file(files.dir.file("m.txt")));
    for (size_t i = 0; i < r.rows.size(); ++i) {
      EXPECT_EQ(r.rows[i].T, in.temperatures[i]);
      EXPECT_TRUE(r.rows[i].conducts);
      EXPECT_TRUE(std::isfinite(r.rows[i].kin.R_H) && r.rows[i].kin.sigm0 > 0.0);
    }
    // The kinetic files are printed from the road's values: the same bytes as
    // kostamu's, so every printed digit of R_H, sigma0 and the rest agrees.
    expect_same_run_directory(r, in, files);
  }
}

TEST(RoadE2E, AccurateRoadGivesTheFilesOfKostamuAccurate) {
  const Inputs in = example_inputs();
  RoadOptions accurate;
  accurate.accurate = true;
  const RoadResult r = run_road(in.sample, in.temperatures, in.settings, accurate);
  ASSERT_FALSE(r.stopped) << r.stop.message;
  const FileRoad files({"--accurate"});
  TempDir out;
  std::string why;
  ASSERT_TRUE(write_run_directory(out.path, in.sample, in.temperatures, in.settings, r, "m", "mk",
                                  &why))
      << why;
  for (const char* name : {"mk.txt", "rzulplot0.txt"})
    EXPECT_EQ(read_file(out.file(name)), read_file(files.dir.file(name))) << name;
}

// Where zonfer stops, the road returns the same code and text, and no number
// of the temperature that stopped.
struct StopCase {
  const char* what;
  double xc;                        // 0: the example's
  double pri, eDp10;                // 0: the example's
  std::vector<double> temperatures;  // empty: the example's
  int code;
  const char* text;  // a part of the stop's text
};

TEST(RoadE2E, WhereZonferStopsTheRoadReturnsTheSameStop) {
  const StopCase cases[] = {
      // At x = 0.15 the gap of the alloy closes on cooling: a semimetal, where
      // the Kane model of the bands does not hold.
      {"gap closes", 0.15, 0, 0, {300, 200, 100, 50, 20, 4.2}, -11111, "is not positive"},
      {"second temperature not below the first", 0, 0, 0, {200, 300}, 55, "Повторяющееся"},
      {"later temperature not below the one before", 0, 0, 0, {300, 200, 250}, 56,
       "Повторяющееся"},
      {"temperature out of range", 0, 0, 0, {1200, 300}, 1, "1200"},
      {"pri not a proper fraction", 0, 1.0, 0, {}, 7, "'pri'"},
      {"eDp10 not negative", 0, 0, 0.01, {}, 6, "'edp10'"},
  };
  for (const StopCase& c : cases) {
    Inputs in = example_inputs();
    if (c.xc > 0) in.sample.xc = c.xc;
    if (c.pri > 0) in.sample.pri = c.pri;
    if (c.eDp10 > 0) in.sample.eDp10 = c.eDp10;
    if (!c.temperatures.empty()) in.temperatures = c.temperatures;
    const RoadResult r = run_road(in.sample, in.temperatures, in.settings);
    RoadOptions two;
    two.threads = 2;
    const RoadResult r2 = run_road(in.sample, in.temperatures, in.settings, two);
    EXPECT_TRUE(r2.stopped && r2.stop.code == r.stop.code && r2.stop.message == r.stop.message &&
                r2.rows.size() == r.rows.size() && r2.alldata_text == r.alldata_text &&
                r2.results_text == r.results_text)
        << c.what << ": two threads";
    ASSERT_TRUE(r.stopped) << c.what;
    EXPECT_EQ(r.stop.code, c.code) << c.what;
    EXPECT_NE(r.stop.message.find(c.text), std::string::npos) << c.what << ": " << r.stop.message;
    EXPECT_LT(r.rows.size(), in.temperatures.size()) << c.what;

    // zonfer on the same inputs: the same code (as the shell sees it) and text.
    TempDir dir;
    ASSERT_TRUE(write_road_sample(dir.file("ZONFINP.txt"), in.sample)) << c.what;
    std::string temps = std::to_string(in.temperatures.size());
    for (double T : in.temperatures) temps += " " + std::to_string(T);
    write_file(dir.file("ZULTEMPR.txt"), temps + "\n");
    const RunResult z = run_program("zonfer", {"c", "m", "n", "n", "0", "0", "nom"}, "\n", dir.path);
    EXPECT_EQ(z.exit_code, c.code & 0xff) << c.what;
    if (c.code == -11111) {
      // Not in the order of the first cases: the path of the sample file.
      EXPECT_NE(z.out.find(r.stop.message), std::string::npos) << c.what << ": " << z.out;
      // The temperatures before the stop: complete rows, as in zonfer's file.
      EXPECT_EQ(r.alldata_text, read_file(dir.file("m_ALL.txt"))) << c.what;
      ASSERT_FALSE(r.rows.empty());
      EXPECT_GT(r.rows.back().T, 4.2);
    }
  }
}

// Separate records on separate threads give the bytes of a run alone.
TEST(RoadE2E, ConcurrentRoadsOnSeparateRecordsGiveTheSameNumbers) {
  Inputs a = example_inputs();
  a.temperatures.resize(3);
  Inputs b = a;
  b.sample.Ds *= 3.0;
  b.settings.dpct = 5.0;
  const RoadResult alone_a = run_road(a.sample, a.temperatures, a.settings);
  const RoadResult alone_b = run_road(b.sample, b.temperatures, b.settings);
  RoadResult together_a, together_b;
  std::thread ta([&] { together_a = run_road(a.sample, a.temperatures, a.settings); });
  std::thread tb([&] { together_b = run_road(b.sample, b.temperatures, b.settings); });
  ta.join();
  tb.join();
  for (const auto& pair : {std::make_pair(&alone_a, &together_a), std::make_pair(&alone_b, &together_b)}) {
    ASSERT_FALSE(pair.second->stopped);
    ASSERT_EQ(pair.first->rows.size(), pair.second->rows.size());
    EXPECT_EQ(pair.first->alldata_text, pair.second->alldata_text);
    for (size_t i = 0; i < pair.first->rows.size(); ++i)
      EXPECT_EQ(std::memcmp(&pair.first->rows[i].kin, &pair.second->rows[i].kin, sizeof(KinResults)), 0) << i;
  }
  EXPECT_NE(alone_a.rows[0].kin.R_H, alone_b.rows[0].kin.R_H);
}

}  // namespace
