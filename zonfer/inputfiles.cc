#include "zonfer/inputfiles.h"

#include "common/text.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/stat.h>

void derive_sample_values(const KaneInputs& k, SampleParams& p) {
  // The solver restarts its screening tolerance and radius from these at every run.
  p.erdstart = p.erd;
  p.Rdebstart = p.rdeb;

  // Kane energy from the matrix element: Ep = P^2 * 2m0 / hbar^2.
  p.Epcv = p.Pkane * p.Pkane / 3.809772e-16;
  set_composition(k, p.xc, p);
}

void write_sample_file(OutFile& out, const SampleParams& p) {
  out_printf(out, "%-s %-s %-s\n", p.tab.c_str(), p.output_filename.c_str(), p.Sample.c_str());
  out_printf(out, "%-le %-le %-le %-le %-le %-le %-le %-le %-le %-le %-le %-le\n", p.erdstart, p.erd,
             p.rdeb, p.Rdebstart, p.e, p.re, p.rel1, p.reld, p.etah, p.pri, p.rels, p.rele);
  out_printf(out,
             "%-lf %-.9le %-le %-le %-le %-le %-lf %-.9le %-lf %-lf %-.9le %-lf %-lf %-lf %-lf "
             "%-le\n",
             p.xc, p.Epcv, p.Pkane, p.M, p.LMN, p.Lprime, p.Del, p.ao, p.Tim, p.epso300K, p.dv20,
             p.Held, p.Hela, p.Helid, p.Helia, p.Aprime);
  // Ad2's excited-state factors come before Ad1's on this line.
  out_printf(out,
             "%-lf %-lf %-lf %-lf %-lf %-lf %-lf %-lf %-lf %-lf %-lf %-lf %-lf %-lf %-lf %-lf %-lf "
             "%-lf %-lf %-lf\n",
             p.gDo10, p.ggDs, p.gDs, p.gDd10, p.gDd20, p.ggD11, p.gD11, p.ggD21, p.gD21, p.gAo10,
             p.ggAs, p.gAs, p.gAd10, p.gAd20, p.ggA11, p.gA11, p.ggA01, p.gA01, p.gDp1, p.gAp1);
  out_printf(out, "%-lf %-lf %-lf %-lf %-lf %-lf %-lf %-lf\n", p.ab2Ds, p.ab2As, p.ab2D1, p.ab2A1,
             p.abeD2, p.abeD1, p.abeA2, p.abeA1);
  // Dd comes before As on this line.
  out_printf(out, "%-lf %-le %-le %-le %-le %-le %-le %-le %-le\n", p.mhh, p.Ds, p.Dd, p.As, p.Ad,
             p.Dp1, p.Ap1, p.eDp10, p.eAp10);
  out_printf(out, "%-lf %-lf %-lf %-lf %-lf\n", p.sDs1, p.sDp1, p.sDd1, p.sDd2, p.sec);
  out_printf(out, "%-lf %-lf %-lf %-lf %-lf\n", p.sAs1, p.sAp1, p.sAd1, p.sAd2, p.shv);
  out_printf(out, "%d\n", p.ib_spin);
  out_printf(out, "%-lf %-lf %-lf\n", p.gDEF_gk_limit, p.gDEF_zw_limit, p.gPARAM_cb_ib);
  // The default needs no line: files without it read as they always did.
  if (p.mott_merge != 1) out_printf(out, "%d\n", p.mott_merge);
}

void write_temperatures_keyboard(OutFile& out, const TempArray& t) {
  out_printf(out, "%-d ", t.nt);
  for (int i = 0; i < t.nt; ++i) out_printf(out, "%-.3lf ", t.T[i]);
}

void write_temperatures_job(OutFile& out, const TempArray& t) {
  out_printf(out, "%-d ", t.nt);
  for (int i = 0; i < t.nt; ++i) {
    out_printf(out, "%-.4f ", t.T[i]);
    if ((i + 1) % 6 == 0 && i + 1 < t.nt) out_printf(out, "\n");
  }
}

namespace {

// One open input file and the reason of the first failure, so that every read
// below can stop with a message that names the file, the line and the value.
struct InputReader {
  FILE* f = nullptr;
  std::string path;
  std::string why;

  bool fail(const std::string& what) {
    if (why.empty()) why = path + ": " + what;
    return false;
  }

  // Why nothing more could be read: the end of the data, or a name that holds
  // no readable file (a directory, say).
  const char* ended() const {
    return std::ferror(f) ? "the file cannot be read" : "the file ends too early";
  }

