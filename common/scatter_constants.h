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
  double tetdc, tetdm;  // Debye temperatures of the CdTe-like and HgTe-like LO phonons, K
  // Weights of neutral-center scattering of electrons and of holes, [0, 1]
  // (kostamu's rates; taucalc has no such factor).
  double coefNeutral, coefNeutralH;
};

// The constants of the earlier model, with which every run before the fit to
// measured samples was made.
inline constexpr ScatterConstants kOriginalConstants = {
    4.0,   3.0,    // dpct, dpmt
    3.5,   3.5,    // dpcth, dpmth
    1.6,           // dedis
    21.0,  19.0,   // d0ct, d0mt
    25.0,  22.0,   // d0cth, d0mth
    244.6, 198.5,  // tetdc, tetdm
    1.0,   1.0,    // coefNeutral, coefNeutralH
};

// The constants fitted to measured samples: the default profile. Values keep
// at most two decimals (the precision relspesial.txt stores), so that a run
// repeated from that file uses the same constants.
inline constexpr ScatterConstants kCalibratedConstants = {
    4.0,   3.0,    // dpct, dpmt
    3.5,   3.5,    // dpcth, dpmth
    1.6,           // dedis
    21.0,  19.0,   // d0ct, d0mt
    25.0,  22.0,   // d0cth, d0mth
    244.6, 198.5,  // tetdc, tetdm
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
    {"tetdc", &ScatterConstants::tetdc},
    {"tetdm", &ScatterConstants::tetdm},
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
