#ifndef SOLVER_RANGE_SCAN_H_
#define SOLVER_RANGE_SCAN_H_

#include <cmath>
#include <cstdint>
#include <cstring>

// Integration ranges of the density integrands. A band integrand is positive
// on one stretch of its axis and zero (or undefined) outside it; the adaptive
// integrator only sees that stretch, found by stepping across [L, U]:
//
//   1. step = (U - L)/2055 from y = L: the first point with F > 0 is ya (a
//      not-a-number also ends this search); after 2053 steps without one,
//      ya = U - 4*step.
//   2. step = (U - ya)/2055 from y = ya: the first point with F <= 0 or F not
//      a number is yb; after 2053 steps, yb = U - step.
//
// The points are made by adding the step to the running y, so the ends
// depend on the rounding of that sum; every form of the scan below walks the
// same points.
//
// The density is then the sum of the integrals over the four quarters of
// [ya, yb], each floored at zero, so a quarter where the integrator's
// estimate dips below zero (or is not a number) adds nothing.

constexpr int kScanDivisions = 2055;
constexpr int kScanMaxSteps = 2053;

struct ScanRange {
  double ya = 0, yb = 0;
};

// What a scan needs to know about F(y).
enum class Sign : unsigned char { positive, nonpositive, not_a_number };

inline Sign sign_of(double v) {
  if (v > 0) return Sign::positive;
  if (v <= 0) return Sign::nonpositive;
  return Sign::not_a_number;
}

inline double floor_at_zero(double q) { return q > 0 ? q : 0.0; }

// The five break points ya, q1, m, q3, yb of the four quarters.
inline void quarter_bounds(double ya, double yb, double e[5]) {
  const double m = (ya + yb) / 2;
  e[0] = ya;
  e[1] = (ya + m) / 2;
  e[2] = m;
  e[3] = (m + yb) / 2;
  e[4] = yb;
}

// Sum of the floored quarter integrals, added in the order of the quarters.
inline double sum_quarters(const double q[4]) { return ((q[0] + q[1]) + q[2]) + q[3]; }

// quad(a, b) integrates over one quarter.
template <class Quad>
double four_quarter_sum(Quad&& quad, double ya, double yb) {
  double e[5];
  quarter_bounds(ya, yb, e);
  double q[4];
  for (int i = 0; i < 4; ++i) q[i] = floor_at_zero(quad(e[i], e[i + 1]));
  return sum_quarters(q);
}

// Repeated addition y := y + s (s > 0) as the scans do it. While y and every
// exact sum y + s stay inside one binade of ulp u (and s is not a tie, an odd
// multiple of u/2, in its bits below u), every rounded sum moves y by the
// same multiple D of u, so n such steps land exactly on y + n*D. Returns how
// many of the next steps (at most max_n) are such translations, and D.
inline int exact_translation_steps(double y, double s, int max_n, double* D) {
  if (!(s > 0) || !(std::fabs(y) >= 0x1p-900) || !(std::fabs(y) < 0x1p1000) || max_n <= 0)
    return 0;
  // Powers of two from the exponent field of y: its ulp u, 2^E and 2^(E+1).
  std::uint64_t bits;
  std::memcpy(&bits, &y, sizeof bits);
  const std::uint64_t biased = (bits >> 52) & 0x7ff;
  auto power = [](std::uint64_t b) {
    const std::uint64_t v = b << 52;
    double p;
    std::memcpy(&p, &v, sizeof p);
    return p;
  };
  const double u = power(biased - 52);
  const double low = power(biased), high = power(biased + 1);
  // s = m*u + r with 0 <= r < u; scaling by the power of two u and taking off
  // the integer part are exact.
  const double q = s / u;
  if (!(q < 0x1p60)) return 0;
  const double r = (q - std::floor(q)) * u;
  if (r == u / 2) return 0;
  const double d = (s - r) + (r > u / 2 ? u : 0.0);
  // Room left before the sums leave the binade, kept two ulps clear of its end.
  const double room = y > 0 ? high - y - 2 * u : -low - y - 2 * u;
  if (!(room >= 0)) return 0;
  if (d == 0) {
    *D = 0;
    return max_n;
  }
  const double n = std::floor(room / d);
  *D = d;
  return n >= max_n ? max_n : static_cast<int>(n);
}

// The scan driven by a classifier: classify(y) returns the Sign of F(y). A
// classifier may answer `positive` from a cheap exact argument without
// computing F; the points visited and the ends found are those of the plain
// scan. The value found positive at ya is not asked for again.
//
// skip(y, step, max_n, y_new), called at a positive point of the second
// stage, may return a count n <= max_n of the following points that it has
// proved positive, with y_new the n-th of them exactly as the running sum
// makes it (see exact_translation_steps); 0 walks on point by point.
struct NoSkip {
  int operator()(double, double, int, double&) const { return 0; }
};

