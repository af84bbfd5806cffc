#include "common/scatter_constants.h"

#include "common/words.h"

const ConstantProfile* find_constant_profile(const std::string& name) {
  const std::string wanted = upper_ascii(name);
  for (const ConstantProfile& p : kConstantProfiles) {
    if (upper_ascii(p.name) == wanted) return &p;
  }
  return nullptr;
}

std::string constant_profile_names() {
  std::string names;
  for (const ConstantProfile& p : kConstantProfiles) {
    if (!names.empty()) names += ", ";
    names += p.name;
  }
  return names;
}
