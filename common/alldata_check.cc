// The values of an all-data file checked against their physical ranges, and
// the whole file read as the programs take it.

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/alldata.h"
#include "common/console.h"
#include "common/drive.h"
#include "common/messages.h"
#include "common/number_text.h"
#include "common/temperature_limit.h"
#include "common/text.h"

namespace {

struct HeaderRange {
  const char* name;
  double AllDataHeader::*field;
  double lo, hi;
  bool lo_open, hi_open;
};

// The ranges the solver accepts for the sample parameters it copies into the
// header (the same numbers as its input check). The scale factors Held, Hela,
// Helid, Helia and the freezing temperature Tim are written with four
// decimals, so a legal value below 5e-5 comes back as 0: 0 is taken for them.
const HeaderRange kHeaderRanges[] = {
    {"xc", &AllDataHeader::xc, 0, 1, false, false},
    {"Epcv", &AllDataHeader::Epcv, 0, 100, true, false},
    {"P", &AllDataHeader::P, 0, 1e-6, true, false},
    {"M", &AllDataHeader::M, -50, 50, false, false},
    {"LMN", &AllDataHeader::LMN, -50, 50, false, false},
    {"L'", &AllDataHeader::Lprime, -50, 50, false, false},
    {"dv20", &AllDataHeader::dv20, -50, 50, false, false},
    {"A'", &AllDataHeader::Aprime, -10, 10, false, false},
    {"Del", &AllDataHeader::Del, 0, 5, true, false},
    {"ao", &AllDataHeader::ao, 1e-8, 1e-7, false, false},
    {"Tim", &AllDataHeader::Tim, 0, 5000, false, false},
    {"mhh", &AllDataHeader::mhh, 0, 10, true, false},
    {"e", &AllDataHeader::e, 0, 10, true, false},
    {"re", &AllDataHeader::re, 0, 1, false, false},
    {"erd", &AllDataHeader::erd, 0, 1, true, false},
    {"rel1", &AllDataHeader::rel1, 0, 0.1, true, false},
    {"reld", &AllDataHeader::reld, 0, 0.1, true, false},
    {"rele", &AllDataHeader::rele, 0, 0.1, true, false},
    {"rels", &AllDataHeader::rels, 0, 1, true, false},
    {"etah", &AllDataHeader::etah, -1e5, 1e5, false, false},
    {"pri", &AllDataHeader::pri, 0, 1, true, true},
    {"Rdebstart", &AllDataHeader::Rdebstart, 1e-9, 1e-2, false, false},
    {"Held", &AllDataHeader::Held, 0, 100, false, false},
    {"Hela", &AllDataHeader::Hela, 0, 100, false, false},
    {"Helid", &AllDataHeader::Helid, 0, 100, false, false},
    {"Helia", &AllDataHeader::Helia, 0, 100, false, false},
    {"Ds", &AllDataHeader::Ds, 0, 1e21, false, false},
    {"Dd", &AllDataHeader::Dd, 0, 1e21, false, false},
    {"As", &AllDataHeader::As, 0, 1e21, false, false},
    {"Ad", &AllDataHeader::Ad, 0, 1e21, false, false},
    {"Dp1", &AllDataHeader::Dp1, 0, 1e21, false, false},
    {"Ap1", &AllDataHeader::Ap1, 0, 1e21, false, false},
    {"eDp10", &AllDataHeader::eDp10, -10, 0, false, false},
    {"eAp10", &AllDataHeader::eAp10, -10, 10, false, false},
    {"gDo10", &AllDataHeader::gDo10, 0, 100, false, false},
    {"ggDs", &AllDataHeader::ggDs, 0, 100, false, false},
    {"gDs", &AllDataHeader::gDs, 0, 100, false, false},
    {"gDd10", &AllDataHeader::gDd10, 0, 100, false, false},
    {"gDd20", &AllDataHeader::gDd20, 0, 100, false, false},
    {"ggD11", &AllDataHeader::ggD11, 0, 100, false, false},
    {"gD11", &AllDataHeader::gD11, 0, 100, false, false},
    {"ggD21", &AllDataHeader::ggD21, 0, 100, false, false},
    {"gD21", &AllDataHeader::gD21, 0, 100, false, false},
    {"gAo10", &AllDataHeader::gAo10, 0, 100, false, false},
    {"ggAs", &AllDataHeader::ggAs, 0, 100, false, false},
    {"gAs", &AllDataHeader::gAs, 0, 100, false, false},
    {"gAd10", &AllDataHeader::gAd10, 0, 100, false, false},
    {"gAd20", &AllDataHeader::gAd20, 0, 100, false, false},
    {"ggA11", &AllDataHeader::ggA11, 0, 100, false, false},
    {"gA11", &AllDataHeader::gA11, 0, 100, false, false},
    {"ggA01", &AllDataHeader::ggA01, 0, 100, false, false},
    {"gA01", &AllDataHeader::gA01, 0, 100, false, false},
    {"gDp1", &AllDataHeader::gDp1, 0, 100, false, false},
    {"gAp1", &AllDataHeader::gAp1, 0, 100, false, false},
    {"ab2Ds", &AllDataHeader::ab2Ds, 0, 100, true, false},
    {"ab2As", &AllDataHeader::ab2As, 0, 100, true, false},
    {"ab2D1", &AllDataHeader::ab2D1, 0, 100, true, false},
    {"ab2A1", &AllDataHeader::ab2A1, 0, 100, true, false},
    {"abeD2", &AllDataHeader::abeD2, 0, 100, true, false},
    {"abeD1", &AllDataHeader::abeD1, 0, 100, true, false},
    {"abeA2", &AllDataHeader::abeA2, 0, 100, true, false},
    {"abeA1", &AllDataHeader::abeA1, 0, 100, true, false},
    {"sDs1", &AllDataHeader::sDs1, 0, 1, false, false},
    {"sDp1", &AllDataHeader::sDp1, 0, 1, false, false},
    {"sDd1", &AllDataHeader::sDd1, 0, 1, false, false},
    {"sDd2", &AllDataHeader::sDd2, 0, 1, false, false},
    {"sec", &AllDataHeader::sec, 0, 1, false, false},
    {"sAs1", &AllDataHeader::sAs1, 0, 1, false, false},
    {"sAp1", &AllDataHeader::sAp1, 0, 1, false, false},
    {"sAd1", &AllDataHeader::sAd1, 0, 1, false, false},
    {"sAd2", &AllDataHeader::sAd2, 0, 1, false, false},
    {"shv", &AllDataHeader::shv, 0, 1, false, false},
    {"gDEF_gk_limit", &AllDataHeader::gDEF_gk_limit, 0, 1e10, false, false},
    {"gDEF_zw_limit", &AllDataHeader::gDEF_zw_limit, 0, 1e10, false, false},
    // Derived by the solver: the static permittivity at 300 K and the
    // impurity-band parameter of the conduction band.
    {"epso300K", &AllDataHeader::epso300K, 0, 1e3, true, false},
    {"gPARAM_cb_ib", &AllDataHeader::gPARAM_cb_ib, -1e300, 1e300, false, false},
};

bool in_range(double v, double lo, double hi, bool lo_open, bool hi_open) {
  if (!std::isfinite(v)) return false;
  const bool above = lo_open ? v > lo : v >= lo;
  const bool below = hi_open ? v < hi : v <= hi;
  return above && below;
}

void set_reason(std::string* why, const std::string& text) {
  if (why) *why = text;
}

// Block values that are positive for every sample: the energy of the
// temperature, the unit of every kinetic integral.
const struct {
  const char* name;
  double AllDataBlock::*field;
} kPositiveBlockValues[] = {
    {"kt", &AllDataBlock::kt},
};

// The solver holds at most this many temperatures, each inside the accepted
// range (common/temperature_limit.h).
constexpr int kMaxTemperatures = 200;

AllDataRead open_failure(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
    return AllDataRead::missing;
  return AllDataRead::unreadable;
}

}  // namespace

