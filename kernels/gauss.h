#ifndef KERNELS_GAUSS_H_
#define KERNELS_GAUSS_H_

// 10-point Gauss-Legendre rule on [a, b] (exactly 10 values of f).
template <class F>
double gauss10(double a, double b, F&& f);

// gauss10 on 32 equal subintervals of [a, b] (exactly 320 values of f).
template <class F>
double RGS10(double a, double b, F&& f);

#include "kernels/gauss_impl.h"

#endif  // KERNELS_GAUSS_H_
