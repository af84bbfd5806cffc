#ifndef PYTHON_BIND_BIND_H_
#define PYTHON_BIND_BIND_H_

// The module mct._core: the suite's library as Python sees it. Every routine
// here calls the library and converts records; none computes anything of its
// own. A stop of the library comes back as a value (code and text) for the
// Python layer to raise as its exception.

#include <pybind11/pybind11.h>

void bind_records(pybind11::module_& m);  // sample and settings records
void bind_solve(pybind11::module_& m);    // the in-memory road and its tables
void bind_fit(pybind11::module_& m);      // the fit programs in this process

#endif  // PYTHON_BIND_BIND_H_
