#include "prep/job_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/temperature_limit.h"
#include "common/text.h"
#include "tests/test_support.h"

namespace {

QuorinRecord sample_record(int nt) {
  QuorinRecord r;
  set_first_run_defaults(r);
  r.p.Sample = "HgCdTe_22";
  r.p.eDp10 = -0.0123456;
  r.p.eAp10 = 0.05;
  r.p.Dp1 = 1.23456e14;
  r.p.Ap1 = 2e14;
  r.p.gDp1 = 2;
  r.p.gAp1 = 4;
  r.p.xc = 0.2234567;
  r.p.Ds = 1.234567e15;
  r.p.As = 3e15;
  r.p.Helid = 3.14159;
  r.p.etah = -2.123456;
  r.p.pri = 0.25;
  r.p.sDs1 = 0.123456;
  r.p.ib_spin = 1;
  r.temps.nt = nt;
  for (int i = 0; i < nt; ++i) r.temps.T[i] = 300.0 - 20.0 * i - 0.00004;
  return r;
}

std::string written(const QuorinRecord& r) {
  TempDir dir;
  EXPECT_TRUE(write_job_file(dir.file("ZULJOB.txt"), r));
  return read_file(dir.file("ZULJOB.txt"));
}

std::string line_with(const std::string& job, const std::string& comment) {
  const size_t at = job.find(comment);
  const size_t start = job.rfind('\n', at) + 1;
  return job.substr(start, job.find('\n', at) - start + 1);
}

}  // namespace

TEST(JobFile, KeyLinesHaveTheirFixedLayout) {
  const std::string job = written(sample_record(3));
  EXPECT_EQ(job.substr(0, job.find('\n') + 1), "-***__Do_Not_Correct_Comments_in_This_File_!__***-\n");
  EXPECT_EQ(line_with(job, "---tab"), "npme                 ---tab\n");
  EXPECT_EQ(line_with(job, "---output_filename"), "ZONFINP.txt       ---output_filename\n");
  EXPECT_EQ(line_with(job, "---sample_definition"),
            "HgCdTe_22                          ---sample_definition\n");
  EXPECT_EQ(line_with(job, "---nt_and"), "3        ---nt_and_temperature_array---\n");
  EXPECT_NE(job.find("---nt_and_temperature_array---\n300.0000 280.0000 260.0000 \n3.14 4.00 1.00 1.00 "),
            std::string::npos);
  EXPECT_EQ(line_with(job, "---Edp10"),
            "-1.235e-02 5.000e-02 1.2346e+14 2.0000e+14         ---Edp10,Eap10,Dp1,Ap1\n");
  EXPECT_EQ(line_with(job, "---xc"), "0.223457                    ---xc\n");
  EXPECT_EQ(line_with(job, "---etah"), "-2.1235 0.250                   ---etah,pri\n");
  EXPECT_EQ(line_with(job, "---rdeb"), "3.500000e-06 700.0          ---rdeb,Tim\n");
  // A Cyrillic word is padded to 31 letters, one byte each in the file.
  QuorinRecord cyrillic = sample_record(1);
  cyrillic.p.Sample = "Образец";
  cyrillic.p.output_filename = "Ф.txt";
  const std::string job_ru = written(cyrillic);
  EXPECT_EQ(line_with(job_ru, "---sample_definition"),
            "\xCE\xE1\xF0\xE0\xE7\xE5\xF6" + std::string(28, ' ') + "---sample_definition\n");
  EXPECT_EQ(line_with(job_ru, "---output_filename"),
            "\xD4.txt" + std::string(13, ' ') + "---output_filename\n");
  // The comment of the ib_spin line is Russian: one byte per letter in Windows-1251.
  EXPECT_EQ(line_with(job, "---ib_spin"), utf8_to_cp1251("1                   ---ib_spin__для_Ds1_и_Dp1_зон\n"));
}

TEST(JobFile, SixTemperaturesALine) {
  struct Case { int nt; std::vector<size_t> per_line; };
  const Case cases[] = {{1, {1}}, {6, {6}}, {12, {6, 6}}, {13, {6, 6, 1}}};
  for (const auto& c : cases) {
    const std::string job = written(sample_record(c.nt));
    size_t at = job.find("---nt_and_temperature_array---\n") + 31;
    const size_t stop = job.find("---helid");
    const size_t helid_line = job.rfind('\n', stop) + 1;
    std::vector<size_t> per_line;
    while (at < helid_line) {
      const size_t end = job.find('\n', at);
      const std::string line = job.substr(at, end - at);
      size_t values = 0;
      for (char ch : line) values += ch == ' ';
      EXPECT_EQ(line.back(), ' ') << c.nt;
      per_line.push_back(values);
      at = end + 1;
    }
    EXPECT_EQ(per_line, c.per_line) << c.nt;
  }
}

