#ifndef KERNELS_CUBE_ROOT_H_
#define KERNELS_CUBE_ROOT_H_

// Real cube root by range reduction to [1, 2) and a rational approximation.
double cube_root(double x);

#endif  // KERNELS_CUBE_ROOT_H_
