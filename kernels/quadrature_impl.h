#ifndef KERNELS_QUADRATURE_IMPL_H_
#define KERNELS_QUADRATURE_IMPL_H_

// Body of Quanc8; included by kernels/quadrature.h only.
//
// The interval is processed as a binary tree of halves. On each visit the
// 8-panel Newton-Cotes rule is applied to both halves of the current interval;
// their sum is compared with the estimate the parent made for the whole of it.
// The difference, divided by 1023 (= 2^10 - 1, the Richardson factor of a
// tenth-order rule), estimates the error; its sum over accepted intervals is
// added back at the end as a correction. The left half is always refined
// first, the right half waits in the save area of its level. All this storage
// is local to the call, so integrands may themselves integrate.

#include <cmath>
#include <cstdint>

namespace quanc8_detail {

constexpr int kLevMin = 1;    // every interval is halved at least once
constexpr int kLevMax = 30;   // deepest halving
constexpr int kLevOut = 6;    // deepest halving once the budget runs low
constexpr int kNoMax = 5000;  // budget of function values
constexpr int kNoFin = kNoMax - 8 * (kLevMax - kLevOut + (1 << (kLevOut + 1)));  // 3784
static_assert(kNoFin == 3784, "value budget for the refinement phase");

// Weights of the closed 8-panel Newton-Cotes rule (times the panel width).
constexpr double kW0 = 3956.0 / 14175.0;
constexpr double kW1 = 23552.0 / 14175.0;
constexpr double kW2 = -3712.0 / 14175.0;
constexpr double kW3 = 41984.0 / 14175.0;
constexpr double kW4 = -18160.0 / 14175.0;

}  // namespace quanc8_detail

template <class F>
double Quanc8(F&& f, double a, double b, double relerr, double abserr, Quanc8Info* info) {
  using namespace quanc8_detail;
  if (a == b) return 0.0;

  int levmax = kLevMax;
  int nofin = kNoFin;

  double result = 0.0;
  double errest = 0.0;
  double flag = 0.0;
  int nofun = 0;
  double cor11 = 0.0;  // sum of the error estimates with their sign
  double area = 0.0;   // running estimate of the whole integral, for the relative test
  double qprev = 0.0;  // the parent's estimate of the current interval
  int lev = 0;
  std::int64_t nim = 1;  // binary path to the current interval; odd = right child

  // Work storage, left uninitialised: every entry is written before it is
  // read (the points and values of the current interval, the right halves
  // saved on the way down), and clearing some 4 kB on every call would cost
  // more than a short integral's own arithmetic.
  double x[17];
  double fv[17];
  double qright[kLevMax + 2];
  double xsave[kLevMax + 1][8];
  double fsave[kLevMax + 1][8];

  x[0] = a;
  fv[0] = f(a);
  const double stone = (b - a) / 16.0;
  x[8] = (a + b) / 2.0;
  x[4] = (x[0] + x[8]) / 2.0;
  x[12] = (x[8] + b) / 2.0;
  x[2] = (x[0] + x[4]) / 2.0;
  x[6] = (x[4] + x[8]) / 2.0;
  x[10] = (x[8] + x[12]) / 2.0;
  x[14] = (x[12] + b) / 2.0;
  x[16] = b;
  for (int j = 2; j <= 16; j += 2) fv[j] = f(x[j]);
  nofun = 9;

  for (;;) {
    // Central step: the odd points of the current interval.
    for (int j = 1; j <= 15; j += 2) {
      x[j] = (x[j - 1] + x[j + 1]) / 2.0;
      fv[j] = f(x[j]);
    }
    nofun += 8;

    const double step = (x[16] - x[0]) / 16.0;
    const double qleft = (kW0 * (fv[0] + fv[8]) + kW1 * (fv[1] + fv[7]) + kW2 * (fv[2] + fv[6]) +
                          kW3 * (fv[3] + fv[5]) + kW4 * fv[4]) *
                         step;
    qright[lev + 1] = (kW0 * (fv[8] + fv[16]) + kW1 * (fv[9] + fv[15]) + kW2 * (fv[10] + fv[14]) +
                       kW3 * (fv[11] + fv[13]) + kW4 * fv[12]) *
                      step;
    const double qnow = qleft + qright[lev + 1];
    const double qdiff = qnow - qprev;
    area += qdiff;
    const double esterr = std::fabs(qdiff) / 1023.0;
    const double floor_or_rel = relerr * std::fabs(area);
    const double tolerr = (abserr > floor_or_rel ? abserr : floor_or_rel) * (step / stone);

    bool accept;
    if (lev < kLevMin) {
      accept = false;
    } else if (lev >= levmax) {
      flag += 1.0;
      accept = true;
    } else if (nofun > nofin) {
      // The budget runs low: finish the rest coarsely and record how much of
      // the interval was still left to do.
      nofin = 2 * nofin;
      levmax = kLevOut;
      flag += (b - x[0]) / (b - a);
      accept = true;
    } else {
      accept = esterr <= tolerr;
    }

    if (!accept) {
      nim = 2 * nim;
      ++lev;
      for (int i = 0; i < 8; ++i) {
        fsave[lev][i] = fv[i + 9];
        xsave[lev][i] = x[i + 9];
      }
      qprev = qleft;
      // The left half's points become the even points of the new interval.
      for (int i = 8; i >= 1; --i) {
        fv[2 * i] = fv[i];
        x[2 * i] = x[i];
      }
      continue;
    }

    result += qnow;
    errest += esterr;
    cor11 += qdiff / 1023.0;

    // Climb while we are a right child, then step to the right sibling.
    while (nim % 2 != 0) {
      nim /= 2;
      --lev;
    }
    nim += 1;
    if (lev <= 0) break;

    qprev = qright[lev];
    x[0] = x[16];
    fv[0] = fv[16];
    for (int i = 1; i <= 8; ++i) {
      fv[2 * i] = fsave[lev][i - 1];
      x[2 * i] = xsave[lev][i - 1];
    }
  }

  result += cor11;
  // Make the error estimate visible against the result: at least one unit in
  // its last place. An overflowed result has no last place, so the widening
  // stops there (it would otherwise double forever).
  if (errest != 0.0 && std::isfinite(result)) {
    while (std::fabs(result) + errest == std::fabs(result)) errest *= 2.0;
  }

  if (info != nullptr) {
    info->errest = errest;
    info->nofun = nofun;
    info->flag = flag;
  }
  return result;
}

#endif  // KERNELS_QUADRATURE_IMPL_H_
