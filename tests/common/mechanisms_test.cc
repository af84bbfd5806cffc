#include "common/mechanisms.h"

#include <gtest/gtest.h>

TEST(MechanismFlags, EachKeywordSetsOnlyItsOwnFlag) {
  const char* kWords[] = {"TOTL", "NEUT", "CHAC", "PIEZ", "ACOU", "DISO", "FLUC", "NPOL", "POLR"};
  for (int i = 0; i < 9; ++i) {
    const MechanismFlags m = mechanism_flags(kWords[i]);
    const bool flags[9] = {m.totl, m.neut, m.chac, m.piez, m.acou, m.diso, m.fluc, m.npol, m.polr};
    for (int j = 0; j < 9; ++j) EXPECT_EQ(flags[j], i == j) << kWords[i] << " flag " << j;
  }
  const MechanismFlags none = mechanism_flags("totl");  // the dialog upper-cases first
  EXPECT_FALSE(none.totl || none.neut || none.chac || none.piez || none.acou || none.diso ||
               none.fluc || none.npol || none.polr);
}
