#ifndef KINETICS_POLAR_H_
#define KINETICS_POLAR_H_

#include "kinetics/records.h"

// Polar-optical (Froehlich) scattering of conduction electrons by the two LO
// modes of the alloy (CdTe-like and HgTe-like), as a rate at the reduced
// energy x = E/kT.
//
// The golden rule with the Froehlich element |M_q|^2 ~ (1/eps_inf - 1/eps_s)
// hbar w / q^2, statically screened as q^4/(q^2 + q_s^2)^2, and the overlap
// G of the initial and final Bloch states gives for one mode, absorption (+)
// or emission (-) of a phonon of energy theta (in kT) to the final energy
// x' = x +- theta,
//
//   W = alpha w {N, N + 1} sqrt(theta/gamma(x)) f(x') J(r, delta),
//   J = (1/2) Int_{(r-1)^2}^{(r+1)^2} u G(u)/(u + delta)^2 du,
//
// with alpha w the Froehlich coupling of the mode, gamma(x) = x (1 + beta x)
// the Kane dispersion (k^2 in units of the band-edge mass times kT),
// f = d gamma/dx = 1 + 2 beta x' the density-of-states factor of the final
// state, r = k'/k = sqrt(gamma(x')/gamma(x)), u = q^2/k^2 and delta = q_s^2/k^2
// (Fawcett, Boardman and Swain, J. Phys. Chem. Solids 31, 1963 (1970);
// Jacoboni and Reggiani, Rev. Mod. Phys. 55, 645 (1983)). For a parabolic
// s-like band (beta = 0, G = 1) J is ln(q+/q-) unscreened: the textbook
// total rate. In the Kane band the electron's p-like share
// c^2 = x/(bet1 + 2x) enters through
//
//   G = (a a' + c c' cos)^2 + (kane_c/4) c^2 c'^2 sin^2,  a^2 = 1 - c^2,
//
// the overlap the charged-center factor uses as well
// (kinetics/xsection/xsection.cc), with cos the angle between k and k':
// cos = (1 + r^2 - u)/(2r).
//
// Screening. The LO field oscillates at w_LO. Heavy holes (their plasma
// frequency is a sixth of that of the electrons) and the centers cannot
// follow it, so only the conduction electrons screen the interaction: q_s
// is their own Debye (Thomas-Fermi when degenerate) wave number,
// q_s^2 = e^2 (dn/d eta)/(eps kT), times the setting scrpol. Their plasma
// frequency is itself near w_LO in the samples that matter (x = 0.2 at
// 300 K: 2.4e13/s against 2.6e13 and 3.2e13/s), so the static screening is
// an upper bound; scrpol = 0 leaves the interaction unscreened.

// J of the formula above for G(u) = g0 + g1 u + g2 u^2, r = k'/k >= 0 and the
// screening term delta >= 0.
double polar_overlap_log(double r, double delta, double g0, double g1, double g2);

// The polar rate of a conduction electron at reduced energy x (> 0), with
// y = x - eta1 for the occupation factors and d the screening parameter of
// the polar interaction (delta = 4/d, d = gamma(x) bscr_pol): both modes, absorption and emission, Kane
// kinematics and overlap, and the damping of a soft mode (k.thpol).
double tau_pol_kane(double x, double y, double d, const KinConstants& k);

// The response of the conduction electrons to a change of their Fermi level,
// dn/d(eta) in cm-3 (eta = E_F/kT), for the Kane band of the block without
// the smearing of its edge: the
// density itself for a non-degenerate gas, the density of states at the Fermi
// level times kT for a degenerate one.
double electron_dn_deta(const AllDataBlock& b);

// The damping of a mode whose phonon energy theta (in kT) lies below thpol:
// sqrt(theta/thpol), a fitted form continuous at theta = thpol; 1 for
// thpol = 0 or theta >= thpol.
double polar_damping(double theta, double thpol);

#endif  // KINETICS_POLAR_H_
