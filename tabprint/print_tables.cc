#include "tabprint/print_tables.h"

#include <cstdio>
#include <string>

#include "common/alldata.h"
#include "common/console.h"
#include "common/text.h"
#include "solver/results.h"
#include "tabprint/messages.h"

int print_tables(const TabprintSettings& s) {
  const char letter[2] = {s.drive, '\0'};
  FILE* in = fopen(s.in_path.c_str(), "rb");
  if (!in) {
    con_printf(kInputUnreadableFormat, s.in_path.c_str());
    return 1;
  }
  AllDataHeader h;
  std::string why;
  if (!read_alldata_header(in, h, &why)) {
    con_printf(kBadHeaderFormat, s.in_path.c_str(), why.c_str());
    fclose(in);
    return 1;
  }
  // The echo shows the static permittivity of the composition at 300 K, as
  // the solver's own results file does.
  h.epso300K = 20.0 - 9.4 * h.xc;
  const TableKey key = table_key(s.tabprnt);

  // The table goes to a temporary file that replaces an older results file
  // only when it is complete: a damaged input leaves the older file whole.
  OutFile out;
  if (!out_open_replace(out, s.out_path)) {
    con_printf(kCannotCreateFormat, s.out_path.c_str(), letter);
    fclose(in);
    return 1;
  }
  write_results_header(out, h, s.tabprnt, TableWriter::tabprint);
  write_table_header(out, key, TableWriter::tabprint);
  out_flush(out);

  int done = 0;
  while (done < h.nt) {
    AllDataBlock b;
    const BlockRead r = read_alldata_block_checked(in, b, &why);
    if (r == BlockRead::bad) {
      con_printf(kBadBlockFormat, s.in_path.c_str(), done + 1, h.nt, why.c_str());
      fclose(in);
      out_discard(out);
      return 1;
    }
    if (r == BlockRead::end) break;
    // A value that is no finite number (an older run may have written one)
    // would pass into the table as if it were a result.
    const int i = alldata_block_nonfinite(b, 0, kAllDataBlockValues);
    if (i >= 0) {
      const std::string what = str_printf("value %d of %d (%s) is not a finite number: %g", i + 1,
                                          kAllDataBlockValues, alldata_block_value_name(i),
                                          alldata_block_value(b, i));
      con_printf(kBadBlockFormat, s.in_path.c_str(), done + 1, h.nt, what.c_str());
      fclose(in);
      out_discard(out);
      return 1;
    }
    write_table_row(out, key, h, b, TableWriter::tabprint);
    con_printf(kTemperatureLineFormat, b.T, b.kt, b.pdorelx, b.pdp1relx, b.naorelx, b.nap1relx);
    ++done;
  }
  // A solver run that stopped early leaves fewer blocks than its header
  // announces; the complete ones are still good results.
  if (done < h.nt) con_printf(kShortFileFormat, done, h.nt);

  fclose(in);
  if (!out_commit(out)) {
    con_printf(kNotWrittenFormat, s.out_path.c_str(), letter);
    return 1;
  }
  return 0;
}
