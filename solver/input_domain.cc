#include "solver/input_domain.h"

#include <cmath>

#include "common/number_text.h"
#include "common/text.h"

namespace {

using S = SampleParams;

// Tolerances are proper fractions; start values and band parameters are kept
// within a generous margin of every alloy of the family; concentrations stop
// at 1e21 cm-3, a few per cent of the lattice sites (6.6e22 atoms per cm3 in
// the zinc-blende cell of a = 6.46e-8 cm), far beyond any doping that keeps
// the crystal a semiconductor.
const DomainBound kBounds[] = {
    {"erdstart", &S::erdstart, 0, 1, true, "start value of the screening tolerance"},
    {"erd", &S::erd, 0, 1, true, "relative tolerance of the screening length"},
    {"rdeb", &S::rdeb, 1e-9, 1e-2, false, "start value of the screening length, cm"},
    {"Rdebstart", &S::Rdebstart, 1e-9, 1e-2, false, "start value of the screening length, cm"},
    {"e", &S::e, 0, 10, true, "tolerance of the reduced Fermi level"},
    {"re", &S::re, 0, 1, false, "relative tolerance of the charge balance"},
    {"rel1", &S::rel1, 0, 0.1, true, "relative tolerance of the integrals"},
    {"reld", &S::reld, 0, 0.1, true, "relative tolerance of the integrals"},
    {"etah", &S::etah, -1e5, 1e5, false, "start value of the reduced Fermi level"},
    {"rels", &S::rels, 0, 1, true, "tolerance of the double-charged impurity bands"},
    {"rele", &S::rele, 0, 0.1, true, "relative tolerance of the integrals"},
    {"xc", &S::xc, 0, 1, false, "composition x of Cd_x Hg_1-x Te"},
    {"Epcv", &S::Epcv, 0, 100, true, "Kane energy, eV"},
    {"Pkane", &S::Pkane, 0, 1e-6, true, "Kane matrix element, eV cm"},
    {"M", &S::M, -50, 50, false, "band parameter M"},
    {"LMN", &S::LMN, -50, 50, false, "band parameter L-M-N"},
    {"L'", &S::Lprime, -50, 50, false, "band parameter L'"},
    {"Del", &S::Del, 0, 5, true, "spin-orbit splitting, eV"},
    {"ao", &S::ao, 1e-8, 1e-7, false, "lattice constant, cm"},
    {"Tim", &S::Tim, 0, 5000, true, "freezing temperature of the charged centers, K"},
    {"dv20", &S::dv20, -50, 50, false, "band parameter dv20"},
    {"Held", &S::Held, 0, 100, true, "scale factor of the Dd2 level"},
    {"Hela", &S::Hela, 0, 100, true, "scale factor of the Ad2 level"},
    {"Helid", &S::Helid, 0, 100, true, "scale factor of the Dd1 level"},
    {"Helia", &S::Helia, 0, 100, true, "scale factor of the Ad1 level"},
    {"A'", &S::Aprime, -10, 10, false, "band parameter A'"},
    {"gDo10", &S::gDo10, 0, 100, false, "degeneracy factor"},
    {"ggDs", &S::ggDs, 0, 100, false, "degeneracy factor"},
    {"gDs", &S::gDs, 0, 100, false, "degeneracy factor"},
    {"gDd10", &S::gDd10, 0, 100, false, "degeneracy factor"},
    {"gDd20", &S::gDd20, 0, 100, false, "degeneracy factor"},
    {"ggD11", &S::ggD11, 0, 100, false, "degeneracy factor"},
    {"gD11", &S::gD11, 0, 100, false, "degeneracy factor"},
    {"ggD21", &S::ggD21, 0, 100, false, "degeneracy factor"},
    {"gD21", &S::gD21, 0, 100, false, "degeneracy factor"},
    {"gAo10", &S::gAo10, 0, 100, false, "degeneracy factor"},
    {"ggAs", &S::ggAs, 0, 100, false, "degeneracy factor"},
    {"gAs", &S::gAs, 0, 100, false, "degeneracy factor"},
    {"gAd10", &S::gAd10, 0, 100, false, "degeneracy factor"},
    {"gAd20", &S::gAd20, 0, 100, false, "degeneracy factor"},
    {"ggA11", &S::ggA11, 0, 100, false, "degeneracy factor"},
    {"gA11", &S::gA11, 0, 100, false, "degeneracy factor"},
    {"ggA01", &S::ggA01, 0, 100, false, "degeneracy factor"},
    {"gA01", &S::gA01, 0, 100, false, "degeneracy factor"},
    {"gDp1", &S::gDp1, 0, 100, false, "degeneracy factor"},
    {"gAp1", &S::gAp1, 0, 100, false, "degeneracy factor"},
    {"ab2Ds", &S::ab2Ds, 0, 100, true, "radius scale factor"},
    {"ab2As", &S::ab2As, 0, 100, true, "radius scale factor"},
    {"ab2D1", &S::ab2D1, 0, 100, true, "radius scale factor"},
    {"ab2A1", &S::ab2A1, 0, 100, true, "radius scale factor"},
    {"abeD2", &S::abeD2, 0, 100, true, "radius scale factor"},
    {"abeD1", &S::abeD1, 0, 100, true, "radius scale factor"},
    {"abeA2", &S::abeA2, 0, 100, true, "radius scale factor"},
    {"abeA1", &S::abeA1, 0, 100, true, "radius scale factor"},
    {"mhh", &S::mhh, 0, 10, true, "heavy-hole mass ratio"},
    {"Ds", &S::Ds, 0, 1e21, false, "concentration, cm-3"},
    {"Dd", &S::Dd, 0, 1e21, false, "concentration, cm-3"},
    {"As", &S::As, 0, 1e21, false, "concentration, cm-3"},
    {"Ad", &S::Ad, 0, 1e21, false, "concentration, cm-3"},
    {"Dp1", &S::Dp1, 0, 1e21, false, "concentration, cm-3"},
    {"Ap1", &S::Ap1, 0, 1e21, false, "concentration, cm-3"},
    {"eDp10", &S::eDp10, -10, 0, false, "level of the additional donors, eV"},
    {"eAp10", &S::eAp10, -10, 10, false, "level of the additional acceptors, eV"},
    {"sDs1", &S::sDs1, 0, 1, false, "impurity-band fraction"},
    {"sDp1", &S::sDp1, 0, 1, false, "impurity-band fraction"},
    {"sDd1", &S::sDd1, 0, 1, false, "impurity-band fraction"},
    {"sDd2", &S::sDd2, 0, 1, false, "impurity-band fraction"},
    {"sec", &S::sec, 0, 1, false, "percolation parameter of the conduction band"},
    {"sAs1", &S::sAs1, 0, 1, false, "impurity-band fraction"},
    {"sAp1", &S::sAp1, 0, 1, false, "impurity-band fraction"},
    {"sAd1", &S::sAd1, 0, 1, false, "impurity-band fraction"},
    {"sAd2", &S::sAd2, 0, 1, false, "impurity-band fraction"},
    {"shv", &S::shv, 0, 1, false, "percolation parameter of the valence band"},
    {"gDEF_gk_limit", &S::gDEF_gk_limit, 0, 1e10, false, "smearing threshold"},
    {"gDEF_zw_limit", &S::gDEF_zw_limit, 0, 1e10, false, "impurity-band width threshold"},
};

}  // namespace

