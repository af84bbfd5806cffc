#ifndef COMMON_MECHANISMS_H_
#define COMMON_MECHANISMS_H_

#include <string>

// Which scattering mechanism the keyword `tab` selects; exactly one flag is
// set for a valid keyword. A rate is summed when its own flag or `totl` is set.
struct MechanismFlags {
  bool totl = false, neut = false, chac = false, piez = false, acou = false, diso = false,
       fluc = false, npol = false, polr = false;
};

// The flags of an upper-cased keyword; all false for a word that is no keyword.
MechanismFlags mechanism_flags(const std::string& tab);

#endif  // COMMON_MECHANISMS_H_
