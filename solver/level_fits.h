#ifndef SOLVER_LEVEL_FITS_H_
#define SOLVER_LEVEL_FITS_H_

// Fitted levels of a Coulomb center whose potential is screened with the
// radius rdeb. Every fit takes lambda = a/rdeb, the ratio of the unscreened
// Bohr radius a of the level to the screening radius, and turns it into an
// energy (eV) and a radius (cm). Energies carry the sign of the kind: donor
// levels lie below the conduction edge (negative), acceptor levels above the
// valence edge (positive); 0 means the level has merged with its band.
//
// Bound flags: 10 bound, 0 merged. A fit only ever clears or raises the flag
// where the physics of its range says so; elsewhere the caller's value stays.
namespace levfit {

constexpr int kBound = 10;
constexpr int kMerged = 0;

// Ground level of a screened hydrogen-like center. E0s is the signed
// unscreened level (s*E0, or a given deep level). The caller sets the flag to
// kBound first; S1 clears it where the level has merged (lambda >= 2.15994).
void S1(double lambda, double E0s, double a, double& E1, double& r1, int& flag);

// Excited (2s-like) level of a screened hydrogen-like center with sign s
// (-1 donor, +1 acceptor), energy scale E0 > 0, radius a and radius factor k.
// Below lambda = 2.5e-4 the flag is left as it was: a level that merged at
// strong screening is only counted again once the fitted range is re-entered.
void S2(double lambda, double s, double E0, double a, double k, double& E2, double& r2,
        int& flag);

// Ground level of a screened two-electron (helium-like) center. The caller
// sets the flag to kBound first; H clears it where the level is not bound.
void H(double lambda, double s, double E0, double a, double& E, double& r, int& flag);

// Variational parameter q of the excited level as a function of lambda.
double excited_q(double lambda);

// True where the excited level has merged with its band: lambda >= 0.31027,
// or the sliver just below it where q has already reached 1/2.
bool excited_unbound(double lambda);

// ln(2(q - 1/2)(q - 1)/(2q sqrt(5/4 - q^2) + 1)): the excited radius is
// -k*a*excited_log(q)/(5.236068*q), which tends to k*a as q -> 0.
double excited_log(double q);

// Energy factor of the excited level at weak screening, o = lambda + 1:
// 1/4 - (1 - (2 - (4 - 3/o)/o)/o^2)/2, equal to 1/4 at o = 1.
double excited_series(double o);

// Energy factor of the excited level at stronger screening (lambda >= 0.07).
double B(double q, double o);

// Variational energy of the two-electron ground level in units of E0 for the
// effective charge t, W(t) -> t^2/4 - 27t/16 as lambda -> 0.
double W(double t, double lambda);

}  // namespace levfit

#endif  // SOLVER_LEVEL_FITS_H_
