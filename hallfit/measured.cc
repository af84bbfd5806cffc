#include "hallfit/measured.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "common/drive.h"
#include "common/number_text.h"
#include "common/temperature_limit.h"
#include "common/text.h"
#include "zonfer/inputfiles.h"

namespace {

constexpr char kFormatHint[] =
    "write each point as \"T;R_H\", \"T;R_H;sigma\" or \"T;R_H;sigma;dR_H;dsigma\" (K, cm^3/C, "
    "1/(Ohm cm); dR_H and dsigma the standard deviations), with a decimal point";

// The columns a file may name: those of the five-value form, then the field
// and the resistivities of a sweep.
enum Column {
  kT, kR_H, kSigma, kdR_H, kdSigma,
  kB, kRho_xx, kRho_xy, kdRho_xx, kdRho_xy,
  kColumns
};
const char* const kColumnNames[kColumns] = {"T", "R_H",    "sigma",  "dR_H",    "dsigma",
                                            "B", "rho_xx", "rho_xy", "drho_xx", "drho_xy"};

// Where each column stands on a line (-1: absent) and how many a line holds.
struct Layout {
  int at[kColumns] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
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

constexpr char kSweepHint[] =
    "a field sweep names its columns T;B;rho_xx;rho_xy (K, T, Ohm cm) or T;B;R_H;sigma (K, T, "
    "cm^3/C, 1/(Ohm cm)), with drho_xx;drho_xy or dR_H;dsigma for the standard deviations";

// The strongest field a reading may carry: pulsed magnets reach 100 T.
constexpr double kMaxSweepField = 100.0;

bool has(const Layout& l, Column c) { return l.at[c] >= 0; }

// The columns of a field sweep: T and B, and either the two resistivities or
// R_H with sigma, the standard deviation of both values or of none.
bool sweep_columns(const Layout& l, std::string* why) {
  const bool rho = has(l, kRho_xx) || has(l, kRho_xy) || has(l, kdRho_xx) || has(l, kdRho_xy);
  const bool hall = has(l, kR_H) || has(l, kSigma) || has(l, kdR_H) || has(l, kdSigma);
  bool ok = has(l, kT) && rho != hall;
  if (ok && rho)
    ok = has(l, kRho_xx) && has(l, kRho_xy) && has(l, kdRho_xx) == has(l, kdRho_xy);
  if (ok && hall) ok = has(l, kR_H) && has(l, kSigma) && has(l, kdR_H) == has(l, kdSigma);
  if (!ok) *why = std::string("the columns line names B but no sweep's set of columns: ") + kSweepHint;
  return ok;
}

// The resistivity tensor of one sweep line. In the T;B;R_H;sigma form sigma
// is the measured 1/rho_xx at that field and R_H = rho_xy / B.
bool field_reading(const Layout& l, const double* v, FieldReading& r, std::string* why) {
  const auto value = [&](Column c) { return v[l.at[c]]; };
  r.B = value(kB);
  if (!(std::fabs(r.B) <= kMaxSweepField)) {
    *why = str_printf("B = %s T lies outside [-%s, %s] T: give the field in tesla",
                      exact_number_text(r.B).c_str(), exact_number_text(kMaxSweepField).c_str(),
                      exact_number_text(kMaxSweepField).c_str());
    return false;
  }
  const auto positive = [&](Column c, const char* what) {
    if (value(c) > 0) return true;
    *why = str_printf("%s = %s is not positive: give %s", kColumnNames[c],
                      exact_number_text(value(c)).c_str(), what);
    return false;
  };
  if (has(l, kRho_xx)) {
    if (!positive(kRho_xx, "the resistivity in Ohm cm")) return false;
    r.rho_xx = value(kRho_xx), r.rho_xy = value(kRho_xy);
    if (has(l, kdRho_xx)) {
      if (!positive(kdRho_xx, "the standard deviation of rho_xx in Ohm cm") ||
          !positive(kdRho_xy, "the standard deviation of rho_xy in Ohm cm"))
        return false;
      r.drho_xx = value(kdRho_xx), r.drho_xy = value(kdRho_xy);
    }
  } else {
    if (!positive(kSigma, "the conductivity 1/rho_xx in 1/(Ohm cm)")) return false;
    const double sigma = value(kSigma), R_H = value(kR_H);
    r.rho_xx = 1 / sigma, r.rho_xy = R_H * r.B;
    if (has(l, kdR_H)) {
      if (!positive(kdR_H, "the standard deviation of R_H in cm^3/C") ||
          !positive(kdSigma, "the standard deviation of sigma in 1/(Ohm cm)"))
        return false;
      r.drho_xx = value(kdSigma) / sigma / sigma, r.drho_xy = value(kdR_H) * std::fabs(r.B);
    }
  }
  if (!std::isfinite(r.rho_xx) || !std::isfinite(r.rho_xy) || !std::isfinite(r.drho_xx) ||
      !std::isfinite(r.drho_xy)) {
    *why = "the resistivities of this line leave the range of a double";
    return false;
  }
  return true;
}

// A reading of a sweep with its temperature, before the sweep is symmetrised.
struct SweepLine {
  double T;
  FieldReading r;
};

// The points of a sweep file: every temperature's readings symmetrised, in
// order of decreasing T and, within one, increasing B.
bool sweep_points(std::vector<SweepLine> lines, const std::string& name, MeasuredData& d,
                  std::string* why) {
  std::stable_sort(lines.begin(), lines.end(),
                   [](const SweepLine& a, const SweepLine& b) { return a.T > b.T; });
  for (size_t i = 0; i < lines.size();) {
    size_t j = i;
    std::vector<FieldReading> readings;
    while (j < lines.size() && lines[j].T == lines[i].T) readings.push_back(lines[j++].r);
    std::vector<SweepPoint> swept;
    std::string w;
    if (!symmetrise_sweep(readings, swept, &w)) {
      if (why)
        *why = str_printf("%s, T = %s K, %s", name.c_str(), exact_number_text(lines[i].T).c_str(),
                          w.c_str());
      return false;
    }
    for (const SweepPoint& s : swept) {
      // A fit weighs every conductivity by its standard deviation: it must
      // not vanish (readings of deviations below the range of a double).
      if (d.weighted && !(s.dsigma_xx > 0 && (s.B == 0 || s.dsigma_xy > 0))) {
        if (why)
          *why = str_printf("%s, line %d: the standard deviations give the conductivity tensor "
                            "none: give them in the units of the readings",
                            name.c_str(), s.line);
        return false;
      }
      MeasuredPoint p;
      p.T = lines[i].T;
      p.line = s.line;
      p.has_field = true;
      p.field = s;
      p.R_H = s.B > 0 ? s.rho_xy / s.B : 0;
      p.sigma = 1 / s.rho_xx, p.has_sigma = true;
      if (d.weighted) {
        p.dR_H = s.B > 0 ? s.drho_xy / s.B : 0;
        p.dsigma = s.drho_xx * p.sigma * p.sigma;
      }
      d.symmetrised_count += s.symmetrised;
      d.points.push_back(p);
    }
    ++d.temperature_count;
    i = j;
  }
  d.sigma_count = static_cast<int>(d.points.size());
  d.sweep = true;
  if (d.temperature_count > kMaxTemperatures) {
    if (why)
      *why = str_printf("%s holds %d temperatures; the solver runs at most %d: thin out the "
                        "temperatures",
                        name.c_str(), d.temperature_count, kMaxTemperatures);
    return false;
  }
  return true;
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
             "\" in the columns line: the columns are T, R_H, sigma, dR_H, dsigma, and for a "
             "field sweep B, rho_xx, rho_xy, drho_xx, drho_xy";
      return false;
    }
    if (l.at[c] >= 0) {
      *why = std::string("the column ") + kColumnNames[c] + " is named twice in the columns line";
      return false;
    }
    l.at[c] = l.count++;
  }
  if (l.at[kB] >= 0) return sweep_columns(l, why);
  if (l.at[kRho_xx] >= 0 || l.at[kRho_xy] >= 0 || l.at[kdRho_xx] >= 0 || l.at[kdRho_xy] >= 0) {
    *why = "rho_xx and rho_xy are readings of a field sweep: name the field B too "
           "(T;B;rho_xx;rho_xy)";
    return false;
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
  std::vector<SweepLine> sweep;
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
    double v[kColumns] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < f.size(); ++i)
      if (!parse_number(f[i], v[i]))
        return fail("\"" + quoted_token(cp1251_to_utf8(f[i])) + "\" is no number: " + kFormatHint);
    const auto value = [&](Column c) { return v[l.at[c]]; };
    MeasuredPoint p;
    p.T = value(kT), p.line = line_no;
    if (!temperature_accepted(p.T))
      return fail(temperature_refusal(p.T) + ": give the temperature in kelvin");
    if (has(l, kB)) {
      SweepLine s{p.T, FieldReading{}};
      std::string w;
      if (!field_reading(l, v, s.r, &w)) return fail(w);
      s.r.line = line_no;
      sweep.push_back(s);
      // The columns line gives standard deviations to every line or to none.
      if (has(l, kdRho_xx) || has(l, kdR_H)) first_weighted = line_no;
      continue;
    }
    p.R_H = value(kR_H);
    if (l.at[kSigma] >= 0) {
      p.sigma = value(kSigma), p.has_sigma = true;
      if (!(p.sigma > 0))
        return fail(
            str_printf("sigma = %s is not positive: give the conductivity in 1/(Ohm cm), "
                       "or leave it out of the line",
                       exact_number_text(p.sigma).c_str()));
      ++d.sigma_count;
    }
    if (l.at[kdR_H] >= 0) {
      p.dR_H = value(kdR_H);
      if (!(p.dR_H > 0))
        return fail(
            str_printf("dR_H = %s is not positive: give the standard deviation of R_H "
                       "in cm^3/C",
                       exact_number_text(p.dR_H).c_str()));
      if (p.has_sigma) {
        p.dsigma = value(kdSigma);
        if (!(p.dsigma > 0))
          return fail(
              str_printf("dsigma = %s is not positive: give the standard deviation of "
                         "sigma in 1/(Ohm cm)",
                         exact_number_text(p.dsigma).c_str()));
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
  if (!sweep.empty()) {
    if (!sweep_points(sweep, name, d, why)) return false;
    out = d;
    return true;
  }
  if (d.points.empty()) {
    if (why) *why = name + " holds no measured point: " + kFormatHint;
    return false;
  }
  std::stable_sort(d.points.begin(), d.points.end(),
                   [](const MeasuredPoint& a, const MeasuredPoint& b) { return a.T > b.T; });
  for (size_t i = 1; i < d.points.size(); ++i)
    if (d.points[i].T == d.points[i - 1].T) {
      if (why)
        *why = str_printf(
            "%s, lines %d and %d: T = %s K is given twice: keep one point per "
            "temperature (average repeated measurements)",
            name.c_str(), std::min(d.points[i - 1].line, d.points[i].line),
            std::max(d.points[i - 1].line, d.points[i].line),
            exact_number_text(d.points[i].T).c_str());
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
