// The samples file of a joint fit (hallfit --samples): any text. A refusal
// names its reason; an accepted file holds at least one sample, every name
// a plain directory name told apart from the others without regard to case,
// every varied or shared name a parameter of the fit and none of them both,
// every range increasing and inside the accepted range, every start inside
// its range, and weights and uncertainties of their ranges.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hallfit/parameters.h"
#include "hallfit/samples_file.h"

namespace {

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

void check_range(const std::string& name, double lo, double hi) {
  const FitParameter* p = find_fit_parameter(name);
  if (!p || !(lo < hi) || !in_accepted_range(*p, lo) || !in_accepted_range(*p, hi)) std::abort();
  if (p->log_scale && !(lo > 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  SamplesPlan s;
  std::string why;
  if (!parse_samples_file(text, "samples.toml", s, &why)) {
    if (why.empty()) std::abort();
    return 0;
  }
  if (s.samples.empty()) std::abort();
  for (const SharedEntry& sh : s.shared) {
    const FitParameter* p = find_fit_parameter(sh.name);
    if (!p || !std::isfinite(sh.start)) std::abort();
    if (sh.has_bounds) {
      check_range(sh.name, sh.lo, sh.hi);
      if (!(sh.start >= sh.lo && sh.start <= sh.hi)) std::abort();
    }
    if (p->log_scale && !(sh.start > 0)) std::abort();
  }
  for (size_t k = 0; k < s.samples.size(); ++k) {
    const SampleEntry& a = s.samples[k];
    if (a.name.empty() || a.name.size() > static_cast<size_t>(kMaxSampleName) || a.name[0] == '.')
      std::abort();
    for (char c : a.name)
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '_' || c == '-' || c == '.' || c == '+'))
        std::abort();
    for (size_t m = 0; m < k; ++m)
      if (lower(s.samples[m].name) == lower(a.name)) std::abort();
    if (a.dir.empty() || a.measured.empty()) std::abort();
    if (!(a.weight > 0) || !std::isfinite(a.weight)) std::abort();
    if (!(a.uncertainty == 0 || (a.uncertainty > 0 && a.uncertainty <= 1))) std::abort();
    if (a.vary.empty() && s.shared.empty()) std::abort();
    for (size_t i = 0; i < a.vary.size(); ++i) {
      if (!find_fit_parameter(a.vary[i])) std::abort();
      for (size_t j = 0; j < i; ++j)
        if (a.vary[j] == a.vary[i]) std::abort();
      for (const SharedEntry& sh : s.shared)
        if (sh.name == a.vary[i]) std::abort();
    }
    for (const BoundEntry& b : a.bounds) {
      check_range(b.name, b.lo, b.hi);
      bool varied = false;
      for (const std::string& v : a.vary) varied = varied || v == b.name;
      if (!varied) std::abort();
    }
  }
  return 0;
}
