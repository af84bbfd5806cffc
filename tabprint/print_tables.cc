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
  // The whole file is read and checked first: a damaged input leaves an
  // older results file whole and writes nothing.
  AllDataFile data;
  std::string why;
  const AllDataRead read = read_alldata_file(s.in_path, data, &why);
  if (read == AllDataRead::bad_block) {
    con_printf(kBadBlockFormat, s.in_path.c_str(), static_cast<int>(data.blocks.size()) + 1,
               data.h.nt, why.c_str());
    return 1;
  }
  if (read != AllDataRead::ok) return report_alldata_failure(read, s.in_path, s.drive, data, why);
  AllDataHeader h = data.h;
  // The echo shows the static permittivity of the composition at 300 K, as
  // the solver's own results file does.
  h.epso300K = 20.0 - 9.4 * h.xc;
  const TableKey key = table_key(s.tabprnt);

  // The table goes to a temporary file that replaces an older results file
  // only when it is complete: a damaged input leaves the older file whole.
  OutFile out;
  if (!out_open_replace(out, s.out_path)) {
    con_printf(kCannotCreateFormat, s.out_path.c_str(), letter);
    return 1;
  }
  write_results_header(out, h, s.tabprnt, TableWriter::tabprint);
  write_table_header(out, key, TableWriter::tabprint);
  out_flush(out);

  for (const AllDataBlock& b : data.blocks) {
    write_table_row(out, key, h, b, TableWriter::tabprint);
    con_printf(kTemperatureLineFormat, b.T, b.kt, b.pdorelx, b.pdp1relx, b.naorelx, b.nap1relx);
  }
  // A solver run that stopped early leaves fewer blocks than its header
  // announces; the complete ones are still good results.
  const int done = static_cast<int>(data.blocks.size());
  if (done < h.nt) con_printf(kShortFileFormat, done, h.nt);

  if (!out_commit(out)) {
    con_printf(kNotWrittenFormat, s.out_path.c_str(), letter);
    return 1;
  }
  return 0;
}
