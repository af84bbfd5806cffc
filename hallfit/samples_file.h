#ifndef HALLFIT_SAMPLES_FILE_H_
#define HALLFIT_SAMPLES_FILE_H_

#include <string>
#include <vector>

// The samples file of a joint fit (TOML, UTF-8): the values all samples
// share, with their start values and optional search ranges, and per sample
// its name, run directory, measured file, the values it varies on its own
// with optional ranges, and optional weighting:
//
//   [shared]
//   dedis = { start = 1.6, bounds = [0.2, 10.0] }
//   dpct = { start = 4.0 }
//
//   [[sample]]
//   name = "A"                  # letters, digits, '_', '-', '.', '+'; one directory of FITDIR
//   dir = "A"                   # ZONFINP.txt and relspesial.txt
//   measured = "A/measured.txt"
//   vary = ["Ds", "As"]         # may be empty: the sample then pins the shared values only
//   bounds = { Ds = [1e13, 1e18] }
//   weight = 1.0                # optional: its chi^2 counts weight times
//   uncertainty = 0.02          # optional: relative standard deviation of every value
//
// Paths are taken relative to the directory of the samples file. Every line
// is checked before the TOML reader sees the text: blank, a comment, a table
// header ([shared], [[sample]], [sample.bounds] ...) or key = value, the key
// bare (or dotted bare), the value a number, true or false, a text in quotes
// on one line, or an array or inline table of those on the same line. TOML
// allows more; nothing here needs it, and the reader is not trusted with
// broken forms of it.

struct SharedEntry {
  std::string name;
  double start = 0;
  bool has_bounds = false;
  double lo = 0, hi = 0;
};

struct BoundEntry {
  std::string name;
  double lo = 0, hi = 0;
};

struct SampleEntry {
  std::string name, dir, measured;  // as written in the file
  std::vector<std::string> vary;
  std::vector<BoundEntry> bounds;
  double weight = 1;
  double uncertainty = 0;  // 0: none given
};

struct SamplesPlan {
  std::vector<SharedEntry> shared;  // in the order of the file
  std::vector<SampleEntry> samples;
};

// Parses the text of a samples file (path names it in messages) and checks
// everything that needs no other file. false with *why naming the file, the
// line where known, the sample and the key: a line of another shape, no
// TOML, an unknown or misplaced key, a value of the wrong kind, an unknown
// parameter, a parameter both shared and a sample's own, a parameter named
// twice, a sample name given twice or no plain name, bounds that are
// reversed, outside the accepted range or on a value not varied, a shared
// start value outside its range, a weight or an uncertainty out of range, a
// file without samples or without any varied value.
bool parse_samples_file(const std::string& text, const std::string& path, SamplesPlan& out,
                        std::string* why);

// The same for a file on disk; a missing or unreadable file is a failure.
bool read_samples_file(const std::string& path, SamplesPlan& out, std::string* why);

// The longest sample name (it becomes a directory name).
inline constexpr int kMaxSampleName = 64;

#endif  // HALLFIT_SAMPLES_FILE_H_
