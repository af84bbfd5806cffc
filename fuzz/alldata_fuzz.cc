// The all-data file <name>_ALL.txt as the table printer and the kinetic
// programs read it: the header, then complete blocks until the file ends or a
// block is damaged; every complete block goes through the table writer.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/alldata.h"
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
  AllDataHeader h;
  std::string why;
  if (read_alldata_header(in, h, &why)) {
    if (h.nt < 0 || h.nt > 200) std::abort();
    static const char* const kKeys[] = {"npme", "ldio", "neut", "ddbl", "adbl",
                                        "dbml", "abml", "edon", "eacc", "ibdo",
                                        "ibac", "ibdd", "ibad", "rbdo", "rbac"};
    const TableKey key = table_key(kKeys[size % 15]);
    write_results_header(sink, h, "npme", TableWriter::tabprint);
    write_table_header(sink, key, TableWriter::tabprint);
    for (int i = 0; i < h.nt; ++i) {
      AllDataBlock b;
      const BlockRead r = read_alldata_block_checked(in, b, &why);
      if (r == BlockRead::bad && why.empty()) std::abort();
      if (r != BlockRead::ok) break;
      write_table_row(sink, key, h, b, TableWriter::tabprint);
      alldata_block_nonfinite(b, 0, kAllDataBlockValues);
    }
  } else if (why.empty()) {
    std::abort();
  }
  std::fclose(in);
  return 0;
}
