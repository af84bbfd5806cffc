#ifndef COMMON_SCATTER_CONSTANTS_H_
#define COMMON_SCATTER_CONSTANTS_H_

#include <string>

// The material constants of the scattering rates that the kinetic programs
// supply when nobody gives them: one record, and the named sets ("profiles")
// of values the suite has used. Every default of the suite comes from the
// default profile (the settings records, the dialogs' "no" answers and the
// values their prompts show, settings files written fresh); a profile chosen
// by name in a settings file repeats runs made with its values. Stored
// relspesial.txt files hold their own values and are read as they are.
//
// A new constant is a member here, a value in every profile record, a row of
// kScatterConstantKeys, its range (common/setting_ranges.cc) and a key of the
// settings readers and writers (the TOML files, relspesial.txt); the settings
// records inherit it (DefaultScatterConstants). The tests then ask for its
// default in docs/settings.md and check that every profile survives
// relspesial.txt.
//
// The published values these are compared with: data/reference/constants-literature.md.

struct ScatterConstants {
  // Acoustic deformation potentials, eV, at the CdTe and the HgTe end (mixed linearly in x):
  double dpct, dpmt;    // of the conduction band
  double dpcth, dpmth;  // of the valence band
  double dedis;         // alloy-disorder potential, eV: the rate goes as dedis^2 x(1-x)
  // Optical (non-polar) deformation potentials, eV, at the CdTe and the HgTe end:
  double d0ct, d0mt;    // of the conduction band (kept and shown; no rate takes them)
  double d0cth, d0mth;  // of the valence band
  // Alloy-disorder potential of the valence band, eV. A hole feels the alloy
  // through the difference of the HgTe and CdTe valence bands, of the order of
  // their offset (0.35-0.55 eV), far below the conduction-band dedis; Hoeschl
  // et al., J. Cryst. Growth 101, 822 (1990), found about 0.3 eV for heavy
  // holes. relspesial.txt has no place for it.
  double dedish;
  double tetdc, tetdm;  // Debye temperatures of the CdTe-like and HgTe-like LO phonons, K
  // Polar-optical rate of the conduction band: a mode whose phonon energy
  // theta = tetd/T (in kT) lies below thpol is damped by sqrt(theta/thpol), a
  // fitted form (0: no damping); scrpol is the factor on the conduction
  // electrons' static q_s^2 that screens it (0: unscreened, 1: statically
  // screened). kostamu's; relspesial.txt has no place for them.
  double thpol, scrpol;
  // Weights of neutral-center scattering of electrons and of holes, [0, 1]
  // (kostamu's rates; taucalc has no such factor).
  double coefNeutral, coefNeutralH;
};

// The constants of the model before the fit to measured samples, with which
// the earlier runs were made (dedish, thpol and scrpol at the values those
// settings came with).
inline constexpr ScatterConstants kOriginalConstants = {
    4.0,   3.0,    // dpct, dpmt
    3.5,   3.5,    // dpcth, dpmth
    1.6,           // dedis
    21.0,  19.0,   // d0ct, d0mt
    25.0,  22.0,   // d0cth, d0mth
    0.3,           // dedish
    244.6, 198.5,  // tetdc, tetdm
    2.2628, 1.0,   // thpol, scrpol
    1.0,   1.0,    // coefNeutral, coefNeutralH
};

// The constants fitted to measured samples: the default profile. The values
// relspesial.txt holds keep at most two decimals (the precision it stores
// them with), so that a run repeated from that file uses the same constants.
// Fitted jointly (calibration/, hallfit --samples) to eight published n-type
// samples at 77 and 4.2 K, the electron mobility relation of Rosbeck et al.
// (J. Appl. Phys. 53, 6430 (1982)) at x = 0.2-0.4 and 50-300 K, and the
// published heavy-hole range at 77 K; chi^2/dof 6.5 of 70 degrees of freedom:
//   dedis  2.75 +- 0.12 eV: inside the 0.2-4 eV over which authors' alloy
//          potentials of the conduction band spread, above the 1.3-1.9 eV that
//          the band offsets of HgTe and CdTe suggest (the data of x ~ 0.2 at
//          77-150 K ask for more scattering than the model has; README);
//   dedish 0.60 eV: the fit ran to the top of the valence-band offset range
//          (0.35-0.6 eV) that bounded it;
//   thpol  0.99 +- 0.49: the fitted damping of the polar rate now acts only
//          above about 200 K (at 300 K it still scales the HgTe-like mode by
//          0.82);
//   scrpol 0: the LO field oscillates far faster than the free carriers of
//          these densities can follow (their plasma frequency lies some five
//          times below omega_LO at 1e15 cm^-3), so it goes unscreened.
// The deformation potentials, LO temperatures and neutral-centre weights are
// not determined by these data and keep their values.
inline constexpr ScatterConstants kCalibratedConstants = {
    4.0,   3.0,    // dpct, dpmt
    3.5,   3.5,    // dpcth, dpmth
    2.75,          // dedis
    21.0,  19.0,   // d0ct, d0mt
    25.0,  22.0,   // d0cth, d0mth
    0.6,           // dedish
    244.6, 198.5,  // tetdc, tetdm
    0.99,  0.0,    // thpol, scrpol
    1.0,   1.0,    // coefNeutral, coefNeutralH
};

struct ConstantProfile {
  const char* name;
  const char* meaning;
  const ScatterConstants& constants;
};

inline constexpr ConstantProfile kConstantProfiles[] = {
    {"calibrated", "constants fitted to measured samples (the default)", kCalibratedConstants},
    {"original", "constants of the earlier model, before the fit to measured samples",
     kOriginalConstants},
};
inline constexpr const char kDefaultProfileName[] = "calibrated";
inline constexpr const ScatterConstants& kDefaultConstants = kCalibratedConstants;

// The profile of that name (either case), nullptr when there is none.
const ConstantProfile* find_constant_profile(const std::string& name);
// The names of the profiles, comma-separated, the default first ("calibrated, original").
std::string constant_profile_names();

// Every constant by its key in the settings files.
struct ScatterConstantKey {
  const char* key;
  double ScatterConstants::*field;
};
inline constexpr ScatterConstantKey kScatterConstantKeys[] = {
    {"dpct", &ScatterConstants::dpct},
    {"dpmt", &ScatterConstants::dpmt},
    {"dpcth", &ScatterConstants::dpcth},
    {"dpmth", &ScatterConstants::dpmth},
    {"dedis", &ScatterConstants::dedis},
    {"d0ct", &ScatterConstants::d0ct},
    {"d0mt", &ScatterConstants::d0mt},
    {"d0cth", &ScatterConstants::d0cth},
    {"d0mth", &ScatterConstants::d0mth},
    {"dedish", &ScatterConstants::dedish},
    {"tetdc", &ScatterConstants::tetdc},
    {"tetdm", &ScatterConstants::tetdm},
    {"thpol", &ScatterConstants::thpol},
    {"scrpol", &ScatterConstants::scrpol},
    {"coefNeutral", &ScatterConstants::coefNeutral},
    {"coefNeutralH", &ScatterConstants::coefNeutralH},
};
static_assert(sizeof(ScatterConstants) ==
                  sizeof(kScatterConstantKeys) / sizeof(kScatterConstantKeys[0]) * sizeof(double),
              "every scattering constant has its key");

// The base of every settings record that holds the constants: a record made
// without values starts from the default profile.
struct DefaultScatterConstants : ScatterConstants {
  constexpr DefaultScatterConstants() : ScatterConstants(kDefaultConstants) {}
};

#endif  // COMMON_SCATTER_CONSTANTS_H_
