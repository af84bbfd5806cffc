#ifndef KINETICS_CONSTANTS_H_
#define KINETICS_CONSTANTS_H_

#include "common/alldata.h"
#include "kinetics/records.h"

// Material constants of the scattering rates. Every rate is a product of a
// few of them and a dimensionless function of the carrier energy; the
// numeric factors carry the physical constants in the units of the formulas
// (K, eV, cm^-3, cm, free-electron masses).

// exp(q), capped: an argument above 590 gives exp(590.001), large but finite,
// so that phonon occupations at low temperature stay tiny instead of zero
// over zero.
double exp_capped(double q);

// Values derived once from the header of the all-data file: the static
// permittivity at 300 K, the high-frequency permittivity and the LO-phonon
// angular frequencies of CdTe and HgTe.
void set_sample_values(const KinSettings& s, KinSample& sample);

// The per-run group: deformation potentials of the alloy, the mean LO Debye
// temperature and frequency, the nonpolar optical constant of holes.
void set_run_constants(const KinRun& run, KinConstants& k);

// The per-temperature group, from the block just read: permittivities,
// densities of states, elastic and piezoelectric constants, phonon
// occupations, screening, field and Born coefficients (the band group of
// k.born), the neutral and charged scatterer densities.
void set_temperature_constants(const KinRun& run, const AllDataBlock& b, KinConstants& k);

#endif  // KINETICS_CONSTANTS_H_
