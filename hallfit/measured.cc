#include "hallfit/measured.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "common/drive.h"
#include "common/text.h"
#include "solver/inputfiles.h"

namespace {

constexpr char kFormatHint[] =
    "write each point as \"T;R_H\" or \"T;R_H;sigma\" (K, cm^3/C, 1/(Ohm cm)), "
    "with a decimal point";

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

std::vector<std::string> fields_of(std::string line) {
  const size_t hash = line.find('#');
  if (hash != std::string::npos) line.erase(hash);
  std::vector<std::string> f;
  std::string w;
  for (char c : line) {
    if (c == ';' || c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f') {
      if (!w.empty()) f.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) f.push_back(w);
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
  while (pos < bytes.size()) {
    size_t eol = bytes.find('\n', pos);
    if (eol == std::string::npos) eol = bytes.size();
    const std::string line = bytes.substr(pos, eol - pos);
    pos = eol + 1;
    ++line_no;
    const std::vector<std::string> f = fields_of(line);
    if (f.empty()) continue;
    if (f.size() < 2 || f.size() > 3)
      return fail(str_printf("%zu values where 2 or 3 belong: %s", f.size(), kFormatHint));
    double v[3] = {0, 0, 0};
    for (size_t i = 0; i < f.size(); ++i)
      if (!parse_number(f[i], v[i]))
        return fail("\"" + cp1251_to_utf8(f[i]) + "\" is no number: " + kFormatHint);
    MeasuredPoint p;
    p.T = v[0], p.R_H = v[1], p.line = line_no;
    if (!(p.T > 0 && p.T <= kMaxTemperature))
      return fail(str_printf("T = %g K lies outside (0, %g] K: give the temperature in kelvin",
                             p.T, kMaxTemperature));
    if (f.size() == 3) {
      p.sigma = v[2], p.has_sigma = true;
      if (!(p.sigma > 0))
        return fail(str_printf("sigma = %g is not positive: give the conductivity in 1/(Ohm cm), "
                               "or leave it out of the line",
                               p.sigma));
      ++d.sigma_count;
    }
    d.points.push_back(p);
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