bool alldata_header_in_range(const AllDataHeader& h, std::string* why) {
  for (const HeaderRange& r : kHeaderRanges) {
    const double v = h.*r.field;
    if (in_range(v, r.lo, r.hi, r.lo_open, r.hi_open)) continue;
    if (!std::isfinite(v)) {
      set_reason(why, str_printf("header value %s = %g is not a finite number", r.name, v));
    } else if (r.lo == -1e300) {
      set_reason(why, str_printf("header value %s = %s is out of range", r.name,
                                 exact_number_text(v).c_str()));
    } else {
      set_reason(why, str_printf("header value %s = %s lies outside %s%s, %s%s", r.name,
                                 exact_number_text(v).c_str(), r.lo_open ? "(" : "[",
                                 exact_number_text(r.lo).c_str(), exact_number_text(r.hi).c_str(),
                                 r.hi_open ? ")" : "]"));
    }
    return false;
  }
  if (h.nt < 1 || h.nt > kMaxTemperatures) {
    set_reason(why, str_printf("the number of temperatures nt = %d lies outside 1..%d", h.nt,
                               kMaxTemperatures));
    return false;
  }
  if (h.ib_spin != 0 && h.ib_spin != 1) {
    set_reason(why, str_printf("header value ib_spin = %d is neither 0 nor 1", h.ib_spin));
    return false;
  }
  return true;
}