  // Why a "%lf" read gave no usable value. "inf" and "nan" are refused: either
  // would poison every quantity computed from it.
  const char* problem(int scanf_result) const {
    if (scanf_result == EOF) return ended();
    return scanf_result == 1 ? "not a finite number" : "not a number";
  }

  // "%d": blanks, an optional sign and decimal digits, ended by a blank or
  // the end of the file. Taken apart by hand so that a number beyond int is
  // refused instead of wrapping round to a plausible count, and so that
  // "2.5" is no count 2 that leaves ".5" for the first temperature.
  bool integer(int& v, int line, const char* name) {
    int c;
    do c = std::fgetc(f);
    while (c != EOF && std::isspace(static_cast<unsigned char>(c)) && c < 0x80);
    std::string digits;
    if (c == '+' || c == '-') {
      digits.push_back(static_cast<char>(c));
      c = std::fgetc(f);
    }
    while (c != EOF && c >= '0' && c <= '9') {
      digits.push_back(static_cast<char>(c));
      c = std::fgetc(f);
    }
    if (c != EOF) std::ungetc(c, f);
    const char* what = nullptr;
    if (digits.empty() && c == EOF) {
      what = ended();
    } else if (digits.empty() || digits.back() < '0' || digits.back() > '9' ||
               (c != EOF && !(std::isspace(static_cast<unsigned char>(c)) && c < 0x80))) {
      what = "not an integer";
    } else {
      errno = 0;
      const long n = std::strtol(digits.c_str(), nullptr, 10);
      if (errno == ERANGE || n < INT_MIN || n > INT_MAX) {
        what = "an integer too large";
      } else {
        v = static_cast<int>(n);
        return true;
      }
    }
    char where[160];
    std::snprintf(where, sizeof where, "line %d, value %s: %s", line, name, what);
    return fail(where);
  }

};

struct NamedValue {
  const char* name;
  double SampleParams::*field;
};

const NamedValue kLine2[] = {
    {"erdstart", &SampleParams::erdstart}, {"erd", &SampleParams::erd},
    {"rdeb", &SampleParams::rdeb},         {"Rdebstart", &SampleParams::Rdebstart},
    {"e", &SampleParams::e},               {"re", &SampleParams::re},
    {"rel1", &SampleParams::rel1},         {"reld", &SampleParams::reld},
    {"etah", &SampleParams::etah},         {"pri", &SampleParams::pri},
    {"rels", &SampleParams::rels},         {"rele", &SampleParams::rele},
};
const NamedValue kLine3[] = {
    {"xc", &SampleParams::xc},         {"Epcv", &SampleParams::Epcv},
    {"Pkane", &SampleParams::Pkane},   {"M", &SampleParams::M},
    {"LMN", &SampleParams::LMN},       {"L'", &SampleParams::Lprime},
    {"Del", &SampleParams::Del},       {"ao", &SampleParams::ao},
    {"Tim", &SampleParams::Tim},       {"epso300K", &SampleParams::epso300K},
    {"dv20", &SampleParams::dv20},     {"Held", &SampleParams::Held},
    {"Hela", &SampleParams::Hela},     {"Helid", &SampleParams::Helid},
    {"Helia", &SampleParams::Helia},   {"A'", &SampleParams::Aprime},
};
const NamedValue kLine4[] = {
    {"gDo10", &SampleParams::gDo10}, {"ggDs", &SampleParams::ggDs},
    {"gDs", &SampleParams::gDs},     {"gDd10", &SampleParams::gDd10},
    {"gDd20", &SampleParams::gDd20}, {"ggD11", &SampleParams::ggD11},
    {"gD11", &SampleParams::gD11},   {"ggD21", &SampleParams::ggD21},
    {"gD21", &SampleParams::gD21},   {"gAo10", &SampleParams::gAo10},
    {"ggAs", &SampleParams::ggAs},   {"gAs", &SampleParams::gAs},
    {"gAd10", &SampleParams::gAd10}, {"gAd20", &SampleParams::gAd20},
    {"ggA11", &SampleParams::ggA11}, {"gA11", &SampleParams::gA11},
    {"ggA01", &SampleParams::ggA01}, {"gA01", &SampleParams::gA01},
    {"gDp1", &SampleParams::gDp1},   {"gAp1", &SampleParams::gAp1},
};
const NamedValue kLine5[] = {
    {"ab2Ds", &SampleParams::ab2Ds}, {"ab2As", &SampleParams::ab2As},
    {"ab2D1", &SampleParams::ab2D1}, {"ab2A1", &SampleParams::ab2A1},
    {"abeD2", &SampleParams::abeD2}, {"abeD1", &SampleParams::abeD1},
    {"abeA2", &SampleParams::abeA2}, {"abeA1", &SampleParams::abeA1},
};
const NamedValue kLine6[] = {
    {"mhh", &SampleParams::mhh}, {"Ds", &SampleParams::Ds},     {"Dd", &SampleParams::Dd},
    {"As", &SampleParams::As},   {"Ad", &SampleParams::Ad},     {"Dp1", &SampleParams::Dp1},
    {"Ap1", &SampleParams::Ap1}, {"eDp10", &SampleParams::eDp10}, {"eAp10", &SampleParams::eAp10},
};
const NamedValue kLine7[] = {
    {"sDs1", &SampleParams::sDs1}, {"sDp1", &SampleParams::sDp1}, {"sDd1", &SampleParams::sDd1},
    {"sDd2", &SampleParams::sDd2}, {"sec", &SampleParams::sec},
};
const NamedValue kLine8[] = {
    {"sAs1", &SampleParams::sAs1}, {"sAp1", &SampleParams::sAp1}, {"sAd1", &SampleParams::sAd1},
    {"sAd2", &SampleParams::sAd2}, {"shv", &SampleParams::shv},
};
const NamedValue kLine10[] = {
    {"gDEF_gk_limit", &SampleParams::gDEF_gk_limit},
    {"gDEF_zw_limit", &SampleParams::gDEF_zw_limit},
    {"gPARAM_cb_ib", &SampleParams::gPARAM_cb_ib},
};

// One line of the sample file split into its blank-separated words. The
// writer puts each group of values on a line of its own, so the reader holds
// every line to its own count: a value lost or added shifts nothing silently.
struct SampleLine {
  std::vector<std::string> words;
};

// Reads line `line` of the file; false (with the reason) at the end of the
// data, naming the first value that the line should hold.
bool next_line(InputReader& in, int line, const char* first_name, SampleLine& out) {
  std::string text;
  int c;
  while ((c = std::fgetc(in.f)) != EOF && c != '\n') text.push_back(static_cast<char>(c));
  if (c == EOF && text.empty()) {
    char where[160];
    std::snprintf(where, sizeof where, "line %d, value %s: %s", line, first_name, in.ended());
    return in.fail(where);
  }
  out.words.clear();
  std::string w;
  for (char ch : text) {
    const bool blank = ch == ' ' || ch == '\t' || ch == '\r' || ch == '\v' || ch == '\f';
    if (!blank) {
      w.push_back(ch);
    } else if (!w.empty()) {
      out.words.push_back(w);
      w.clear();
    }
  }
  if (!w.empty()) out.words.push_back(w);
  return true;
}

bool count_fits(InputReader& in, const SampleLine& l, size_t expected, int line) {
  if (l.words.size() == expected) return true;
  char where[200];
  std::snprintf(where, sizeof where, "line %d holds %zu values where %zu belong", line,
                l.words.size(), expected);
  return in.fail(where);
}

// A word that is a finite decimal number, and nothing else.
bool number_word(InputReader& in, const std::string& w, double& v, int line, const char* name) {
  const char* what = nullptr;
  char* end = nullptr;
  errno = 0;
  const double x = std::strtod(w.c_str(), &end);
  if (end == w.c_str() || *end != '\0') what = "not a number";
  else if (!std::isfinite(x)) what = "not a finite number";
  if (what == nullptr) {
    v = x;
    return true;
  }
  return in.fail(str_printf("line %d, value %s: %s ('%s')", line, name, what,
                            quoted_token(w).c_str()));
}

// A word of an optional sign and decimal digits only: "0.5" is no integer.
bool integer_word(InputReader& in, const std::string& w, int& v, int line, const char* name) {
  size_t i = (!w.empty() && (w[0] == '+' || w[0] == '-')) ? 1 : 0;
  bool digits = i < w.size();
  for (size_t k = i; k < w.size(); ++k) digits = digits && w[k] >= '0' && w[k] <= '9';
  const char* what = nullptr;
  if (!digits) {
    what = "not an integer";
  } else {
    errno = 0;
    const long n = std::strtol(w.c_str(), nullptr, 10);
    if (errno == ERANGE || n < INT_MIN || n > INT_MAX) {
      what = "an integer too large";
    } else {
      v = static_cast<int>(n);
      return true;
    }
  }
  return in.fail(str_printf("line %d, value %s: %s ('%s')", line, name, what,
                            quoted_token(w).c_str()));
}

template <size_t N>
bool read_line(InputReader& in, const NamedValue (&values)[N], int line, SampleParams& p) {
  SampleLine l;
  if (!next_line(in, line, values[0].name, l) || !count_fits(in, l, N, line)) return false;
  for (size_t i = 0; i < N; ++i)
    if (!number_word(in, l.words[i], p.*(values[i].field), line, values[i].name)) return false;
  return true;
}

// Line 1: the table key, the name the file was written under and the sample
// text, each one word of limited width.
bool read_identification(InputReader& in, SampleParams& r, std::string& sample) {
  SampleLine l;
  if (!next_line(in, 1, "tab", l)) return false;
  const struct {
    const char* name;
    size_t width;
    std::string* to;
  } words[] = {{"tab", 4, &r.tab}, {"output_filename", 15, &r.output_filename},
               {"Sample", 30, &sample}};
  for (size_t i = 0; i < 3 && i < l.words.size(); ++i) {
    if (l.words[i].size() > words[i].width) {
      char where[160];
      std::snprintf(where, sizeof where, "line 1, value %s: longer than %zu characters",
                    words[i].name, words[i].width);
      return in.fail(where);
    }
  }
  if (!count_fits(in, l, 3, 1)) return false;
  for (size_t i = 0; i < 3; ++i) *words[i].to = l.words[i];
  return true;
}

// Line 9: the spin switch of the single-charged impurity bands, 0 or 1.
bool read_ib_spin(InputReader& in, SampleParams& r) {
  SampleLine l;
  if (!next_line(in, 9, "ib_spin", l) || !count_fits(in, l, 1, 9) ||
      !integer_word(in, l.words[0], r.ib_spin, 9, "ib_spin"))
    return false;
  if (r.ib_spin == 0 || r.ib_spin == 1) return true;
  char where[160];
  std::snprintf(where, sizeof where, "line 9, value ib_spin: %d is neither 0 nor 1", r.ib_spin);
  return in.fail(where);
}

// Only blank lines may follow the last line of the sample.
bool nothing_after(InputReader& in, int first) {
  SampleLine l;
  for (int line = first;; ++line) {
    const int c = std::fgetc(in.f);
    if (c == EOF) return !std::ferror(in.f) || in.fail(in.ended());
    std::ungetc(c, in.f);
    if (!next_line(in, line, "-", l)) return false;
    if (!l.words.empty()) {
      char where[160];
      std::snprintf(where, sizeof where, "line %d: text after the last line of the sample", line);
      return in.fail(where);
    }
  }
}

// Line 11 is optional: the Mott switch, 0 or 1 (1 when the line is absent).
// Blank lines may stand before it and after the file's last value.
bool read_mott_merge(InputReader& in, SampleParams& r) {
  SampleLine l;
  r.mott_merge = 1;
  for (int line = 11;; ++line) {
    const int c = std::fgetc(in.f);
    if (c == EOF) return !std::ferror(in.f) || in.fail(in.ended());
    std::ungetc(c, in.f);
    if (!next_line(in, line, "mott_merge", l)) return false;
    if (l.words.empty()) continue;
    if (!count_fits(in, l, 1, line) ||
        !integer_word(in, l.words[0], r.mott_merge, line, "mott_merge"))
      return false;
    if (r.mott_merge != 0 && r.mott_merge != 1) {
      char where[160];
      std::snprintf(where, sizeof where, "line %d, value mott_merge: %d is neither 0 nor 1", line,
                    r.mott_merge);
      return in.fail(where);
    }
    return nothing_after(in, line + 1);
  }
}

// Opens an input file for reading. A FIFO or a device under the name would
// hold the solver at open or never end, so only regular files (and
// directories, which fail at their first value) are opened.
FILE* open_input(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return nullptr;
  return std::fopen(path.c_str(), "r");
}

}  // namespace

