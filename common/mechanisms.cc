#include "common/mechanisms.h"

MechanismFlags mechanism_flags(const std::string& tab) {
  MechanismFlags f;
  f.totl = tab == "TOTL";
  f.neut = tab == "NEUT";
  f.chac = tab == "CHAC";
  f.piez = tab == "PIEZ";
  f.acou = tab == "ACOU";
  f.diso = tab == "DISO";
  f.fluc = tab == "FLUC";
  f.npol = tab == "NPOL";
  f.polr = tab == "POLR";
  return f;
}
