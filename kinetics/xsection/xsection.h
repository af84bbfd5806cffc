#ifndef KINETICS_XSECTION_XSECTION_H_
#define KINETICS_XSECTION_XSECTION_H_

#include <string>

// Transport factors of scattering by a screened charged center.
//
// A carrier scattered by a donor or acceptor (single or double charged) sees a
// screened Coulomb potential. Its contribution to the momentum relaxation rate
// is one dimensionless factor per center kind: A1Attract for a center that
// attracts the carrier, A1Repuls for one that repels it. In the Born
// approximation both are the same, A1Born. Beyond Born, the partial-wave
// (phase-shift) analysis of attractive and repulsive screened potentials was
// fitted by power laws in k12 at twelve dimensionless screening radii R1;
// between those nodes the factors are interpolated linearly in R1, and at
// large k12 every fit joins the Born value.
//
//   k12   reduced squared wave vector of the carrier
//   R1    dimensionless screening radius (screening radius over Bohr radius)
//   Z     charge number of the center (1 or 2); a double-charged center is
//         passed as Z = 2 with R1*Z and k12/Z^2 (k12 is multiplied by Z^2
//         again inside a1_born)

// Coefficients of the Born bracket. The kinetic programs fill the band group
// once per temperature and the impurity-band group once per impurity band;
// the library only reads them.
struct born_coef {
  // Band group (band flag 0): carriers of a non-parabolic Kane band, reduced
  // energies in units of kT.
  double kq = 0.0;      // turns k12*Z^2 into 4*alfa*(kinetic energy)
  double alfa2 = 0.0;   // 2*alfa
  double alfa = 0.0;    // reduced non-parabolicity
  double bscr = 0.0;    // screening parameter per unit of the dispersion function
  double bet1 = 0.0;    // band gap in units of kT
  double kane_c = 0.0;  // band-shape constant of the Kane model
  double afac = 0.0;    // prefactor
  // Impurity-band group (band flag not 0): a parabolic band.
  double kq_ib = 0.0;    // turns k12*Z^2 into the dimensionless wave-vector measure
  double bscr_ib = 0.0;  // screening coefficient
  double afac_ib = 0.0;  // prefactor
  int ib_corr = 0;       // above 0: the correction term of the acceptor-like bands
};

// Mode of charged-center scattering: phbo "BORN" (Born factors only) or any
// other word, "B+PH" (the partial-wave fits), and the crossover k12B0_ below
// which the factors of a weakly screened center (R1 >= 5) are the Born value.
struct xsec_mode {
  bool born = false;      // phbo is exactly "BORN"
  double k12B0_ = 0.0001;
};

// The mode for a phbo word as the programs keep it (already upper-cased).
xsec_mode make_xsec_mode(const std::string& phbo, double k12B0_);

struct a1_pair {
  double repuls = 0.0;   // A1Repuls
  double attract = 0.0;  // A1Attract
};

// A1Born for band flag 0 (Kane band group) or not 0 (impurity-band group).
// *Fcc, when given, receives the dimensionless bracket the value is made of.
double a1_born(const born_coef& c, int band_flag, double k12, double Z, double* Fcc = nullptr);

// Number of tabulated nodes and their R1 values, ascending (0.833 ... 5.0).
constexpr int kA1Nodes = 12;
extern const double kA1NodeR1[kA1Nodes];

// The two factors of node j (index into kA1NodeR1) at k12.
a1_pair a1_node(const born_coef& c, int j, int band_flag, double Z, double k12);

// The entry the relaxation times call: the factors at any R1.
a1_pair a1_charged(const born_coef& c, const xsec_mode& m, int band_flag, double R1, double k12,
                   double Z);

#endif  // KINETICS_XSECTION_XSECTION_H_
