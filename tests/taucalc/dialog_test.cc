// The relaxation-time program's own questions read from memory streams: the
// LO-phonon Debye temperatures and the band, each asked until it is usable,
// and the answers of the shared questions arriving in the record of the rates.

#include "taucalc/dialog.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "taucalc/messages.h"
#include "tests/test_support.h"

namespace {

struct Answers {
  std::string text;
  FILE* f;
  explicit Answers(const std::string& s) : text(s) { f = fmemopen(&text[0], text.size(), "r"); }
  ~Answers() { fclose(f); }
};

}  // namespace

TEST(TaucalcDialog, DebyeTemperaturesAndBandAskedUntilUsable) {
  struct Case {
    const char* debye;  // answers to the two Debye temperatures
    const char* band;   // answers to the band question
    double tetdc, tetdm;
    int band_flag;
    int debye_refusals, band_prompts;
  };
  const Case kCases[] = {
      {"244.6\n198.5\n", "0\n", 244.6, 198.5, 0, 0, 1},
      // A temperature of 0 K or below has no phonons: asked again; a word is
      // no number. The band must be 0..3.
      {"0 -1 250\nwarm 190\n", "4 -1 three 3\n", 250.0, 190.0, 3, 2, 4},
      {"300\n200\n", "2\n", 300.0, 200.0, 2, 0, 1},
  };
  for (const Case& c : kCases) {
    TempDir dir;
    for (char d = 'A'; d <= 'F'; ++d)
      setenv((std::string("MCT_DRIVE_") + d).c_str(), dir.path.c_str(), 1);
    write_file(dir.file("m_ALL.txt"), "data");
    Answers in(std::string("c\nm\ntau\n1\nn\ny\n4 3 3.5 3.5 2.5 21 19 25 22\n") + c.debye +
               "1e-6\nborn\n0.002\nacou\n" + c.band);
    ScatterSettings files;
    TauSettings s;
    testing::internal::CaptureStdout();
    ask_taucalc_settings(in.f, files, s);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(s.tetdc, c.tetdc) << c.debye;
    EXPECT_EQ(s.tetdm, c.tetdm) << c.debye;
    EXPECT_EQ(s.band_flag, c.band_flag) << c.band;
    EXPECT_EQ(count_of(out, kTauDebyePositiveText), c.debye_refusals) << c.debye;
    EXPECT_EQ(count_of(out, kTauBandFlagPrompt), c.band_prompts) << c.band;
    // The shared answers reach the rates.
    EXPECT_EQ(s.jibc, 1);
    EXPECT_EQ(s.dedis, 2.5);
    EXPECT_EQ(s.d0mth, 22.0);
    EXPECT_EQ(s.phbo, "BORN");
    EXPECT_EQ(s.k12B0_, 0.002);
    EXPECT_EQ(s.tab, "ACOU");
    EXPECT_EQ(files.out_path, dir.file("tau.txt"));
  }
}