TEST(JobFile, ReadBackKeepsTheRecordWithinThePrecisionOfTheFormats) {
  const QuorinRecord r = sample_record(13);
  QuorinRecord back;
  std::string why;
  ASSERT_EQ(parse_job_file(written(r), back, &why), JobReadStatus::ok) << why;
  EXPECT_EQ(back.p.tab, "npme");
  EXPECT_EQ(back.p.output_filename, "ZONFINP.txt");
  EXPECT_EQ(back.p.Sample, "HgCdTe_22");
  ASSERT_EQ(back.temps.nt, 13);
  for (int i = 0; i < 13; ++i) EXPECT_NEAR(back.temps.T[i], r.temps.T[i], 5e-5);
  // Digits kept: Helid two decimals, Ds five significant, etah four decimals, pri three,
  // fractions four decimals, xc six decimals.
  EXPECT_NEAR(back.p.Helid, r.p.Helid, 5e-3);
  EXPECT_NEAR(back.p.Ds, r.p.Ds, 5e-5 * r.p.Ds);
  EXPECT_NEAR(back.p.Dp1, r.p.Dp1, 5e-5 * r.p.Dp1);
  EXPECT_NEAR(back.p.eDp10, r.p.eDp10, 5e-4 * 1.2e-2);
  EXPECT_NEAR(back.p.etah, r.p.etah, 5e-5);
  EXPECT_NEAR(back.p.sDs1, r.p.sDs1, 5e-5);
  EXPECT_NEAR(back.p.xc, r.p.xc, 5e-7);
  EXPECT_EQ(back.p.pri, 0.25);
  EXPECT_EQ(back.p.ib_spin, 1);
  EXPECT_EQ(back.p.Pkane, 8.4e-8);
  EXPECT_EQ(back.kane.yaya2, 1.821);
  EXPECT_EQ(back.kane.cyl1, 1.726);
  EXPECT_EQ(back.p.rdeb, 3.5e-6);
  EXPECT_EQ(back.p.Tim, 700.0);
  EXPECT_EQ(back.p.gAd20, 6.0);
  EXPECT_EQ(back.p.abeD1, 0.5752);
  EXPECT_EQ(back.p.gDEF_gk_limit, 0.0025);
  EXPECT_EQ(back.p.gPARAM_cb_ib, 2.5e-4);
}