bool alldata_block_in_range(const AllDataBlock& b, double previous_T, std::string* why) {
  const int i = alldata_block_nonfinite(b, 0, kAllDataBlockValues);
  if (i >= 0) {
    set_reason(why, str_printf("value %d of %d (%s) is not a finite number: %g", i + 1,
                               kAllDataBlockValues, alldata_block_value_name(i),
                               alldata_block_value(b, i)));
    return false;
  }
  if (!temperature_accepted(b.T)) {
    set_reason(why, temperature_refusal(b.T));
    return false;
  }
  if (previous_T > 0.0 && !(b.T < previous_T)) {
    set_reason(why, str_printf("the temperature T = %g K is not below the one before, %g K", b.T,
                               previous_T));
    return false;
  }
  for (const auto& p : kPositiveBlockValues) {
    if (b.*p.field > 0.0) continue;
    set_reason(why, str_printf("%s = %g at T = %g K is not above 0", p.name, b.*p.field, b.T));
    return false;
  }
  return true;
}

AllDataRead read_alldata_stream(FILE* in, AllDataFile& file, std::string* why) {
  file.blocks.clear();
  if (!read_alldata_header(in, file.h, why)) return AllDataRead::bad_header;
  if (!alldata_header_in_range(file.h, why)) return AllDataRead::bad_header;
  double previous_T = 0.0;
  while (static_cast<int>(file.blocks.size()) < file.h.nt) {
    AllDataBlock b;
    const BlockRead got = read_alldata_block_checked(in, b, why);
    if (got == BlockRead::end) break;
    if (got == BlockRead::bad) return AllDataRead::bad_block;
    if (!alldata_block_in_range(b, previous_T, why)) return AllDataRead::bad_block;
    previous_T = b.T;
    file.blocks.push_back(b);
  }
  if (file.blocks.empty()) {
    set_reason(why, "the file holds no complete temperature block");
    return AllDataRead::no_block;
  }
  return AllDataRead::ok;
}

AllDataRead read_alldata_file(const std::string& path, AllDataFile& file, std::string* why) {
  // A FIFO or a device under the name would hold the program at open or
  // never end: only a regular file is read.
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return open_failure(path);
  if (!S_ISREG(st.st_mode)) return AllDataRead::unreadable;
  FILE* in = fopen(path.c_str(), "rb");
  if (!in) return open_failure(path);
  const AllDataRead r = read_alldata_stream(in, file, why);
  const bool read_error = ferror(in) != 0;
  fclose(in);
  if (read_error) return AllDataRead::unreadable;
  return r;
}

int report_alldata_failure(AllDataRead r, const std::string& path, char drive,
                           const AllDataFile& file, const std::string& why) {
  const char letter[2] = {drive, '\0'};
  switch (r) {
    case AllDataRead::ok:
      return 0;
    case AllDataRead::missing:
      con_printf(kFileMissingFormat, path.c_str(), letter);
      con_printf(kDriveLocationFormat, letter, drive_location(drive).c_str());
      break;
    case AllDataRead::unreadable:
      con_printf(kInputUnreadableFormat, path.c_str());
      break;
    case AllDataRead::bad_header:
      con_printf(why.rfind("the header ends", 0) == 0 ? kBadHeaderFormat : kHeaderDamagedFormat,
                 path.c_str(), why.c_str());
      break;
    case AllDataRead::bad_block:
      con_printf(kBlockDamagedFormat, path.c_str(), static_cast<int>(file.blocks.size()) + 1,
                 why.c_str());
      break;
    case AllDataRead::no_block:
      con_printf(kNoCompleteBlockFormat, path.c_str());
      break;
  }
  return 1;
}
