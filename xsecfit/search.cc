#include "xsecfit/search.h"

#include <cstdlib>

#include "common/console.h"
#include "common/dialog.h"
#include "common/scatter_dialog.h"
#include "common/stop.h"
#include "xsecfit/messages.h"

bool find_temperature(FILE* f, const std::string& path, int nt, double T_sel, AllDataBlock& b,
                      int* blocks, bool quiet) {
  int read = 0;
  while (read < nt) {
    AllDataBlock r;
    std::string why;
    const BlockRead got = read_alldata_block_checked(f, r, &why);
    if (got == BlockRead::bad) {
      stop_printf(1, kBlockDamagedFormat, path.c_str(), read + 1, why.c_str());
    }
    if (got == BlockRead::end) break;
    ++read;
    if (!quiet || r.T == T_sel) {
      con_printf(kXsecRecordLine1Format, r.T, r.Eg, r.meo, r.mlohb);
      con_printf(kXsecRecordLine2Format, r.pdo, r.pdorelx, r.pdp1, r.pdp1relx);
    }
    if (r.T == T_sel) {
      b = r;
      *blocks = read;
      return true;
    }
  }
  *blocks = read;
  return false;
}

void choose_temperature(FILE* in, FILE* f, const std::string& path, int nt, long data_start,
                        AllDataBlock& b) {
  for (;;) {
    const double T_sel = ask_double(in, kXsecTemperaturePrompt);
    if (fseek(f, data_start, SEEK_SET) != 0) {
      stop_printf(1, kBlockDamagedFormat, path.c_str(), 1, "the file cannot be read again");
    }
    int blocks = 0;
    if (find_temperature(f, path, nt, T_sel, b, &blocks)) return;
    if (blocks < nt) con_printf(kShortFileFormat, blocks, nt);
    if (blocks == 0) {
      stop_run(1, kXsecNoBlocksText);
    }
    con_printf(kXsecNotFoundFormat, T_sel);
  }
}