const DomainBound* domain_bounds(int* count) {
  *count = static_cast<int>(sizeof kBounds / sizeof kBounds[0]);
  return kBounds;
}

const DomainBound* domain_bound_of(double SampleParams::*field) {
  for (const DomainBound& b : kBounds)
    if (b.field == field) return &b;
  return nullptr;
}

bool value_in_domain(const DomainBound& b, double v, std::string* why) {
  const bool above_lo = b.lo_open ? v > b.lo : v >= b.lo;
  if (above_lo && v <= b.hi) return true;
  if (why)
    *why = str_printf("%s = %s lies outside %s%s, %s] (%s)", b.name, exact_number_text(v).c_str(),
                      b.lo_open ? "(" : "[", exact_number_text(b.lo).c_str(),
                      exact_number_text(b.hi).c_str(), b.meaning);
  return false;
}

bool check_sample_domain(const SampleParams& p, std::string* why) {
  for (const DomainBound& b : kBounds)
    if (!value_in_domain(b, p.*(b.field), why)) return false;
  // Spin degeneracy of the single-charged impurity bands: counted or not.
  if (p.ib_spin != 0 && p.ib_spin != 1) {
    if (why) *why = str_printf("ib_spin = %d is neither 0 nor 1", p.ib_spin);
    return false;
  }
  return true;
}
