#ifndef KINETICS_IB_TAU_H_
#define KINETICS_IB_TAU_H_

#include "kinetics/records.h"

// Momentum relaxation time of a carrier in an impurity band.
//
// An impurity band of width w is treated as two parabolic halves of mass mb:
// the lower half has a positive, the upper half a negative effective mass, and
// the carrier energy that the scattering rates see is counted from the nearer
// band edge. The mechanisms are those of the free carriers (alloy disorder,
// charged and neutral centers, polar optical, acoustic and piezoelectric
// phonons) with the constants of a parabolic band of mass mb.

// Constants of one impurity band of mass mb at the current temperature (T in
// K, rdeb in cm, epso and epso2 of the kinetic constants).
struct IbConstants {
  double R1_ib = 0;    // screening radius over the Bohr radius of the band carrier
  double bscr_ib = 0;  // screening parameter per unit of reduced energy
  double afac_ib = 0;  // prefactor of the Born factor
  double kq_ib = 0;    // turns k12 into the wave-vector measure of the Born factor
  double rf_ib = 0;    // Bohr radius of the band carrier, cm
  double v_ib = 0;     // thermal velocity scale
  double k12_ib = 0;   // reduced energy -> k12
  double mB_ib = 0;    // (mobility scale * B)^2 of the band carrier
  double dis_ib = 0, pz_ib = 0, ac_ib = 0, cneu_ib = 0;  // disorder, piezo, acoustic, neutral
  double poc_ib = 0, pom_ib = 0;  // polar prefactors of the CdTe-like and HgTe-like modes
};

IbConstants make_ib_constants(double mb, const KinRun& run, const KinConstants& k);

// Fills the impurity-band group of the Born factor for one band.
void set_ib_born(born_coef& born, const IbConstants& c, int ib_corr);

// What the relaxation time of one band needs besides the constants.
struct IbTauBand {
  double zw2 = 0;   // half-width of the band in units of kT
  double yref = 0;  // Fermi level counted from the band bottom, etab - zb (phonon occupation)
  int ib_corr = 0;  // acceptor-like band: p-like envelope corrections
};

// tau_ib(x): x is the reduced energy counted from the band edge. k is the
// band's own copy of the kinetic constants (its scattering set and Born group).
double tau_ib(double x, const KinRun& run, const KinConstants& k, const IbConstants& c,
              const IbTauBand& band);

// Polar optical rate of a band carrier at x (from the band edge) with the
// screening term delta: the two LO modes of the free carriers with the band's
// prefactors; the phonon occupations see the energy x0 from the band bottom
// counted from the band's Fermi level.
double ib_polar(double x, double x0, double delta, const KinConstants& k, const IbConstants& c,
                const IbTauBand& band);

// The dimensionless screening factors of the rates, h = x*bscr_ib:
// acoustic D(h) (ib_corr selects the acceptor form), piezoelectric E(h), and
// the neutral-center factor phi'(a) of a level ratio a = z_level/x.
double ib_acoustic_factor(double h, int ib_corr);
double ib_piezo_factor(double h);
double ib_neutral_phi(double a);

#endif  // KINETICS_IB_TAU_H_
