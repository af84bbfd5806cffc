#include "kinetics/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <climits>
#include <vector>

#include "common/drive.h"
#include "common/scatter_dialog.h"
#include "common/setting_ranges.h"
#include "common/text.h"
#include "common/words.h"
#include "kinetics/field_list.h"

namespace {

// A whole word that is a finite number; an inf or nan would poison every rate.
bool parse_number(const std::string& w, double& out) {
  errno = 0;
  char* end = nullptr;
  const double x = strtod(w.c_str(), &end);
  if (end == w.c_str() || *end != '\0' || !std::isfinite(x)) return false;
  out = x;
  return true;
}

bool parse_integer(const std::string& w, int& out) {
  errno = 0;
  char* end = nullptr;
  const long v = strtol(w.c_str(), &end, 10);
  if (end == w.c_str() || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX)
    return false;
  out = static_cast<int>(v);
  return true;
}

// The plain name a settings-file path holds: what follows its last '\' or ':'.
std::string name_of_path(const std::string& path) {
  const size_t cut = path.find_last_of("\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Reads the words of the file one after another; the first failure is kept.
struct WordReader {
  const std::vector<std::string>& words;
  size_t next = 0;
  std::string why;

  bool fail(const std::string& what) {
    if (why.empty()) why = what;
    return false;
  }
  const std::string* word(const char* name) {
    if (next >= words.size()) {
      fail(std::string("the file ends before ") + name);
      return nullptr;
    }
    return &words[next++];
  }
  void number(const char* name, double& out) {
    const std::string* w = word(name);
    if (w && !parse_number(*w, out)) fail(std::string(name) + " is no number: \"" + *w + "\"");
  }
  void integer(const char* name, int& out) {
    const std::string* w = word(name);
    if (w && !parse_integer(*w, out)) fail(std::string(name) + " is no integer: \"" + *w + "\"");
  }
  void text(const char* name, int limit, std::string& out) {
    const std::string* w = word(name);
    if (!w) return;
    if (character_count(*w) > limit) {
      fail(std::string(name) + " is longer than its " + std::to_string(limit) +
           " characters: \"" + *w + "\"");
      return;
    }
    out = *w;
  }
};

}  // namespace

bool settings_in_range(const KinSettings& s, std::string* why) {
  const struct {
    const char* key;
    double v;
  } kValues[] = {
      {"jibc", double(s.jibc)},     {"jdsas", double(s.jdsas)},     {"jdpap", double(s.jdpap)},
      {"jddad", double(s.jddad)},   {"dpct", s.dpct},               {"dpmt", s.dpmt},
      {"dpcth", s.dpcth},           {"dpmth", s.dpmth},             {"dedis", s.dedis},
      {"d0ct", s.d0ct},             {"d0mt", s.d0mt},               {"d0cth", s.d0cth},
      {"d0mth", s.d0mth},           {"dedish", s.dedish},           {"tetdc", s.tetdc},
      {"tetdm", s.tetdm},           {"thpol", s.thpol},             {"scrpol", s.scrpol},
      {"B", s.B},                   {"fnfl", s.fnfl},               {"k12B0_", s.k12B0_},
      {"coefNeutral", s.coefNeutral}, {"coefNeutralH", s.coefNeutralH}, {"fimbnd", s.fimbnd},
      {"irev251", double(s.irev251)},
  };
  for (const auto& kv : kValues) {
    if (!check_setting(kv.key, kv.v, why)) return false;
  }
  for (int i = 0; i < 8; ++i) {
    if (!check_setting(std::string("graphT_") + kGraphBands[i], s.graphT[i], why)) return false;
  }
  if (s.mh_graph != 0 && s.mh_graph != 1) {
    if (why) *why = "the mh-graph flag is neither 0 nor 1: " + std::to_string(s.mh_graph);
    return false;
  }
  if (s.sign_factor != 1.0 && s.sign_factor != -1.0) {
    if (why) *why = "the sign factor is neither 1 nor -1: " + str_printf("%g", s.sign_factor);
    return false;
  }
  return true;
}

bool is_phbo_word(const std::string& w) { return w == "B+PH" || w == "BORN"; }

void set_file_names(KinSettings& s, char drive, const std::string& input_name,
                    const std::string& output_name) {
  s.drive = drive;
  s.input_name = input_name;
  s.output_name = output_name;
  const std::string root = std::string(1, drive) + ":\\";
  s.input_path = root + input_name;
  s.output_path = root + output_name;
}

// k12B0_ as the file keeps it. "%.3le" rounds the largest accepted values,
// from 0.0099995 up to (not including) 0.01, to 1.000e-02, which the range
// (0, 0.01) then refuses when the file is read: those are kept as the largest
// text below 0.01 instead, so that every file written reads back.
static std::string k12B0_text(double k12B0_) {
  const std::string t = str_printf("%.3le", k12B0_);
  return k12B0_ < 0.01 && std::strtod(t.c_str(), nullptr) >= 0.01 ? "9.999e-03" : t;
}

std::string format_settings(const KinSettings& s) {
  const char drive[2] = {s.drive, '\0'};
  std::string t = str_printf("%s %s %s %d %d %d %d\n", drive, s.input_path.c_str(),
                             s.output_path.c_str(), s.jibc, s.jdsas, s.jdpap, s.jddad);
  t += str_printf("%.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", s.dpct, s.dpmt, s.dpcth,
                  s.dpmth, s.dedis, s.d0ct, s.d0mt, s.d0cth, s.d0mth);
  t += str_printf("%.2f %.2f %.3f %.2e %s %s %.2f %d %s\n", s.tetdc, s.tetdm, s.B, s.fnfl,
                  s.phbo.c_str(), s.tab.c_str(), s.fimbnd, s.irev251, k12B0_text(s.k12B0_).c_str());
  t += str_printf("%.5f %.5f %.5f %.5f %.5f %.5f %.5f %.5f %d %.1f", s.graphT[0], s.graphT[1],
                  s.graphT[2], s.graphT[3], s.graphT[4], s.graphT[5], s.graphT[6], s.graphT[7],
                  s.mh_graph, s.sign_factor);
  t += "\n";
  // A file without the fifth line means weights of 1, the value of every file
  // written before it was written; other weights need it, at the seven
  // significant digits of a fitted weight.
  // The field list follows as a sixth line, after a fifth line that is then
  // always written: a reader of the four or five lines never sees it.
  if (s.coefNeutral != 1.0 || s.coefNeutralH != 1.0 || !s.fields.empty())
    t += str_printf("%.7g %.7g\n", s.coefNeutral, s.coefNeutralH);
  if (!s.fields.empty()) {
    std::string list = format_field_list(s.fields);
    for (size_t at = list.find(", "); at != std::string::npos; at = list.find(", ", at))
      list.erase(at, 1);
    t += std::string(kFieldListWord) + " " + list + "\n";
  }
  return t;
}

bool write_settings_file(const std::string& path, const KinSettings& s) {
  // A settings file the user has made read-only keeps the settings of its run.
  OutFile f;
  if (!out_open_replace(f, path)) return false;
  out_printf(f, "%s", format_settings(s).c_str());
  return out_commit(f);
}

bool parse_settings(const std::string& utf8_text, char drive, KinSettings& s, std::string* why) {
  const std::vector<std::string> words = split_words(utf8_text);
  WordReader r{words, 0, std::string()};
  KinSettings n = s;

  std::string drive_word, input_path, output_path;
  r.text("the drive", 1, drive_word);
  r.text("the input path", kInputPathLimit, input_path);
  r.text("the output path", kOutputPathLimit, output_path);
  r.integer("jibc", n.jibc);
  r.integer("jdsas", n.jdsas);
  r.integer("jdpap", n.jdpap);
  r.integer("jddad", n.jddad);

  r.number("dpct", n.dpct);
  r.number("dpmt", n.dpmt);
  r.number("dpcth", n.dpcth);
  r.number("dpmth", n.dpmth);
  r.number("dedis", n.dedis);
  r.number("d0ct", n.d0ct);
  r.number("d0mt", n.d0mt);
  r.number("d0cth", n.d0cth);
  r.number("d0mth", n.d0mth);

  r.number("tetdc", n.tetdc);
  r.number("tetdm", n.tetdm);
  r.number("B", n.B);
  r.number("fnfl", n.fnfl);
  r.text("phbo", 4, n.phbo);
  r.text("tab", 4, n.tab);
  r.number("fimbnd", n.fimbnd);
  r.integer("irev251", n.irev251);
  r.number("k12B0_", n.k12B0_);

  static const char* const kGraphNames[8] = {"the graph temperature of Ds",   "of As",
                                             "of Dp1",  "of Ap1", "of Dd58", "of Dd4",
                                             "of Ad58", "of Ad4"};
  for (int i = 0; i < 8; ++i) r.number(kGraphNames[i], n.graphT[i]);
  r.integer("the mh-graph flag", n.mh_graph);
  r.number("the sign factor", n.sign_factor);

  // The file has no place for the valence-band disorder potential: a run
  // read from it takes the default.
  n.dedish = kDefaultConstants.dedish;

  // The fifth line is optional: both neutral-center factors or neither; so
  // is the field list after it.
  n.coefNeutral = 1.0;
  n.coefNeutralH = 1.0;
  n.fields.clear();
  const auto at_field_list = [&] { return r.next < words.size() && words[r.next] == kFieldListWord; };
  if (r.why.empty() && r.next < words.size() && !at_field_list()) {
    r.number("coefNeutral", n.coefNeutral);
    r.number("coefNeutralH", n.coefNeutralH);
  }
  if (r.why.empty() && at_field_list()) {
    std::string list;
    for (++r.next; r.next < words.size(); ++r.next) list += words[r.next] + " ";
    std::string list_why;
    if (!parse_field_list(list, n.fields, &list_why)) r.fail(list_why);
  }
  if (r.why.empty() && r.next < words.size())
    r.fail("text follows the last value: \"" + words[r.next] + "\"");

  if (r.why.empty()) {
    // Keywords are compared in upper case and kept so, so that every file shows the same word.
    n.phbo = upper_ascii(n.phbo);
    n.tab = upper_ascii(n.tab);
    if (!is_phbo_word(n.phbo)) r.fail("phbo is neither B+PH nor BORN: \"" + n.phbo + "\"");
    else if (!is_mechanism_word(n.tab)) r.fail("tab is no mechanism keyword: \"" + n.tab + "\"");
  }

  if (r.why.empty()) {
    std::string range_why;
    if (!settings_in_range(n, &range_why)) r.fail(range_why);
  }

  std::string input_name, output_name;
  if (r.why.empty()) {
    input_name = name_of_path(input_path);
    output_name = name_of_path(output_path);
    if (!is_plain_name(input_name)) r.fail("the input path holds no plain file name: \"" + input_path + "\"");
    else if (!is_plain_name(output_name))
      r.fail("the output path holds no plain file name: \"" + output_path + "\"");
  }

  if (!r.why.empty()) {
    if (why) *why = r.why;
    return false;
  }
  set_file_names(n, drive, input_name, output_name);
  s = n;
  return true;
}

bool read_settings_file(const std::string& path, char drive, KinSettings& s, std::string* why) {
  struct stat st;
  FILE* f = nullptr;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !(f = fopen(path.c_str(), "rb"))) {
    if (why) *why = "the file cannot be opened";
    return false;
  }
  std::string bytes;
  char buf[4096];
  size_t got;
  while ((got = fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, got);
  const bool failed = ferror(f) != 0;
  fclose(f);
  if (failed) {
    if (why) *why = "the file cannot be read";
    return false;
  }
  return parse_settings(cp1251_to_utf8(bytes), drive, s, why);
}