bool read_temperature_file(const std::string& path, TempArray& t, std::string* why) {
  InputReader in;
  in.path = path;
  in.f = open_input(path);
  bool ok = false;
  if (!in.f) {
    in.fail("the file does not exist or cannot be opened");
  } else {
    int nt = 0;
    if (in.integer(nt, 1, "nt (number of temperatures)")) {
      if (nt < 1 || nt > kMaxTemperatures) {
        char what[120];
        std::snprintf(what, sizeof what, "the number of temperatures %d is outside 1..%d", nt,
                      kMaxTemperatures);
        in.fail(what);
      } else {
        TempArray read;
        read.nt = nt;
        ok = true;
        for (int i = 0; ok && i < nt; ++i) {
          char name[40];
          std::snprintf(name, sizeof name, "temperature %d of %d", i + 1, nt);
          int r = std::fscanf(in.f, "%lf", &read.T[i]);
          if (r != 1 || !std::isfinite(read.T[i])) {
            in.fail(std::string(name) + ": " + in.problem(r));
            ok = false;
          }
        }
        if (ok) {
          // More values than counted: the count or the list was edited apart.
          int c;
          do c = std::fgetc(in.f);
          while (c != EOF && std::isspace(static_cast<unsigned char>(c)) && c < 0x80);
          if (c != EOF) {
            char what[120];
            std::snprintf(what, sizeof what, "more values than the count %d", nt);
            in.fail(what);
            ok = false;
          }
        }
        if (ok) t = read;
      }
    }
    std::fclose(in.f);
  }
  if (!ok && why) *why = in.why;
  return ok;
}

