#include "common/number_text.h"

#include <cmath>
#include <cstdlib>

#include "common/text.h"

std::string exact_number_text(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  std::string t;
  for (int digits = 1; digits <= 17; ++digits) {
    t = str_printf("%.*g", digits, v);
    if (std::strtod(t.c_str(), nullptr) == v) break;
  }
  return t;
}
