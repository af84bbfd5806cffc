#include "kinetics/field_list.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "common/setting_ranges.h"
#include "common/text.h"

bool field_list_in_range(const std::vector<double>& fields, std::string* why) {
  if (static_cast<int>(fields.size()) > kMaxFieldListSize) {
    if (why) *why = str_printf("the field list holds %zu values; at most %d are accepted",
                               fields.size(), kMaxFieldListSize);
    return false;
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    std::string range_why;
    if (!check_setting("B", fields[i], &range_why)) {
      if (why) *why = str_printf("the field list, value %zu: ", i + 1) + range_why;
      return false;
    }
  }
  return true;
}

bool parse_field_list(const std::string& text, std::vector<double>& out, std::string* why) {
  std::vector<double> list;
  std::string w;
  bool ok = true;
  const auto take = [&]() {
    if (w.empty() || !ok) return;
    errno = 0;
    char* end = nullptr;
    const double x = std::strtod(w.c_str(), &end);
    if (end != w.c_str() + w.size() || !std::isfinite(x) || errno == ERANGE) {
      if (why) *why = "the field list holds \"" + w + "\", which is no number";
      ok = false;
    }
    list.push_back(x);
    w.clear();
  };
  for (char c : text) {
    if (c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\r' || c == '\n')
      take();
    else
      w += c;
  }
  take();
  if (!ok || !field_list_in_range(list, why)) return false;
  out = list;
  return true;
}

std::string format_field_list(const std::vector<double>& fields) {
  std::string t;
  for (size_t i = 0; i < fields.size(); ++i) {
    std::string v;
    for (int digits = 6; digits <= 17; ++digits) {
      v = str_printf("%.*g", digits, fields[i]);
      if (std::strtod(v.c_str(), nullptr) == fields[i]) break;
    }
    t += (i ? ", " : "") + v;
  }
  return t;
}
