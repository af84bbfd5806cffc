// The profiles of the scattering constants: found by name, the default one
// in every settings record and in the dialog texts, and chosen by the key
// profile of a settings file, with single keys over it.

#include "common/scatter_constants.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "common/scatter_dialog.h"
#include "common/scatter_prompts.h"
#include "common/scatter_toml.h"
#include "common/settings_toml.h"
#include "tests/test_support.h"

namespace {

// Every constant of a record at v, so that no profile can match it by chance.
ScatterConstants all_at(double v) {
  ScatterConstants c = kOriginalConstants;
  for (const ScatterConstantKey& k : kScatterConstantKeys) c.*k.field = v;
  return c;
}

void expect_constants(const ScatterConstants& got, const ScatterConstants& want,
                      const std::string& what) {
  for (const ScatterConstantKey& k : kScatterConstantKeys)
    EXPECT_EQ(got.*k.field, want.*k.field) << what << ": " << k.key;
}

}  // namespace

TEST(ScatterConstants, ProfilesAreFoundByNameInEitherCase) {
  struct Case {
    const char* name;
    const ScatterConstants* constants;  // nullptr: no profile
  };
  const Case kCases[] = {
      {"original", &kOriginalConstants}, {"ORIGINAL", &kOriginalConstants},
      {"calibrated", &kCalibratedConstants}, {"Calibrated", &kCalibratedConstants},
      {"fitted", nullptr}, {"", nullptr}, {"original ", nullptr},
  };
  for (const Case& c : kCases) {
    const ConstantProfile* p = find_constant_profile(c.name);
    EXPECT_EQ(p ? &p->constants : nullptr, c.constants) << '"' << c.name << '"';
  }
  EXPECT_EQ(constant_profile_names(), "calibrated, original");
  const ConstantProfile* d = find_constant_profile(kDefaultProfileName);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(&d->constants, &kDefaultConstants);
  EXPECT_EQ(std::string(kConstantProfiles[0].name), kDefaultProfileName)
      << "the default profile is named first";
}

TEST(ScatterConstants, SettingsRecordsAndTheAnswerNoTakeTheDefaultProfile) {
  expect_constants(ScatterSettings{}, kDefaultConstants, "a fresh record");
  ScatterSettings s;
  static_cast<ScatterConstants&>(s) = all_at(7.5);
  default_deformation_potentials(s);
  for (const ScatterConstantKey& k : kScatterConstantKeys) {
    const std::string key = k.key;
    // The answer "no" resets the deformation and disorder potentials; the
    // Debye temperatures, the polar-rate settings and the weights have
    // questions of their own or none.
    const bool potential =
        key.rfind("dp", 0) == 0 || key.rfind("d0", 0) == 0 || key.rfind("dedis", 0) == 0;
    EXPECT_EQ(s.*k.field, potential ? kDefaultConstants.*k.field : 7.5) << key;
  }
}

TEST(ScatterConstants, PromptsOfTheOriginalProfileAreTheEarlierTextsByteForByte) {
  // The fixture holds the texts the dialogs printed before the profiles, in
  // the order: question, the nine potentials, the two Debye temperatures.
  const ScatterPrompts p = scatter_prompts(kOriginalConstants);
  const std::string shown = p.deformation_question + p.dpct + p.dpmt + p.dpcth + p.dpmth +
                            p.dedis + p.d0ct + p.d0mt + p.d0cth + p.d0mth + p.tetdc + p.tetdm;
  EXPECT_EQ(shown, read_file(source_path("tests/common/fixtures/scatter_prompts_original.txt")));
}

TEST(ScatterConstants, PromptsShowOtherValuesInTheSameLayout) {
  // The question shows the shortest number, a prompt at least one decimal.
  struct Case {
    double v;
    const char* shortest;
    const char* with_decimal;
  };
  const Case kCases[] = {
      {1.65, "1.65", "1.65"}, {2.0, "2", "2.0"}, {0.25, "0.25", "0.25"}, {250.0, "250", "250.0"},
  };
  for (const Case& c : kCases) {
    const ScatterPrompts p = scatter_prompts(all_at(c.v));
    const std::string s = c.shortest, d = c.with_decimal;
    EXPECT_NE(p.deformation_question.find("\n  dedis = " + s + "  dpmt = " + s + "  dpmth = "),
              std::string::npos)
        << p.deformation_question;
    EXPECT_EQ(p.dedis, "  dedis (" + d + ")  ");
    EXPECT_EQ(p.d0mth, "  d0mth (" + d + ") ");
    EXPECT_EQ(p.tetdm, "  tetdm (" + d + ")   ");
  }
}

TEST(ScatterConstants, ProfileKeyGivesItsConstantsAndSingleKeysOverrideIt) {
  TempDir dir;
  setenv("MCT_DRIVE_C", dir.path.c_str(), 1);
  write_file(dir.file("m_ALL.txt"), "");
  const std::string names = "drive = \"C\"\ninput = \"m\"\noutput = \"r\"\n";
  struct Case {
    const char* what;
    std::string toml;
    bool accepted;
    const ScatterConstants* base;  // the record's constants, but dedis; nullptr: as before
    double dedis;
  };
  const Case kCases[] = {
      {"no profile keeps the record", names + "dedis = 2.5\n", true, nullptr, 2.5},
      // The key of a constant wins wherever it stands in the file.
      {"original under a key", names + "dedis = 2.5\nprofile = \"original\"\n", true,
       &kOriginalConstants, 2.5},
      {"calibrated alone", names + "profile = \"Calibrated\"\n", true, &kCalibratedConstants,
       kCalibratedConstants.dedis},
      {"unknown profile", names + "profile = \"fitted\"\n", false, nullptr, 0.0},
  };
  for (const Case& c : kCases) {
    SettingsReader r;
    ASSERT_TRUE(parse_settings_toml(c.toml, "s.toml", r)) << c.what << ": " << r.why;
    ScatterSettings s;
    static_cast<ScatterConstants&>(s) = all_at(0.5);
    read_scatter_keys(r, SuiteProgram::taucalc, true, s);
    const bool finished = settings_finish(r);
    EXPECT_EQ(finished, c.accepted) << c.what << ": " << r.why;
    if (!c.accepted) {
      EXPECT_EQ(r.why, "the key profile = \"fitted\" names no profile of constants (" +
                           constant_profile_names() + ")")
          << c.what;
      continue;
    }
    ScatterConstants want = c.base ? *c.base : all_at(0.5);
    want.dedis = c.dedis;
    expect_constants(s, want, c.what);
  }
}
