#include "xsecfit/search.h"

#include "common/console.h"
#include "common/dialog.h"
#include "common/messages.h"
#include "common/scatter_dialog.h"
#include "xsecfit/messages.h"

int find_temperature(const AllDataFile& data, double T_sel, bool quiet) {
  for (size_t i = 0; i < data.blocks.size(); ++i) {
    const AllDataBlock& r = data.blocks[i];
    if (!quiet || r.T == T_sel) {
      con_printf(kXsecRecordLine1Format, r.T, r.Eg, r.meo, r.mlohb);
      con_printf(kXsecRecordLine2Format, r.pdo, r.pdorelx, r.pdp1, r.pdp1relx);
    }
    if (r.T == T_sel) return static_cast<int>(i);
  }
  return -1;
}

AllDataBlock choose_temperature(FILE* in, const AllDataFile& data) {
  const int nt = data.h.nt;
  const int blocks = static_cast<int>(data.blocks.size());
  for (;;) {
    // A temperature the model never computes is refused as such, not looked for.
    const double T_sel = ask_setting(in, kXsecTemperaturePrompt, "T");
    const int i = find_temperature(data, T_sel);
    if (i >= 0) return data.blocks[static_cast<size_t>(i)];
    if (blocks < nt) con_printf(kShortFileFormat, blocks, nt);
    con_printf(kXsecNotFoundFormat, T_sel);
  }
}
