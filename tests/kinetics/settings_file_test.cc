#include "kinetics/settings_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/drive.h"
#include "common/text.h"
#include "tests/test_support.h"

namespace {

// The names in a directory, sorted.
std::vector<std::string> dir_entries(const std::string& path) {
  std::vector<std::string> names;
  if (DIR* d = opendir(path.c_str())) {
    while (const dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

KinSettings sample_settings() {
  KinSettings s;
  set_file_names(s, 'D', "sampleA_ALL.txt", "resA.txt");
  s.jibc = 1;
  s.jdsas = 0;
  s.jdpap = 1;
  s.jddad = 0;
  s.dpct = 4.25;
  s.dpmt = 3.5;
  s.dpcth = 3.75;
  s.dpmth = 2.5;
  s.dedis = 1.5;
  s.d0ct = 20.5;
  s.d0mt = 18.25;
  s.d0cth = 24.75;
  s.d0mth = 21.5;
  s.tetdc = 240.25;
  s.tetdm = 190.5;
  s.B = 0.125;
  s.fnfl = 2.5e-6;
  s.phbo = "BORN";
  s.tab = "ACOU";
  s.fimbnd = 1.5;
  s.irev251 = 0;
  s.k12B0_ = 0.00125;
  s.coefNeutral = 1.0;  // weights of 1: the four lines alone, whatever the default profile
  s.coefNeutralH = 1.0;
  const double g[8] = {77.5, 0, 4.2, 0, 0, 300, 0, 1.5};
  for (int i = 0; i < 8; ++i) s.graphT[i] = g[i];
  s.mh_graph = 1;
  s.sign_factor = -1.0;
  return s;
}

// The four lines as the format fixes them, typed from the values above.
const char kSampleText[] =
    "D D:\\sampleA_ALL.txt D:\\resA.txt 1 0 1 0\n"
    "4.25 3.50 3.75 2.50 1.50 20.50 18.25 24.75 21.50\n"
    "240.25 190.50 0.125 2.50e-06 BORN ACOU 1.50 0 1.250e-03\n"
    "77.50000 0.00000 4.20000 0.00000 0.00000 300.00000 0.00000 1.50000 1 -1.0\n";

void expect_same_settings(const KinSettings& a, const KinSettings& b) {
  EXPECT_EQ(a.drive, b.drive);
  EXPECT_EQ(a.input_path, b.input_path);
  EXPECT_EQ(a.output_path, b.output_path);
  EXPECT_EQ(a.input_name, b.input_name);
  EXPECT_EQ(a.output_name, b.output_name);
  EXPECT_EQ(a.jibc, b.jibc);
  EXPECT_EQ(a.jdsas, b.jdsas);
  EXPECT_EQ(a.jdpap, b.jdpap);
  EXPECT_EQ(a.jddad, b.jddad);
  const double da[] = {a.dpct, a.dpmt, a.dpcth, a.dpmth, a.dedis, a.d0ct, a.d0mt, a.d0cth,
                       a.d0mth, a.tetdc, a.tetdm, a.B, a.fnfl, a.fimbnd, a.k12B0_,
                       a.coefNeutral, a.coefNeutralH, a.sign_factor};
  const double db[] = {b.dpct, b.dpmt, b.dpcth, b.dpmth, b.dedis, b.d0ct, b.d0mt, b.d0cth,
                       b.d0mth, b.tetdc, b.tetdm, b.B, b.fnfl, b.fimbnd, b.k12B0_,
                       b.coefNeutral, b.coefNeutralH, b.sign_factor};
  for (size_t i = 0; i < sizeof da / sizeof da[0]; ++i) EXPECT_EQ(da[i], db[i]) << "value " << i;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(a.graphT[i], b.graphT[i]) << "graph " << i;
  EXPECT_EQ(a.phbo, b.phbo);
  EXPECT_EQ(a.tab, b.tab);
  EXPECT_EQ(a.irev251, b.irev251);
  EXPECT_EQ(a.mh_graph, b.mh_graph);
}

TEST(SettingsFile, WrittenTextHasTheFixedFormats) {
  EXPECT_EQ(format_settings(sample_settings()), kSampleText);
}

TEST(SettingsFile, RoundTripThroughTheDiskKeepsEveryValue) {
  TempDir dir;
  const std::string path = dir.file("relspesial.txt");
  write_file(path, "old content that must be replaced whole\n");
  const KinSettings s = sample_settings();
  ASSERT_TRUE(write_settings_file(path, s));
  EXPECT_EQ(read_file(path), kSampleText);
  EXPECT_EQ(dir_entries(dir.path), std::vector<std::string>{"relspesial.txt"})
      << "no temporary file is left behind";

  KinSettings back;
  std::string why;
  ASSERT_TRUE(read_settings_file(path, 'D', back, &why)) << why;
  expect_same_settings(back, s);
}

TEST(SettingsFile, FieldIsKeptToItsWrittenPrecision) {
  // B keeps three decimals and fnfl three significant digits: 0.0005 T is stored as 0.001.
  KinSettings s = sample_settings();
  s.B = 0.0005;
  s.fnfl = 1.23456e-7;
  const std::string text = format_settings(s);
  EXPECT_NE(text.find(" 0.001 1.23e-07 "), std::string::npos) << text;
  KinSettings back;
  std::string why;
  ASSERT_TRUE(parse_settings(text, 'D', back, &why)) << why;
  EXPECT_EQ(back.B, 0.001);
  EXPECT_EQ(back.fnfl, 1.23e-7);

  // k12B0_ keeps four significant digits; the accepted values that would
  // round up to 0.01, which the range (0, 0.01) excludes, are kept as the
  // largest text below it, so the file reads back.
  for (const auto& [value, kept] : {std::pair<double, double>{0.0099996, 9.999e-3},
                                    {0.00999949, 9.999e-3}, {0.0012345, 1.234e-3}}) {
    s.k12B0_ = value;
    ASSERT_TRUE(parse_settings(format_settings(s), 'D', back, &why)) << value << ": " << why;
    EXPECT_EQ(back.k12B0_, kept) << value;
  }
}

TEST(SettingsFile, FifthLineIsOptional) {
  KinSettings absent;
  absent.coefNeutral = 0.3;  // a value of the dialog's run must not survive a file without line 5
  std::string why;
  ASSERT_TRUE(parse_settings(kSampleText, 'D', absent, &why)) << why;
  EXPECT_EQ(absent.coefNeutral, 1.0);
  EXPECT_EQ(absent.coefNeutralH, 1.0);

  KinSettings present;
  ASSERT_TRUE(parse_settings(std::string(kSampleText) + "0.25 0.75\n", 'D', present, &why)) << why;
  EXPECT_EQ(present.coefNeutral, 0.25);
  EXPECT_EQ(present.coefNeutralH, 0.75);
}

TEST(SettingsFile, FifthLineIsWrittenForWeightsOtherThanOne) {
  struct Case {
    double coefNeutral, coefNeutralH;
    const char* fifth;  // the line after the four
    double back, backH;
  };
  const Case kCases[] = {
      {1.0, 1.0, "", 1.0, 1.0},
      {0.25, 0.75, "0.25 0.75\n", 0.25, 0.75},
      {1.0, 0.5, "1 0.5\n", 1.0, 0.5},
      // A fitted weight keeps seven significant digits.
      {0.123456789, 0.0, "0.1234568 0\n", 0.1234568, 0.0},
  };
  for (const Case& c : kCases) {
    KinSettings s = sample_settings();
    s.coefNeutral = c.coefNeutral;
    s.coefNeutralH = c.coefNeutralH;
    const std::string text = format_settings(s);
    EXPECT_EQ(text, kSampleText + std::string(c.fifth)) << c.coefNeutral;
    KinSettings back;
    std::string why;
    ASSERT_TRUE(parse_settings(text, 'D', back, &why)) << why;
    EXPECT_EQ(back.coefNeutral, c.back);
    EXPECT_EQ(back.coefNeutralH, c.backH);
  }
}

// The field list is a sixth line after a fifth that is then always there:
// a reader of four or five lines never meets it, and a file without it reads
// as an empty list.
TEST(SettingsFile, FieldListIsASixthLineAfterTheWeights) {
  struct Case {
    const char* after;       // the lines after the four
    std::vector<double> fields;
    double coefNeutral;
    const char* error;       // "" : accepted
  };
  const Case kCases[] = {
      {"", {}, 1.0, ""},
      {"1 1\nfields 0.05 0.1 1 9\n", {0.05, 0.1, 1, 9}, 1.0, ""},
      {"0.5 1\nfields 2.5\n", {2.5}, 0.5, ""},
      {"fields 0.5,2\n", {0.5, 2}, 1.0, ""},  // without the weights' line
      {"1 1\nfields 0.5 abc\n", {}, 1.0, "the field list holds \"abc\", which is no number"},
      {"1 1\nfields 0.5 200\n", {}, 1.0, "the field list, value 2"},
      {"1 1\n2\n", {}, 1.0, "text follows the last value: \"2\""},
  };
  for (const Case& c : kCases) {
    KinSettings s;
    s.fields = {3.0};  // a list of an earlier run does not survive a file without one
    std::string why;
    const bool ok = parse_settings(kSampleText + std::string(c.after), 'D', s, &why);
    ASSERT_EQ(ok, std::string(c.error).empty()) << c.after << ": " << why;
    if (!ok) {
      EXPECT_NE(why.find(c.error), std::string::npos) << why;
      continue;
    }
    EXPECT_EQ(s.fields, c.fields) << c.after;
    EXPECT_EQ(s.coefNeutral, c.coefNeutral);
  }
  KinSettings s = sample_settings();
  s.fields = {0.01, 0.3, 12};
  const std::string text = format_settings(s);
  EXPECT_EQ(text, kSampleText + std::string("1 1\nfields 0.01 0.3 12\n"));
  KinSettings back;
  std::string why;
  ASSERT_TRUE(parse_settings(text, 'D', back, &why)) << why;
  EXPECT_EQ(back.fields, s.fields);
}

TEST(SettingsFile, EveryProfileReadsBackFromTheFileUnchanged) {
  // The file keeps two decimals of the potentials and Debye temperatures: a
  // profile must be written with no more, or a run repeated from the file
  // would not be the run that wrote it. A constant the file has no place for
  // (its text does not move with it) is read as the default profile's.
  for (const ConstantProfile& p : kConstantProfiles) {
    KinSettings s = sample_settings();
    static_cast<ScatterConstants&>(s) = p.constants;
    const std::string text = format_settings(s);
    KinSettings back;
    std::string why;
    ASSERT_TRUE(parse_settings(text, 'D', back, &why)) << p.name << ": " << why;
    for (const ScatterConstantKey& k : kScatterConstantKeys) {
      KinSettings moved = s;
      moved.*k.field += 0.5;
      const bool held = format_settings(moved) != text;
      EXPECT_EQ(back.*k.field, held ? p.constants.*k.field : kDefaultConstants.*k.field)
          << p.name << ": " << k.key << (held ? "" : " (not in the file)");
    }
  }
}

// The valence-band disorder potential has no place in the file's lines: it
// is not written, and a record read from the file holds its default.
TEST(SettingsFile, ValenceBandDisorderPotentialTakesItsDefault) {
  KinSettings s;
  s.dedish = 0.55;
  EXPECT_EQ(format_settings(s).find("0.55"), std::string::npos);
  std::string why;
  ASSERT_TRUE(parse_settings(kSampleText, 'D', s, &why)) << why;
  EXPECT_EQ(s.dedish, kDefaultConstants.dedish);
}

TEST(SettingsFile, KeywordsAreUpperCasedAndFilesTakenFromTheChosenDrive) {
  const std::string text =
      "A A:\\m_ALL.txt A:\\r.txt 0 1 1 1\n4 3 3.5 3.5 1.6 21 19 25 22\n"
      "244.6 198.5 0.01 1e-6 b+ph neut 1 1 1e-4\n0 0 0 0 0 0 0 0 0 1.0\n";
  KinSettings s;
  std::string why;
  ASSERT_TRUE(parse_settings(text, 'C', s, &why)) << why;
  EXPECT_EQ(s.phbo, "B+PH");
  EXPECT_EQ(s.tab, "NEUT");
  EXPECT_EQ(s.drive, 'C');
  EXPECT_EQ(s.input_name, "m_ALL.txt");
  EXPECT_EQ(s.output_name, "r.txt");
  EXPECT_EQ(s.input_path, "C:\\m_ALL.txt");
  EXPECT_EQ(s.output_path, "C:\\r.txt");
}

struct BrokenCase {
  const char* what;
  std::string text;
  const char* why_holds;  // a word the reason must name
};

std::string with_line1(const std::string& line1) {
  const std::string t = kSampleText;
  return line1 + t.substr(t.find('\n'));
}

std::string with_line3(const std::string& line3) {
  std::string t = kSampleText;
  const size_t a = t.find('\n', t.find('\n') + 1) + 1;
  const size_t b = t.find('\n', a);
  return t.substr(0, a) + line3 + t.substr(b);
}

TEST(SettingsFile, BrokenFilesAreRefusedAndLeaveTheSettingsAlone) {
  const std::string full = kSampleText;
  const BrokenCase kCases[] = {
      {"empty", "", "drive"},
      {"cut in line 4", full.substr(0, full.size() - 6), "sign"},
      {"no number", with_line3("240.25 abc 0.125 2.50e-06 BORN ACOU 1.50 0 1.250e-03"), "tetdm"},
      {"inf", with_line3("240.25 190.5 inf 2.50e-06 BORN ACOU 1.50 0 1.250e-03"), "B"},
      {"int with decimals", with_line1("D D:\\a_ALL.txt D:\\r.txt 1.5 0 1 0"), "jibc"},
      {"drive longer than one letter", with_line1("DD D:\\a_ALL.txt D:\\r.txt 1 0 1 0"),
       "drive"},
      {"input path longer than its field",
       with_line1("D D:\\abcdefghijklmnopq_ALL.txt D:\\r.txt 1 0 1 0"), "input path"},
      {"output path longer than its field",
       with_line1("D D:\\a_ALL.txt D:\\abcdefghijklmnopq.txt 1 0 1 0"), "output path"},
      {"name with a slash", with_line1("D D:\\x/m_ALL.txt D:\\r.txt 1 0 1 0"), "plain"},
      {"hidden name", with_line1("D D:\\.m_ALL.txt D:\\r.txt 1 0 1 0"), "plain"},
      {"empty name", with_line1("D D:\\ D:\\r.txt 1 0 1 0"), "plain"},
      {"unknown tab", with_line3("240.25 190.5 0.125 2.50e-06 BORN XXXX 1.50 0 1.250e-03"), "tab"},
      {"phbo too long", with_line3("240.25 190.5 0.125 2.50e-06 BORN+ ACOU 1.50 0 1.250e-03"),
       "phbo"},
      {"half a fifth line", full + "0.5\n", "coefNeutralH"},
      // Values the dialog refuses are refused here too, named with their range.
      {"Debye temperature 0", with_line3("0 190.5 0.125 2.50e-06 BORN ACOU 1.50 0 1.250e-03"),
       "tetdc = 0 lies outside (0, 2000] K"},
      {"Debye temperature 1e300",
       with_line3("240.25 1e300 0.125 2.50e-06 BORN ACOU 1.50 0 1.250e-03"), "tetdm = 1e+300"},
      {"field 1e300", with_line3("240.25 190.5 1e300 2.50e-06 BORN ACOU 1.50 0 1.250e-03"),
       "B = 1e+300 lies outside [0, 100] T"},
      {"k12B0_ 0", with_line3("240.25 190.5 0.125 2.50e-06 BORN ACOU 1.50 0 0"),
       "k12B0_ = 0 lies outside (0, 0.01)"},
      {"k12B0_ negative", with_line3("240.25 190.5 0.125 2.50e-06 BORN ACOU 1.50 0 -1e-4"),
       "k12B0_ = -0.0001"},
      {"fimbnd above 2", with_line3("240.25 190.5 0.125 2.50e-06 BORN ACOU 2.01 0 1.250e-03"),
       "fimbnd = 2.01 lies outside [0, 2]"},
      {"fimbnd negative", with_line3("240.25 190.5 0.125 2.50e-06 BORN ACOU -1 0 1.250e-03"),
       "fimbnd = -1"},
      {"negative coefNeutral", full + "-0.5 0.5\n", "coefNeutral = -0.5 lies outside [0, 1]"},
      {"coefNeutralH above 1", full + "0.5 1.5\n", "coefNeutralH = 1.5"},
      {"text after the fifth line", full + "0.5 0.5 extra\n", "extra"},
  };
  for (const BrokenCase& c : kCases) {
    KinSettings s;
    s.jibc = 7;
    std::string why;
    EXPECT_FALSE(parse_settings(c.text, 'D', s, &why)) << c.what;
    EXPECT_NE(why.find(c.why_holds), std::string::npos) << c.what << ": " << why;
    EXPECT_EQ(s.jibc, 7) << c.what;
  }
}

// A settings file the user has made read-only is not replaced: the write
// fails and the file keeps its text. The super-user may write anything, so
// the writer then runs in a child process as an ordinary user.
TEST(SettingsFile, ReadOnlyFileIsNotReplaced) {
  TempDir dir;
  ASSERT_EQ(chmod(dir.path.c_str(), 0777), 0);
  const std::string path = dir.file("relspesial.txt");
  const std::string kept = "settings of a run worth keeping\n";
  write_file(path, kept);
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const uid_t nobody = 65534;
    if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(2);
    _exit(write_settings_file(path, sample_settings()) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the file was replaced, 2: no ordinary user";
  EXPECT_EQ(read_file(path), kept);
  EXPECT_EQ(dir_entries(dir.path), std::vector<std::string>{"relspesial.txt"});
}

TEST(SettingsFile, MissingFileIsAFailure) {
  TempDir dir;
  KinSettings s;
  std::string why;
  EXPECT_FALSE(read_settings_file(dir.file("relspesial.txt"), 'C', s, &why));
  EXPECT_FALSE(why.empty());
}

TEST(SettingsFile, CyrillicNamesTravelAsWindows1251) {
  KinSettings s = sample_settings();
  set_file_names(s, 'C', "образец_ALL.txt", "итог.txt");
  TempDir dir;
  const std::string path = dir.file("relspesial.txt");
  ASSERT_TRUE(write_settings_file(path, s));
  const std::string bytes = read_file(path);
  EXPECT_NE(bytes.find(utf8_to_cp1251("C:\\образец_ALL.txt C:\\итог.txt")), std::string::npos);
  KinSettings back;
  std::string why;
  ASSERT_TRUE(read_settings_file(path, 'C', back, &why)) << why;
  EXPECT_EQ(back.input_name, "образец_ALL.txt");
  EXPECT_EQ(back.output_name, "итог.txt");
}

}  // namespace