InputStatus read_input_files(const std::string& zonfinp_path, const std::string& zultempr_path,
                             SampleParams& p, TempArray& t, std::string* why) {
  if (!read_temperature_file(zultempr_path, t, why)) return InputStatus::unreadable;
  return read_sample_file(zonfinp_path, p, why);
}

InputStatus read_sample_file(const std::string& zonfinp_path, SampleParams& p, std::string* why) {
  InputReader in;
  in.path = zonfinp_path;
  in.f = open_input(zonfinp_path);
  if (!in.f) {
    in.fail("the file does not exist or cannot be opened");
    if (why) *why = in.why;
    return InputStatus::unreadable;
  }

  InputStatus status = InputStatus::unreadable;
  SampleParams r;
  std::string sample_cp1251;
  if (read_identification(in, r, sample_cp1251) && read_line(in, kLine2, 2, r)) {
    // The bracketing step of the Fermi-level search must be a proper fraction.
    if (!(r.pri > 0.0 && r.pri < 1.0)) {
      status = InputStatus::bad_pri;
    } else if (read_line(in, kLine3, 3, r) && read_line(in, kLine4, 4, r) &&
               read_line(in, kLine5, 5, r) && read_line(in, kLine6, 6, r)) {
      // The deep donor level lies below the conduction band edge.
      if (!(r.eDp10 < 0.0)) {
        status = InputStatus::bad_eDp10;
      } else if (read_line(in, kLine7, 7, r) && read_line(in, kLine8, 8, r) &&
                 read_ib_spin(in, r) && read_line(in, kLine10, 10, r) && read_mott_merge(in, r)) {
        status = InputStatus::ok;
      }
    }
  }
  std::fclose(in.f);

  if (status == InputStatus::unreadable) {
    if (why) *why = in.why;
    return status;
  }
  r.Sample = cp1251_to_utf8(sample_cp1251);
  r.tab = cp1251_to_utf8(r.tab);
  r.output_filename = cp1251_to_utf8(r.output_filename);
  p = r;
  return status;
}

TemperatureCheck check_temperatures(const TempArray& t, int* bad) {
  for (int i = 0; i < t.nt; ++i) {
    if (bad) *bad = i;
    const double T = t.T[i];
    if (!temperature_accepted(T)) return TemperatureCheck::out_of_range;
    if (i == 1 && !(T < t.T[0])) return TemperatureCheck::not_below_first;
    if (i >= 2 && !(T < t.T[i - 1])) return TemperatureCheck::not_below_previous;
  }
  return TemperatureCheck::ok;
}

std::string temperature_check_text(const TempArray& t, TemperatureCheck c, int bad) {
  switch (c) {
    case TemperatureCheck::ok:
      return std::string();
    case TemperatureCheck::out_of_range:
      return str_printf(kTemperatureRangeFormat, bad + 1, t.nt,
                        temperature_refusal(t.T[bad]).c_str());
    case TemperatureCheck::not_below_first:
    case TemperatureCheck::not_below_previous:
      return str_printf(kTemperatureOrderFormat, t.T[bad]);
  }
  return std::string();
}
