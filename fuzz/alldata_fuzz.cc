// The all-data file <name>_ALL.txt as the table printer and the kinetic
// programs read it: the header and the complete blocks by their lines, every
// value checked against its range; every block of a file that passes goes
// through the table writer.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/alldata.h"
#include "common/temperature_limit.h"
#include "common/text.h"
#include "solver/results.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;  // fmemopen wants a buffer
  FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!in) return 0;
  static OutFile sink = [] {
    OutFile o;
    out_open(o, "/dev/null");
    return o;
  }();
  AllDataFile file;
  std::string why;
  const AllDataRead r = read_alldata_stream(in, file, &why);
  std::fclose(in);
  if (r != AllDataRead::ok) {
    // Every refusal says why.
    if (why.empty()) std::abort();
    return 0;
  }
  // What passes keeps the promises of the reader.
  const AllDataHeader& h = file.h;
  if (h.nt < 1 || h.nt > 200 || file.blocks.empty() ||
      file.blocks.size() > static_cast<size_t>(h.nt))
    std::abort();
  if (!std::isfinite(h.xc) || !std::isfinite(h.Ds) || !(h.P > 0.0)) std::abort();
  for (char c : h.Sample)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
  double previous_T = 1001.0;
  for (const AllDataBlock& b : file.blocks) {
    if (alldata_block_nonfinite(b, 0, kAllDataBlockValues) >= 0) std::abort();
    if (!(temperature_accepted(b.T) && b.T < previous_T && b.kt > 0.0)) std::abort();
    previous_T = b.T;
  }
  static const char* const kKeys[] = {"npme", "ldio", "neut", "ddbl", "adbl",
                                      "dbml", "abml", "edon", "eacc", "ibdo",
                                      "ibac", "ibdd", "ibad", "rbdo", "rbac"};
  const TableKey key = table_key(kKeys[size % 15]);
  write_results_header(sink, h, "npme", TableWriter::tabprint);
  write_table_header(sink, key, TableWriter::tabprint);
  for (const AllDataBlock& b : file.blocks) write_table_row(sink, key, h, b, TableWriter::tabprint);
  return 0;
}
