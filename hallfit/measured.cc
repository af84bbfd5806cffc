#include "hallfit/measured.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "common/drive.h"
#include "common/temperature_limit.h"
#include "common/text.h"
#include "zonfer/inputfiles.h"

namespace {

constexpr char kFormatHint[] =
    "write each point as \"T;R_H\", \"T;R_H;sigma\" or \"T;R_H;sigma;dR_H;dsigma\" (K, cm^3/C, "
    "1/(Ohm cm); dR_H and dsigma the standard deviations), with a decimal point";

// The columns a file may name, in the order of the five-value form.
enum Column { kT, kR_H, kSigma, kdR_H, kdSigma, kColumns };
const char* const kColumnNames[kColumns] = {"T", "R_H", "sigma", "dR_H", "dsigma"};

// Where each column stands on a line (-1: absent) and how many a line holds.
struct Layout {
  int at[kColumns] = {-1, -1, -1, -1, -1};
  int count = 0;
  int line = 0;  // of the columns line; 0: the forms without one
};

Layout positional(size_t values) {
  Layout l;
  l.count = static_cast<int>(values);
  for (int c = 0; c < l.count; ++c) l.at[c] = c;
  return l;
}

// The text after "# columns:" when the line is a columns line, else npos.
size_t columns_text(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return std::string::npos;
  i = line.find_first_not_of(" \t", i + 1);
  static const char kWord[] = "columns:";
  if (i == std::string::npos || line.size() - i < sizeof kWord - 1) return std::string::npos;
  for (size_t k = 0; k + 1 < sizeof kWord; ++k)
    if (std::tolower(static_cast<unsigned char>(line[i + k])) != kWord[k]) return std::string::npos;
  return i + sizeof kWord - 1;
}

// Reads the names of a columns line; false with *why.
bool parse_columns(const std::string& text, Layout& l, std::string* why) {
  std::string w;
  std::vector<std::string> names;
  for (char c : text + " ") {
    if (c == ';' || c == ',' || c == ' ' || c == '\t' || c == '\r') {
      if (!w.empty()) names.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  for (const std::string& n : names) {
    int c = 0;
    while (c < kColumns && n != kColumnNames[c]) ++c;
    if (c == kColumns) {
      *why = "unknown column \"" + quoted_token(cp1251_to_utf8(n)) +
             "\" in the columns line: the columns are T, R_H, sigma, dR_H, dsigma";
      return false;
    }
    if (l.at[c] >= 0) {
      *why = std::string("the column ") + kColumnNames[c] + " is named twice in the columns line";
      return false;
    }
    l.at[c] = l.count++;
  }
  if (l.at[kT] < 0 || l.at[kR_H] < 0) {
    *why = "the columns line must name T and R_H";
    return false;
  }
  const bool any_d = l.at[kdR_H] >= 0 || l.at[kdSigma] >= 0;
  if (any_d && (l.at[kdR_H] < 0 || (l.at[kSigma] >= 0) != (l.at[kdSigma] >= 0))) {
    *why = "a file with standard deviations gives one for every value: dR_H, and dsigma with "
           "sigma (T;R_H;dR_H or T;R_H;sigma;dR_H;dsigma)";
    return false;
  }
  return true;
}

bool parse_number(const std::string& w, double& v) {
  if (w.empty()) return false;
  errno = 0;
  char* end = nullptr;
  v = std::strtod(w.c_str(), &end);
  // strtod also takes "inf", "nan" and hexadecimal numbers: none of them is a measurement.
  for (char c : w)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' ||
          c == '+' || c == '-'))
      return false;
  return end == w.c_str() + w.size() && std::isfinite(v) && errno != ERANGE;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The values of a line (its comment cut off): separated by semicolons or
// blanks. A semicolon separates exactly two values: a field between two of
// them, or before the first or after the last, that holds nothing is a value
// left out, and *empty is set (a value is never silently shifted into the
// column of the one that is missing).
std::vector<std::string> fields_of(std::string line, bool* empty) {
  const size_t hash = line.find('#');
  if (hash != std::string::npos) line.erase(hash);
  std::vector<std::string> f;
  std::string w;
  bool in_field = false;  // a value stands since the last semicolon
  *empty = false;
  const bool has_semicolon = line.find(';') != std::string::npos;
  for (char c : line + ";") {
    if (c == ';' || is_blank(c)) {
      if (!w.empty()) f.push_back(w), in_field = true;
      w.clear();
      if (c == ';') {
        if (!in_field && has_semicolon) *empty = true;
        in_field = false;
      }
    } else {
      w += c;
    }
  }
  return f;
}

}  // namespace

bool parse_measured(const std::string& bytes, const std::string& name, MeasuredData& out,
                    std::string* why) {
  MeasuredData d;
  size_t pos = 0;
  int line_no = 0;
  // A UTF-8 byte-order mark is no part of the first line.
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
  auto fail = [&](const std::string& text) {
    if (why) *why = str_printf("%s, line %d: %s", name.c_str(), line_no, text.c_str());
    return false;
  };
  Layout header;
  int first_weighted = 0, first_plain = 0;  // lines of the first point with and without
  while (pos < bytes.size()) {
    size_t eol = bytes.find('\n', pos);
    if (eol == std::string::npos) eol = bytes.size();
    const std::string line = bytes.substr(pos, eol - pos);
    pos = eol + 1;
    ++line_no;
    const size_t named = columns_text(line);
    if (named != std::string::npos) {
      if (header.line != 0)
        return fail(str_printf("a second columns line (the first is line %d): keep one",
                               header.line));
      if (!d.points.empty())
        return fail("the columns line comes after the first point: put it before the points");
      std::string w;
      if (!parse_columns(line.substr(named), header, &w)) return fail(w);
      header.line = line_no;
      continue;
    }
    bool empty = false;
    const std::vector<std::string> f = fields_of(line, &empty);
    if (empty)
      return fail(std::string("a value is left out (an empty field between semicolons, or a "
                              "semicolon at the start or end of the line): ") + kFormatHint);
    if (f.empty()) continue;
    Layout l = header;
    if (header.line != 0) {
      if (static_cast<int>(f.size()) != header.count)
        return fail(str_printf("%zu values where the columns line (line %d) names %d",
                               f.size(), header.line, header.count));
    } else if (f.size() == 4) {
      return fail("4 values, and no form has four: name the columns in a line \"# columns: "
                  "...\" before the points, or give T;R_H;sigma;dR_H;dsigma");
    } else if (f.size() < 2 || f.size() > 5) {
      return fail(str_printf("%zu values where 2, 3 or 5 belong: %s", f.size(), kFormatHint));
    } else {
      l = positional(f.size());
    }
    double v[kColumns] = {0, 0, 0, 0, 0};
    for (size_t i = 0; i < f.size(); ++i)
      if (!parse_number(f[i], v[i]))
        return fail("\"" + quoted_token(cp1251_to_utf8(f[i])) + "\" is no number: " + kFormatHint);
    const auto value = [&](Column c) { return v[l.at[c]]; };
    MeasuredPoint p;
    p.T = value(kT), p.R_H = value(kR_H), p.line = line_no;
    if (!temperature_accepted(p.T))
      return fail(temperature_refusal(p.T) + ": give the temperature in kelvin");
    if (l.at[kSigma] >= 0) {
      p.sigma = value(kSigma), p.has_sigma = true;
      if (!(p.sigma > 0))
        return fail(str_printf("sigma = %g is not positive: give the conductivity in 1/(Ohm cm), "
                               "or leave it out of the line",
                               p.sigma));
      ++d.sigma_count;
    }
    if (l.at[kdR_H] >= 0) {
      p.dR_H = value(kdR_H);
      if (!(p.dR_H > 0))
        return fail(str_printf("dR_H = %g is not positive: give the standard deviation of R_H "
                               "in cm^3/C",
                               p.dR_H));
      if (p.has_sigma) {
        p.dsigma = value(kdSigma);
        if (!(p.dsigma > 0))
          return fail(str_printf("dsigma = %g is not positive: give the standard deviation of "
                                 "sigma in 1/(Ohm cm)",
                                 p.dsigma));
      }
      if (first_weighted == 0) first_weighted = line_no;
    } else if (first_plain == 0) {
      first_plain = line_no;
    }
    if (first_weighted != 0 && first_plain != 0)
      return fail(str_printf("line %d gives standard deviations, line %d gives none: a fit "
                             "weighs every point of a file alike, give them on every line or "
                             "on none",
                             first_weighted, first_plain));
    d.points.push_back(p);
  }
  d.weighted = first_weighted != 0;
  if (d.points.empty()) {
    if (why) *why = name + " holds no measured point: " + kFormatHint;
    return false;
  }
  std::stable_sort(d.points.begin(), d.points.end(),
                   [](const MeasuredPoint& a, const MeasuredPoint& b) { return a.T > b.T; });
  for (size_t i = 1; i < d.points.size(); ++i)
    if (d.points[i].T == d.points[i - 1].T) {
      if (why)
        *why = str_printf("%s, lines %d and %d: T = %g K is given twice: keep one point per "
                          "temperature (average repeated measurements)",
                          name.c_str(), std::min(d.points[i - 1].line, d.points[i].line),
                          std::max(d.points[i - 1].line, d.points[i].line), d.points[i].T);
      return false;
    }
  if (static_cast<int>(d.points.size()) > kMaxTemperatures) {
    if (why)
      *why = str_printf("%s holds %zu points; the solver runs at most %d temperatures: thin out "
                        "the points",
                        name.c_str(), d.points.size(), kMaxTemperatures);
    return false;
  }
  out = d;
  return true;
}

bool read_measured(const std::string& path, MeasuredData& out, std::string* why) {
  if (!regular_file_readable(path)) {
    if (why) *why = "cannot read the measured file " + path + ": give the path of a readable text file";
    return false;
  }
  return parse_measured(read_file_bytes(path), path, out, why);
}
