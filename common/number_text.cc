#include "common/number_text.h"

#include <cmath>
#include <cstdlib>

#include "common/text.h"

std::string exact_number_text(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  int digits = 1;
  while (digits < 17 && std::strtod(str_printf("%.*g", digits, v).c_str(), nullptr) != v) ++digits;
  // A whole number up to ten digits is written out (100, not 1e+02): %g turns
  // to an exponent when the digits it keeps do not reach the decimal point.
  const int exponent = v == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(v))));
  if (exponent >= digits && exponent < 10) digits = exponent + 1;
  return str_printf("%.*g", digits, v);
}
