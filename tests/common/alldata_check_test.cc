// The all-data file as the reading programs take it: by its lines, every
// value in its range, one rule for a file cut short.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/alldata.h"
#include "common/text.h"
#include "tests/test_support.h"

namespace {

// A real solver file of two temperatures (300 K and 77 K), nt = 2.
std::string example_text() { return read_file(source_path("tests/taucalc/fixtures/example_ALL.txt")); }

// Offsets of the line starts of a text.
std::vector<size_t> line_starts(const std::string& text) {
  std::vector<size_t> starts{0};
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' && i + 1 < text.size()) starts.push_back(i + 1);
  return starts;
}

// The text with word w (0-based) of line `line` (0-based) replaced.
std::string with_word(const std::string& text, int line, int w, const std::string& word) {
  const size_t start = line_starts(text).at(static_cast<size_t>(line));
  size_t p = start;
  for (int k = 0; k <= w; ++k) {
    p = text.find_first_not_of(' ', p);
    if (k < w) p = text.find_first_of(" \n", p);
  }
  const size_t e = text.find_first_of(" \n", p);
  return text.substr(0, p) + word + text.substr(e);
}

struct Got {
  AllDataRead r;
  AllDataFile file;
  std::string why;
};

// The text read from memory, as the programs read it from a file.
Got read_text(const std::string& text) {
  Got g;
  std::string buf = text.empty() ? std::string(" ") : text;
  FILE* in = fmemopen(&buf[0], text.empty() ? 0 : buf.size(), "rb");
  g.r = read_alldata_stream(in, g.file, &g.why);
  fclose(in);
  return g;
}

// A control byte or a token of a megabyte in the all-data file is not echoed raw.
TEST(AllDataFile, MessagesQuoteTokensTamed) {
  for (const std::string& token : {std::string("\x1b[2J\x07"), std::string(1 << 20, '7') + "x"}) {
    const Got g = read_text(with_word(example_text(), 15, 8, token));
    EXPECT_EQ(g.r, AllDataRead::bad_block);
    // A short token is quoted tamed; a line of a megabyte is refused as too long.
    if (token.size() < 100) {
      EXPECT_NE(g.why.find(quoted_token(token)), std::string::npos) << g.why.substr(0, 200);
    }
    EXPECT_EQ(g.why.find_first_of("\x07\x1b"), std::string::npos);
    EXPECT_LT(g.why.size(), 400u);
  }
}

}  // namespace

TEST(AllDataFile, ReadsTheSolverFileWhole) {
  const Got g = read_text(example_text());
  ASSERT_EQ(g.r, AllDataRead::ok) << g.why;
  ASSERT_EQ(g.file.blocks.size(), 2u);
  EXPECT_EQ(g.file.blocks[0].T, 300.0);
  EXPECT_EQ(g.file.blocks[1].T, 77.0);
  EXPECT_EQ(g.file.h.nt, 2);
}

// nan, inf and numbers that overflow a double pass strtod; none of them is a
// value of a sample, nor is a value outside the range the solver accepts.
TEST(AllDataFile, RefusesHeaderValuesThatAreNoFiniteNumberOrOutOfRange) {
  const struct {
    int line, word;
    const char* value;
    const char* named;
  } kCases[] = {
      {0, 0, "nan", "xc = nan"},
      {0, 0, "1.5", "xc = 1.5 lies outside [0, 1]"},
      {0, 6, "inf", "Ds = inf"},
      {0, 6, "1e400", "Ds = inf"},
      {0, 5, "-8.4e-08", "P = -8.4e-08"},
      {1, 16, "1e-6", "ao = 1e-06"},
      {2, 5, "0", "nt = 0"},
      {3, 1, "-inf", "etah = -inf"},
      {3, 18, "2", "ib_spin = 2"},
      {4, 0, "nan", "gDEF_gk_limit = nan"},
  };
  for (const auto& c : kCases) {
    const Got g = read_text(with_word(example_text(), c.line, c.word, c.value));
    EXPECT_EQ(g.r, AllDataRead::bad_header) << c.value;
    EXPECT_NE(g.why.find(c.named), std::string::npos) << g.why;
  }
}

TEST(AllDataFile, RefusesBlockValuesThatAreNoFiniteNumberOrOutOfRange) {
  // Line 5 is the band line of the first block (300 K), line 15 that of the
  // second (77 K); line 16 is line A of the second block.
  const struct {
    int line, word;
    const char* value;
    size_t good_blocks;
    const char* named;
  } kCases[] = {
      {5, 0, "nan", 0, "(T) is not a finite number"},
      {15, 8, "nan", 1, "(kt) is not a finite number"},
      {16, 0, "1e400", 1, "(rdeb) is not a finite number"},
      {15, 0, "0", 1, "T = 0 K lies outside [1, 1000] K"},
      // Below the coldest temperature the model computes: the suite's one message.
      {15, 0, "1e-8", 1, "T = 1e-08 K lies outside [1, 1000] K, the temperatures the model computes"},
      {15, 0, "1e-300", 1, "T = 1e-300 K lies outside [1, 1000] K, the temperatures the model"},
      {15, 0, "0.99999999", 1, "T = 0.99999999 K lies outside [1, 1000] K, the temperatures"},
      {5, 0, "1000.5", 0, "T = 1000.5 K lies outside"},
      {15, 0, "300.0000", 1, "T = 300 K is not below the one before"},
      {15, 8, "0", 1, "kt = 0 at T = 77 K"},
      {15, 8, "-1e-3", 1, "kt = -0.001"},
  };
  for (const auto& c : kCases) {
    const Got g = read_text(with_word(example_text(), c.line, c.word, c.value));
    EXPECT_EQ(g.r, AllDataRead::bad_block) << c.value;
    EXPECT_EQ(g.file.blocks.size(), c.good_blocks) << c.value;
    EXPECT_NE(g.why.find(c.named), std::string::npos) << g.why;
  }
}

