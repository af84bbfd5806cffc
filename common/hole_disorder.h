#ifndef COMMON_HOLE_DISORDER_H_
#define COMMON_HOLE_DISORDER_H_

// The alloy-disorder potential of the valence band (setting `dedish`), eV.
// A hole feels the alloy through the difference of the HgTe and CdTe valence
// bands, of the order of their offset (0.35-0.55 eV), far below the
// conduction-band potential `dedis` (1.6 eV); Hoeschl et al., J. Cryst.
// Growth 101, 822 (1990), found about 0.3 eV for heavy holes. The settings
// records of kostamu, taucalc and xsecfit take it from here; relspesial.txt
// does not hold it, so a run read from that file takes this value.
constexpr double kDefaultDedish = 0.3;

#endif  // COMMON_HOLE_DISORDER_H_