template <class Classify, class Skip = NoSkip>
ScanRange range_scan_classified(Classify&& classify, double L, double U, Skip&& skip = Skip()) {
  ScanRange r;
  double step = (U - L) / kScanDivisions;
  double y = L;
  Sign at_ya = Sign::nonpositive;
  bool ya_known = true;
  for (int k = 0;; ++k) {
    at_ya = classify(y);
    if (at_ya != Sign::nonpositive) break;
    if (k == kScanMaxSteps) {
      ya_known = false;
      y = U - 4 * step;
      break;
    }
    y += step;
  }
  r.ya = y;
  step = (U - r.ya) / kScanDivisions;
  bool known_positive = ya_known && at_ya == Sign::positive;
  if (ya_known && at_ya != Sign::positive) {
    r.yb = y;
    return r;
  }
  for (int k = 0;;) {
    if (!known_positive && classify(y) != Sign::positive) break;
    if (k == kScanMaxSteps) {
      r.yb = U - step;
      return r;
    }
    double y_new = y;
    const int n = skip(y, step, kScanMaxSteps - k, y_new);
    if (n > 0) {
      y = y_new;
      k += n;
      known_positive = true;
      continue;
    }
    y += step;
    ++k;
    known_positive = false;
  }
  r.yb = y;
  return r;
}

// The scan for an integrand whose positive points form one stretch of the
// axis (a value that rises and falls once against a threshold, as a
// log-concave density of states times a Fermi factor does), with a
// classifier that decides any one point exactly. It walks the same running
// sums but classifies only some fifty of their points: every 64th point of
// the first stage until one is positive, then bisection for the first
// positive point and, in the second stage, for the first point that is not.
// When the coarse look finds no positive point, or meets a value that is no
// number, the plain scan decides instead, so the ends are always those of
// range_scan_classified for such an integrand.
constexpr int kScanCoarseStride = 64;

template <class Classify>
ScanRange range_scan_unimodal(Classify&& classify, double L, double U) {
  double y[kScanMaxSteps + 1];
  double step = (U - L) / kScanDivisions;
  y[0] = L;
  for (int k = 1; k <= kScanMaxSteps; ++k) y[k] = y[k - 1] + step;
  auto plain = [&]() { return range_scan_classified(classify, L, U); };

  // First stage: one positive point among every 64th, then the first one.
  int before = -1, hit = -1;
  for (int k = 0;; k += kScanCoarseStride) {
    if (k > kScanMaxSteps) k = kScanMaxSteps;
    const Sign c = classify(y[k]);
    if (c == Sign::not_a_number) return plain();
    if (c == Sign::positive) {
      hit = k;
      break;
    }
    before = k;
    if (k == kScanMaxSteps) break;
  }
  if (hit < 0) return plain();
  while (hit - before > 1) {
    const int mid = before + (hit - before) / 2;
    const Sign c = classify(y[mid]);
    if (c == Sign::not_a_number) return plain();
    if (c == Sign::positive)
      hit = mid;
    else
      before = mid;
  }
  ScanRange r;
  r.ya = y[hit];

  // Second stage from ya, positive there: the first point that is not.
  step = (U - r.ya) / kScanDivisions;
  y[0] = r.ya;
  for (int k = 1; k <= kScanMaxSteps; ++k) y[k] = y[k - 1] + step;
  const Sign last = classify(y[kScanMaxSteps]);
  if (last == Sign::not_a_number) return plain();
  if (last == Sign::positive) {
    r.yb = U - step;
    return r;
  }
  int good = 0, bad = kScanMaxSteps;
  while (bad - good > 1) {
    const int mid = good + (bad - good) / 2;
    const Sign c = classify(y[mid]);
    if (c == Sign::not_a_number) return plain();
    if (c == Sign::positive)
      good = mid;
    else
      bad = mid;
  }
  r.yb = y[bad];
  return r;
}

namespace reference {

// The scan exactly as stated, evaluating F at every point.
template <class F>
ScanRange range_scan(F&& f, double L, double U) {
  ScanRange r;
  double step = (U - L) / kScanDivisions;
  double y = L;
  int k = 0;
  bool capped = false;
  while (f(y) <= 0) {
    if (k == kScanMaxSteps) {
      r.ya = U - 4 * step;
      capped = true;
      break;
    }
    y += step;
    ++k;
  }
  if (!capped) r.ya = y;
  step = (U - r.ya) / kScanDivisions;
  y = r.ya;
  k = 0;
  while (f(y) > 0) {
    if (k == kScanMaxSteps) {
      r.yb = U - step;
      return r;
    }
    y += step;
    ++k;
  }
  r.yb = y;
  return r;
}

}  // namespace reference

#endif  // SOLVER_RANGE_SCAN_H_
