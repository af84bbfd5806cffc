#ifndef TAUCALC_OUTPUT_H_
#define TAUCALC_OUTPUT_H_

#include "common/alldata.h"
#include "common/text.h"
#include "taucalc/rates.h"

// The results file of the relaxation-time program: a head (title of the
// band, sample echo, settings, mechanism line, column names) and one row per
// temperature.

void write_taucalc_head(OutFile& out, const TauSettings& s, const AllDataHeader& h,
                        const TauSample& smp);

// Each row writer returns the number of its values that are not finite.
int write_cband_row(OutFile& out, const CBandRow& r);
int write_dsband_row(OutFile& out, const DsBandRow& r);
int write_heavy_row(OutFile& out, const HeavyRow& r);
int write_light_row(OutFile& out, const LightRow& r);

#endif  // TAUCALC_OUTPUT_H_
