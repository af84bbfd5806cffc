#include "hallfit/samples_file.h"
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "common/settings_toml.h"

namespace {

const char kGood[] =
    "# two samples of one wafer\r\n"
    "[shared]\n"
    "dpct = { start = 4.0 }\n"
    "dedis = { start = 1.6, bounds = [0.2, 10] }   # alloy disorder\n"
    "\n"
    "[[sample]]\n"
    "name = \"A-1\"\n"
    "dir = \"A\"\n"
    "measured = \"A/m.txt\"\n"
    "vary = [\"Ds\", \"As\",]\n"
    "bounds = { Ds = [1e13, 1e18] }\n"
    "weight = 2\n"
    "[[sample]]\n"
    "name = 'B.2'\n"
    "dir = \"B\"\n"
    "measured = \"\xD0\x91.txt\"\n"
    "uncertainty = 0.02\n"
    "vary = [ \"As\" ]\n"
    "[sample.bounds]\n"
    "As = [1e12, 1e17]\n";

TEST(SamplesFile, ReadsSharedValuesInTheFilesOrderAndEverySample) {
  SamplesPlan s;
  std::string why;
  ASSERT_TRUE(parse_samples_file(kGood, "s.toml", s, &why)) << why;
  ASSERT_EQ(s.shared.size(), 2u);
  EXPECT_EQ(s.shared[0].name, "dpct");
  EXPECT_FALSE(s.shared[0].has_bounds);
  EXPECT_EQ(s.shared[1].name, "dedis");
  EXPECT_EQ(s.shared[1].lo, 0.2);
  EXPECT_EQ(s.shared[1].hi, 10);
  ASSERT_EQ(s.samples.size(), 2u);
  EXPECT_EQ(s.samples[0].name, "A-1");
  EXPECT_EQ(s.samples[0].vary, (std::vector<std::string>{"Ds", "As"}));
  ASSERT_EQ(s.samples[0].bounds.size(), 1u);
  EXPECT_EQ(s.samples[0].bounds[0].hi, 1e18);
  EXPECT_EQ(s.samples[0].weight, 2);
  EXPECT_EQ(s.samples[1].name, "B.2");
  EXPECT_EQ(s.samples[1].measured, "\xD0\x91.txt");
  EXPECT_EQ(s.samples[1].uncertainty, 0.02);
  EXPECT_EQ(s.samples[1].vary, (std::vector<std::string>{"As"}));
}

struct BadCase {
  const char* text;
  const char* expected;  // part of the message
};

// A sample with the keys every sample needs, and a line of its own.
#define SAMPLE(extra) "[[sample]]\nname = \"A\"\ndir = \"d\"\nmeasured = \"m\"\n" extra
const BadCase kBad[] = {
    // Lines the TOML reader never sees.
    {"[shared\n", "s.toml, line 1: no line of a samples file"},
    {"x = 1979-05-27\n", "line 1: no line of a samples file"},
    {"x = [1,\n2]\n", "line 1: no line of a samples file"},
    {"x = \"\"\"a\"\"\"\n", "line 1: no line of a samples file"},
    {"# \xD0\x91\n", "line 1: no line of a samples file"},
    {"\"q\" = 1\n", "line 1: no line of a samples file"},
    {"x = {a = 1,}\n", "line 1: no line of a samples file"},
    {"x = [[[[[1]]]]]\n", "line 1: no line of a samples file"},
    {"x = 0x10\n", "line 1: no line of a samples file"},
    // TOML, but not of a samples file.
    {"a = 1\na = 2\n", "s.toml, line 2: no TOML"},
    {"title = \"x\"\n", "line 1: the key title is unknown: a samples file holds"},
    {"", "s.toml holds no [[sample]]"},
    {"sample = 3\n", "sample needs [[sample]] tables"},
    // The shared values.
    {"[shared]\nDx = { start = 1 }\n", "line 2: shared.Dx: unknown parameter \"Dx\"; the parameters are: xc"},
    {"[shared]\ndedis = 1.6\n", "shared.dedis needs a table"},
    {"[shared]\ndedis = { bounds = [1, 2] }\n", "shared.dedis.start is missing"},
    {"[shared]\ndedis = { start = \"1\" }\n", "shared.dedis.start needs a finite number"},
    {"[shared]\ndedis = { start = inf }\n", "shared.dedis.start needs a finite number"},
    {"[shared]\ndedis = { start = 1, bounds = [2] }\n", "shared.dedis.bounds needs two numbers"},
    {"[shared]\ndedis = { start = 1, bounds = [2, 1] }\n",
     "shared.dedis.bounds: the lower bound 2 is not below the upper bound 1"},
    {"[shared]\ndedis = { start = 1, bounds = [1, 200] }\n",
     "shared.dedis.bounds: [1, 200] lies outside the accepted range (0, 100] of dedis"},
    {"[shared]\ndedis = { start = 5, bounds = [1, 2] }\n",
     "shared.dedis.start = 5 lies outside the search range [1, 2]"},
    // Refused values as typed, never rounded onto the limit they broke.
    {"[shared]\ndedis = { start = 1, bounds = [1, 100.00000001] }\n",
     "shared.dedis.bounds: [1, 100.00000001] lies outside the accepted range (0, 100] of dedis"},
    {"[shared]\ndedis = { start = 2.0000001, bounds = [1, 2] }\n",
     "shared.dedis.start = 2.0000001 lies outside the search range [1, 2]"},
    {"[shared]\ndedis = { start = 0 }\n", "shared.dedis.start = 0: dedis is fitted on a log scale"},
    {"[shared]\ndedis = { start = 1, step = 2 }\n", "shared.dedis: the key step is unknown"},
    // The samples.
    {"[[sample]]\ndir = \"d\"\n", "line 1: sample 1 (the [[sample]] number 1): the key name is missing"},
    {"[[sample]]\nname = \"a/b\"\n", "line 2: sample 1 (the [[sample]] number 1), key name: a sample's name becomes a directory"},
    {"[[sample]]\nname = \".a\"\n", "key name: a sample's name becomes a directory"},
    {"[[sample]]\nname = \"Plots\"\n", "key name: \"Plots\" is the name of a file of FITDIR itself"},
    {SAMPLE("vary = [\"Ds\"]\n") SAMPLE("vary = [\"Ds\"]\n"),
     "sample \"A\" is named twice (samples 1 and 2)"},
    {SAMPLE("vary = [\"Ds\"]\n") "[[sample]]\nname = \"a\"\n",
     "sample \"a\" is named twice (samples 1 and 2)"},
    {"[[sample]]\nname = \"A\"\nmeasured = \"m\"\nvary = [\"Ds\"]\n",
     "sample \"A\": the key dir is missing"},
    {"[[sample]]\nname = \"A\"\ndir = \"d\"\nvary = [\"Ds\"]\n",
     "sample \"A\": the key measured is missing"},
    {SAMPLE("dir = \"\"\n"), "line 5: no TOML: Error while parsing key-value pair: cannot redefine"},
    {"[[sample]]\nname = \"A\"\ndir = \"\"\n", "sample \"A\", key dir needs a path in quotes"},
    {SAMPLE("vary = [\"Dss\"]\n"), "line 5: sample \"A\", key vary: unknown parameter \"Dss\"; the parameters are"},
    {SAMPLE("vary = \"Ds\"\n"), "sample \"A\", key vary needs a list of names"},
    {SAMPLE("vary = [\"Ds\", \"Ds\"]\n"), "sample \"A\", key vary: Ds is named twice"},
    {"[shared]\nDs = { start = 1e15 }\n" SAMPLE("vary = [\"Ds\"]\n"),
     "sample \"A\", key vary: Ds is shared (in [shared]): a value is either shared by all "
     "samples or a sample's own"},
    {SAMPLE("vary = [\"Ds\"]\nbounds = { Xs = [1, 2] }\n"),
     "sample \"A\", key bounds.Xs: unknown parameter \"Xs\""},
    {SAMPLE("vary = [\"Ds\"]\nbounds = { As = [1e12, 1e16] }\n"),
     "sample \"A\", key bounds.As: As is not in vary"},
    {SAMPLE("vary = [\"Ds\"]\nbounds = { Ds = [1e16, 1e12] }\n"),
     "sample \"A\", key bounds.Ds: the lower bound 1e+16 is not below the upper bound 1e+12"},
    {SAMPLE("vary = [\"Ds\"]\nbounds = { Ds = [0, 1e16] }\n"),
     "sample \"A\", key bounds.Ds: Ds is fitted on a log scale, its lower bound must be above 0"},
    {SAMPLE("vary = [\"Ds\"]\nweight = 0\n"), "sample \"A\", key weight needs a positive number"},
    {SAMPLE("vary = [\"Ds\"]\nuncertainty = 2\n"), "sample \"A\", key uncertainty needs a number in (0, 1]"},
    {SAMPLE("vary = [\"Ds\"]\ncolour = 1\n"), "sample \"A\": the key colour is unknown (name, dir, "},
    {SAMPLE(""), "sample \"A\" varies nothing and no value is shared"},
};
#undef SAMPLE

TEST(SamplesFile, EveryFaultNamesTheLineTheSampleAndTheKey) {
  for (const BadCase& c : kBad) {
    SamplesPlan s;
    std::string why;
    EXPECT_FALSE(parse_samples_file(c.text, "s.toml", s, &why)) << c.text;
    EXPECT_NE(why.find(c.expected), std::string::npos) << c.text << "\n -> " << why;
  }
}

// The TOML parser's own description quotes the key it stopped at: a key of
// 5000 characters defined twice is named, but cut, in either TOML reader.
TEST(SamplesFile, TomlParseErrorsQuoteTheInputTamed) {
  const std::string key(5000, 'k');
  const std::string text = key + " = 1\n" + key + " = 2\n";
  struct Reader {
    const char* name;
    std::function<std::string()> why;
  };
  const Reader readers[] = {
      {"samples file",
       [&] {
         SamplesPlan s;
         std::string why;
         EXPECT_FALSE(parse_samples_file(text, "s.toml", s, &why));
         return why;
       }},
      {"settings file",
       [&] {
         SettingsReader r;
         EXPECT_FALSE(parse_settings_toml(text, "s.toml", r));
         return r.why;
       }},
  };
  for (const Reader& r : readers) {
    const std::string why = r.why();
    EXPECT_NE(why.find("line 2: "), std::string::npos) << r.name << ": " << why.substr(0, 300);
    EXPECT_NE(why.find("cannot redefine existing integer 'kkkk"), std::string::npos) << r.name;
    EXPECT_EQ(why.substr(why.size() - 3), "...") << r.name;
    EXPECT_LT(why.size(), 400u) << r.name;
  }
}

TEST(SamplesFile, AMissingFileIsNamed) {
  SamplesPlan s;
  std::string why;
  EXPECT_FALSE(read_samples_file("/nonexistent/s.toml", s, &why));
  EXPECT_NE(why.find("cannot read the samples file /nonexistent/s.toml"), std::string::npos);
}

// A control byte or a name of a megabyte in the samples file is not echoed raw.
TEST(SamplesFile, MessagesQuoteNamesTamed) {
  for (const std::string& name : {std::string("\\u001b[2J\\u0007"), std::string(1 << 20, 'D')}) {
    SamplesPlan s;
    std::string why;
    EXPECT_FALSE(parse_samples_file(
        "[[sample]]\nname = \"A\"\ndir = \"d\"\nmeasured = \"m\"\nvary = [\"" + name + "\"]\n",
        "s.toml", s, &why));
    EXPECT_EQ(why.find_first_of("\x07\x1b"), std::string::npos) << why.substr(0, 200);
    EXPECT_NE(why.find("unknown parameter \""), std::string::npos) << why.substr(0, 200);
    EXPECT_LT(why.size(), 1000u);
  }
}

}  // namespace