// One line too many or too few shifts no value into another field: the line
// of the wrong length is named.
TEST(AllDataFile, ALineOfTheWrongLengthIsDamage) {
  const std::string text = example_text();
  const std::vector<size_t> starts = line_starts(text);
  const std::string line_a = text.substr(starts[6], starts[7] - starts[6]);
  const struct {
    const char* what;
    std::string text;
    AllDataRead r;
    const char* named;
  } kCases[] = {
      {"extra line between the blocks", text.substr(0, starts[15]) + line_a + text.substr(starts[15]),
       AllDataRead::bad_block, "line 1 of the block holds 20 values instead of 18"},
      {"line A twice", text.substr(0, starts[7]) + line_a + text.substr(starts[7]),
       AllDataRead::bad_block, "line 4 of the block holds 20 values instead of 16"},
      {"a line lost", text.substr(0, starts[6]) + text.substr(starts[7]), AllDataRead::bad_block,
       "line 3 of the block holds 16 values instead of 20"},
      {"two header lines joined", text.substr(0, starts[1] - 1) + " " + text.substr(starts[1]),
       AllDataRead::bad_header, "header line 1 holds 41 values instead of 20"},
      {"a line of 5000 characters", text.substr(0, starts[15]) + std::string(5000, '1') + "\n",
       AllDataRead::bad_block, "a line too long"},
  };
  for (const auto& c : kCases) {
    const Got g = read_text(c.text);
    EXPECT_EQ(g.r, c.r) << c.what << ": " << g.why;
    EXPECT_NE(g.why.find(c.named), std::string::npos) << c.what << ": " << g.why;
  }
  // Blank lines carry no values and shift none.
  const Got blank = read_text(text.substr(0, starts[15]) + "\n  \r\n" + text.substr(starts[15]));
  EXPECT_EQ(blank.r, AllDataRead::ok) << blank.why;
  EXPECT_EQ(blank.file.blocks.size(), 2u);
}

// Wherever the file ends, a block counts when its last line has ended: a cut
// inside a number, inside its exponent or just before the last line break
// leaves the blocks before it, never damage. A cut before the first block is
// complete leaves no block to read.
TEST(AllDataFile, OneRuleForEveryCut) {
  const std::string text = example_text();
  const std::vector<size_t> starts = line_starts(text);
  for (size_t cut = starts[5]; cut < text.size(); ++cut) {
    const Got g = read_text(text.substr(0, cut));
    const size_t want = cut < starts[15] ? 0 : 1;
    if (want == 0) {
      ASSERT_EQ(g.r, AllDataRead::no_block) << "cut at " << cut << ": " << g.why;
      EXPECT_EQ(g.why, "the file holds no complete temperature block");
    } else {
      ASSERT_EQ(g.r, AllDataRead::ok) << "cut at " << cut << ": " << g.why;
      ASSERT_EQ(g.file.blocks.size(), want) << "cut at " << cut;
    }
  }
  // A cut inside the exponent of a number with the line still ended is a
  // damaged value, not a cut.
  const Got bad = read_text(with_word(text, 15, 1, "1.129e"));
  EXPECT_EQ(bad.r, AllDataRead::bad_block);
  EXPECT_NE(bad.why.find("value 2 of 155 (bet1) is not a number: \"1.129e\""), std::string::npos)
      << bad.why;
}

TEST(AllDataFile, SampleTextKeepsNoControlCharacter) {
  const std::string text = with_word(example_text(), 2, 0, "MCT\x1b[2J\x07x");
  const Got g = read_text(text);
  ASSERT_EQ(g.r, AllDataRead::ok) << g.why;
  EXPECT_EQ(g.file.h.Sample, "MCT?[2J?x");
}

TEST(AllDataFile, TellsAMissingFileFromOneThatCannotBeRead) {
  TempDir dir;
  AllDataFile f;
  std::string why;
  EXPECT_EQ(read_alldata_file(dir.file("none_ALL.txt"), f, &why), AllDataRead::missing);
  ASSERT_EQ(mkdir(dir.file("d_ALL.txt").c_str(), 0755), 0);
  EXPECT_EQ(read_alldata_file(dir.file("d_ALL.txt"), f, &why), AllDataRead::unreadable);
  ASSERT_EQ(mkfifo(dir.file("p_ALL.txt").c_str(), 0644), 0);
  EXPECT_EQ(read_alldata_file(dir.file("p_ALL.txt"), f, &why), AllDataRead::unreadable);
}
