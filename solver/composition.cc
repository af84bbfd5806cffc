#include "solver/composition.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/text.h"

void set_composition(const KaneInputs& k, double xc, SampleParams& p) {
  p.xc = xc;
  // Remote-band parameters of the Kane model, linear in the composition.
  p.M = p.xc * k.ya1 - k.ya2;
  p.Aprime = k.cya1 * p.xc - k.cya2;
  p.Lprime = k.cyl1 * p.xc - k.cyl2;
  p.LMN = k.yaya1 - k.yaya2 * p.xc;
  p.dv20 = (2.0 * p.Lprime + p.M) / 3.0 - 0.2 * p.LMN;
  p.mhh = -1.0 / (0.2 * p.LMN + p.M + 1.0);
  p.epso300K = 20.0 - 9.7 * p.xc;
  p.Del = 1.08 - 0.19 * p.xc;
  // Lattice constant, a fourth-order fit in x (cm).
  p.ao = ((((0.010349 - 2.126e-4 * p.xc * p.xc) * p.xc + 0.01006) * p.xc) + 6.462) * 1e-8;
}

const ComposedValue kComposedValues[kComposedValueCount] = {
    {"M", &SampleParams::M},       {"LMN", &SampleParams::LMN},
    {"L'", &SampleParams::Lprime}, {"A'", &SampleParams::Aprime},
    {"dv20", &SampleParams::dv20}, {"mhh", &SampleParams::mhh},
    {"epso300K", &SampleParams::epso300K}, {"Del", &SampleParams::Del},
    {"ao", &SampleParams::ao},
};

namespace {

// Half a unit of the last digit that ZONFINP.txt prints the value with:
// "%-le" keeps seven significant digits, "%-.9le" ten, "%-lf" six decimals.
double print_half_unit(double SampleParams::*field, double v) {
  if (field == &SampleParams::dv20 || field == &SampleParams::ao) return 5e-10 * std::fabs(v);
  if (field == &SampleParams::mhh || field == &SampleParams::epso300K ||
      field == &SampleParams::Del)
    return 5e-7;
  return 5e-7 * std::fabs(v);
}

// The file prints xc with six decimals: the compositions that print as the
// same xc lie within half a unit of the sixth decimal.
constexpr double kXcHalfUnit = 5e-7;

// Which values of `start` are what the law gives somewhere in [xc - dx, xc + dx]
// (each law is monotonic in x there), within the digits the file keeps. Returns
// how many are.
int quorins_values(const KaneInputs& k, const SampleParams& start, double xc, double dx,
                   bool is_quorins[kComposedValueCount]) {
  SampleParams below, above;
  set_composition(k, xc - dx, below);
  set_composition(k, xc + dx, above);
  int count = 0;
  for (int i = 0; i < kComposedValueCount; ++i) {
    const auto field = kComposedValues[i].field;
    const double v = start.*field;
    const double lo = std::min(below.*field, above.*field);
    const double hi = std::max(below.*field, above.*field);
    // A little above the half unit: the file's digits are a rounding of quorin's value.
    const double slack = 1.001 * print_half_unit(field, v);
    is_quorins[i] = v >= lo - slack && v <= hi + slack;
    count += is_quorins[i];
  }
  return count;
}

}  // namespace

CompositionLaw composition_law(const SampleParams& start) {
  CompositionLaw law;
  law.values_xc = start.xc;
  bool at_own_x[kComposedValueCount];
  const int own = quorins_values(law.kane, start, start.xc, kXcHalfUnit, at_own_x);
  const bool* is_quorins = at_own_x;
  // The composition whose M is the file's, as far as the seven digits of M
  // fix it: when more values are quorin's there than at the file's x, x was
  // typed over (and the values that are not quorin's there were set by hand).
  bool at_x0[kComposedValueCount];
  if (own < kComposedValueCount && law.kane.ya1 != 0) {
    const double x0 = (start.M + law.kane.ya2) / law.kane.ya1;
    const double dx0 =
        1.001 * print_half_unit(&SampleParams::M, start.M) / std::fabs(law.kane.ya1) +
        kXcHalfUnit;
    if (quorins_values(law.kane, start, x0, dx0, at_x0) > own) {
      law.values_xc = x0;
      is_quorins = at_x0;
    }
  }
  for (int i = 0; i < kComposedValueCount; ++i) law.kept[i] = !is_quorins[i];
  return law;
}

void move_composition(const CompositionLaw& law, double xc, SampleParams& p) {
  SampleParams moved;
  set_composition(law.kane, xc, moved);
  p.xc = xc;
  for (int i = 0; i < kComposedValueCount; ++i)
    if (!law.kept[i]) p.*(kComposedValues[i].field) = moved.*(kComposedValues[i].field);
}

std::string composition_law_note(const CompositionLaw& law, const SampleParams& start) {
  std::string note, kept;
  if (law.values_xc != start.xc)
    note = str_printf("the band parameters of the sample are those quorin derives at xc = %f, "
                      "not at its xc = %f: they follow xc as quorin derives them",
                      law.values_xc, start.xc);
  for (int i = 0; i < kComposedValueCount; ++i)
    if (law.kept[i])
      kept += str_printf("%s%s = %g", kept.empty() ? "" : ", ", kComposedValues[i].name,
                         start.*(kComposedValues[i].field));
  if (!kept.empty())
    note += str_printf("%s%s of the sample differ from what quorin derives at xc = %f: they stay "
                       "as the sample file gives them while xc is fitted",
                       note.empty() ? "" : "; ", kept.c_str(), law.values_xc);
  return note;
}