namespace {

std::string replace_once(std::string s, const std::string& from, const std::string& to) {
  const size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

std::string cut_before(const std::string& s, const std::string& marker) {
  return s.substr(0, s.find(marker));
}

}  // namespace

TEST(JobFile, EditsAndDamageGiveTheirStatus) {
  const std::string job = written(sample_record(3));
  struct Case { std::string text; JobReadStatus status; const char* why_has; };
  const Case cases[] = {
      {replace_once(job, "---xc", "---composition"), JobReadStatus::ok, ""},
      {replace_once(job, "0.250 ", "1.000 "), JobReadStatus::bad_pri, ""},
      {replace_once(job, "0.250 ", "0.000 "), JobReadStatus::bad_pri, ""},
      {replace_once(job, "0.250 ", "-0.25 "), JobReadStatus::bad_pri, ""},
      {"", JobReadStatus::read_error, "ends"},
      {cut_before(job, "---rels"), JobReadStatus::read_error, "rels"},
      {cut_before(job, "4.00 1.00 1.00"), JobReadStatus::read_error, "helid"},
      {cut_before(job, "0.0000 0.0000                   ---sec"), JobReadStatus::read_error, "sec"},
      {cut_before(job, "---gPARAM_cb_ib"), JobReadStatus::read_error, "gPARAM_cb_ib"},
      {replace_once(job, "0.223457 ", "x0.22 "), JobReadStatus::read_error, "xc"},
      {replace_once(job, "---xc", "--- xc"), JobReadStatus::read_error, "Ds"},
      {replace_once(job, "3        ---nt", "0        ---nt"), JobReadStatus::read_error, "1 ... 200"},
      {replace_once(job, "3        ---nt", "201        ---nt"), JobReadStatus::read_error, "1 ... 200"},
      {replace_once(job, "3        ---nt", "3.5        ---nt"), JobReadStatus::read_error, "nt"},
      {replace_once(job, "npme ", "npmex "), JobReadStatus::read_error, "tab"},
      {replace_once(job, "ZONFINP.txt ", "E:\\LONGNAME_ZONF.txt "), JobReadStatus::read_error, "output_filename"},
      {replace_once(job, "ZONFINP.txt ", "../ZONFINP.txt "), JobReadStatus::read_error, "output_filename"},
      {replace_once(job, "HgCdTe_22 ", std::string(31, 'S') + " "), JobReadStatus::read_error, "sample"},
      {replace_once(job, "1                   ---ib", "one                   ---ib"), JobReadStatus::read_error, "ib_spin"},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    const Case& c = cases[i];
    QuorinRecord r;
    std::string why;
    EXPECT_EQ(parse_job_file(c.text, r, &why), c.status) << "case " << i << ": " << why;
    EXPECT_NE(why.find(c.why_has), std::string::npos) << "case " << i << ": " << why;
  }
}

// Temperatures below the coldest the model computes are refused with the
// suite's one message; the limit itself is a valid job.
TEST(JobFile, TemperaturesBelowTheLimitAreRefusedWithTheSuitesMessage) {
  const std::string job = written(sample_record(3));
  for (const double T : {1e-8, 1e-300, std::nextafter(kMinTemperature, 0.0)}) {
    QuorinRecord r;
    std::string why;
    EXPECT_EQ(parse_job_file(replace_once(job, "260.0000 ", exact_number_text(T) + " "), r, &why),
              JobReadStatus::read_error);
    EXPECT_NE(why.find("temperature 3 of 3: " + temperature_refusal(T)), std::string::npos) << why;
  }
  QuorinRecord r;
  std::string why;
  EXPECT_EQ(parse_job_file(replace_once(job, "260.0000 ", "1 "), r, &why), JobReadStatus::ok)
      << why;
  EXPECT_EQ(r.temps.T[2], kMinTemperature);
}

// A control byte or a token of a megabyte in the file is not echoed raw.
TEST(JobFile, MessagesQuoteTokensTamed) {
  const std::string job = written(sample_record(3));
  for (const std::string& token : {std::string("\x07\x1b[2J"), std::string(1 << 20, '9') + "x"}) {
    QuorinRecord r;
    std::string why;
    EXPECT_EQ(parse_job_file(replace_once(job, "0.223457 ", token + " "), r, &why),
              JobReadStatus::read_error);
    EXPECT_EQ(why.find_first_of("\x07\x1b"), std::string::npos) << why;
    EXPECT_NE(why.find("'" + quoted_token(token) + "' is not a number"), std::string::npos) << why;
    EXPECT_LT(why.size(), 200u);
  }
}

// The Mott switch is an optional last line, written only when the shallow
// impurity bands are kept separate; a job without it merges them.
TEST(JobFile, TheMottSwitchIsAnOptionalLastLine) {
  QuorinRecord r = sample_record(2);
  const std::string merged = written(r);
  EXPECT_EQ(merged.find("---mott_merge"), std::string::npos);
  r.p.mott_merge = 0;
  const std::string separate = written(r);
  EXPECT_EQ(separate, merged + "0                   ---mott_merge\n");
  const struct {
    std::string text;
    JobReadStatus status;
    int merge;
  } cases[] = {
      {merged, JobReadStatus::ok, 1},
      {separate, JobReadStatus::ok, 0},
      {merged + "1 ---mott_merge\n", JobReadStatus::ok, 1},
      {merged + "2 ---mott_merge\n", JobReadStatus::read_error, -1},
      {merged + "yes ---mott_merge\n", JobReadStatus::read_error, -1},
      {merged + "0\n", JobReadStatus::read_error, -1},  // the comment word is missing
  };
  for (const auto& c : cases) {
    QuorinRecord back;
    back.p.mott_merge = 7;
    std::string why;
    ASSERT_EQ(parse_job_file(c.text, back, &why), c.status) << c.text.substr(c.text.size() - 30);
    if (c.status == JobReadStatus::ok) {
      EXPECT_EQ(back.p.mott_merge, c.merge);
    } else {
      EXPECT_NE(why.find("mott_merge"), std::string::npos) << why;
    }
  }
}

TEST(JobFile, DriveWrittenInTheNameIsDropped) {
  QuorinRecord r;
  std::string why;
  const std::string job = replace_once(written(sample_record(1)), "ZONFINP.txt ", "C:\\ZONFINP.txt ");
  ASSERT_EQ(parse_job_file(job, r, &why), JobReadStatus::ok) << why;
  EXPECT_EQ(r.p.output_filename, "ZONFINP.txt");
}

TEST(JobFile, BundledExampleIsAValidJob) {
  QuorinRecord r;
  std::string why;
  ASSERT_EQ(parse_job_file(read_file(source_path("examples/ZULJOB.txt")), r, &why), JobReadStatus::ok)
      << why;
  EXPECT_EQ(r.p.xc, 0.22);
  EXPECT_EQ(r.p.output_filename, "ZONFINP.txt");
  ASSERT_GE(r.temps.nt, 2);
  EXPECT_EQ(r.temps.T[0], 300.0);
  // The solver takes the temperatures strictly decreasing.
  for (int i = 1; i < r.temps.nt; ++i) EXPECT_LT(r.temps.T[i], r.temps.T[i - 1]) << i;
}
