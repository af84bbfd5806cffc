#include "kinetics/finite_check.h"

#include <cmath>

namespace {

struct Field {
  const char* name;
  double KinResults::*value;
};

// Every value of the results row, the mobility table and the summary file.
const Field kFields[] = {
    {"cec", &KinResults::cec},       {"ceDs", &KinResults::ceDs},
    {"ceDp", &KinResults::ceDp},     {"ceD2", &KinResults::ceD2},
    {"ceD1", &KinResults::ceD1},     {"chAs", &KinResults::chAs},
    {"chAp", &KinResults::chAp},     {"chA2", &KinResults::chA2},
    {"chA1", &KinResults::chA1},     {"chh", &KinResults::chh},
    {"chl", &KinResults::chl},       {"mhn1", &KinResults::mhn1},
    {"mhds1", &KinResults::mhds1},   {"mhas1", &KinResults::mhas1},
    {"mhdp1", &KinResults::mhdp1},   {"mhap1", &KinResults::mhap1},
    {"mhd21", &KinResults::mhd21},   {"mhd11", &KinResults::mhd11},
    {"mha21", &KinResults::mha21},   {"mha11", &KinResults::mha11},
    {"mhh1", &KinResults::mhh1},     {"mhl1", &KinResults::mhl1},
    {"mhn2", &KinResults::mhn2},     {"mhds2", &KinResults::mhds2},
    {"mhas2", &KinResults::mhas2},   {"mhdp2", &KinResults::mhdp2},
    {"mhap2", &KinResults::mhap2},   {"mhd22", &KinResults::mhd22},
    {"mhd12", &KinResults::mhd12},   {"mha22", &KinResults::mha22},
    {"mha12", &KinResults::mha12},   {"mhh2", &KinResults::mhh2},
    {"mhl2", &KinResults::mhl2},     {"mud_c", &KinResults::mud_c},
    {"mud_hh", &KinResults::mud_hh}, {"mud_lh", &KinResults::mud_lh},
    {"condh", &KinResults::condh},   {"sigm0", &KinResults::sigm0},
    {"sigmB", &KinResults::sigmB},   {"cecB", &KinResults::cecB},
    {"cedsB", &KinResults::cedsB},   {"chasB", &KinResults::chasB},
    {"cedpB", &KinResults::cedpB},   {"chapB", &KinResults::chapB},
    {"mob_Hall", &KinResults::mob_Hall}, {"R_H", &KinResults::R_H},
    {"RHsig0", &KinResults::RHsig0}, {"nhall", &KinResults::nhall},
    {"ntot_mobl", &KinResults::ntot_mobl}, {"mdrift", &KinResults::mdrift},
    {"ro0", &KinResults::ro0},
};

}  // namespace

const char* first_non_finite(const KinResults& r, double* value) {
  for (const Field& f : kFields) {
    if (!std::isfinite(r.*f.value)) {
      if (value) *value = r.*f.value;
      return f.name;
    }
  }
  return nullptr;
}
