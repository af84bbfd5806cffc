#include "prep/job_file.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/drive.h"
#include "common/temperature_limit.h"
#include "common/text.h"
#include "common/words.h"
#include "prep/answers.h"
#include "prep/keyboard_dialogs.h"
#include "prep/output_name.h"
#include "zonfer/inputfiles.h"

namespace {

constexpr char kHeaderLine[] = "-***__Do_Not_Correct_Comments_in_This_File_!__***-\n";

// The file is Windows-1251, one byte a letter, and its columns are counted in
// those bytes; printf pads the UTF-8 text by its bytes, so a Cyrillic word is
// padded to its width in characters beforehand.
std::string padded(const std::string& text, int width) {
  const int n = character_count(text);
  return n < width ? text + std::string(static_cast<size_t>(width - n), ' ') : text;
}

void write_temperature_lines(OutFile& out, const TempArray& t) {
  for (int i = 0; i < t.nt; ++i) {
    out_printf(out, "%-.4lf ", t.T[i]);
    if ((i + 1) % 6 == 0 && i + 1 != t.nt) out_printf(out, "\n");
  }
  out_printf(out, "\n");
}

// The blank-separated words of the file, read in order. Every failure names the
// group being read, so a user editing the file by hand sees where it went wrong.
struct JobWords {
  std::vector<std::string> words;
  size_t next = 0;
  std::string* why = nullptr;

  bool fail(const std::string& what) {
    if (why != nullptr) *why = what;
    return false;
  }
  bool word(std::string& out, const char* group) {
    if (next >= words.size()) return fail(std::string("the file ends before ") + group);
    out = words[next++];
    return true;
  }
  bool skip(const char* group) {
    std::string ignored;
    return word(ignored, group);
  }
  bool number(double& out, const char* group) {
    std::string w;
    if (!word(w, group)) return false;
    errno = 0;
    char* end = nullptr;
    const double x = strtod(w.c_str(), &end);
    if (end == w.c_str() || *end != '\0' || !std::isfinite(x))
      return fail("'" + quoted_token(w) + "' is not a number in " + group);
    out = x;
    return true;
  }
  bool integer(int& out, const char* group) {
    std::string w;
    if (!word(w, group)) return false;
    errno = 0;
    char* end = nullptr;
    const long v = strtol(w.c_str(), &end, 10);
    if (end == w.c_str() || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX)
      return fail("'" + quoted_token(w) + "' is not a whole number in " + group);
    out = static_cast<int>(v);
    return true;
  }
  // One line of the file: its values, then its comment word.
  bool line(std::initializer_list<double*> values, const char* group) {
    for (double* v : values) {
      if (!number(*v, group)) return false;
    }
    return skip(group);
  }
};

// The optional last line: the Mott switch of the shallow impurity bands, 1
// (merged into the free bands above the Mott density) when the line is absent.
bool read_mott_merge(JobWords& in, SampleParams& p) {
  p.mott_merge = 1;
  if (in.next >= in.words.size()) return true;
  if (!in.integer(p.mott_merge, "mott_merge") || !in.skip("mott_merge")) return false;
  if (p.mott_merge != 0 && p.mott_merge != 1) return in.fail("mott_merge is neither 0 nor 1");
  return true;
}

// Everything up to and including the line of etah and pri.
bool read_head(JobWords& in, QuorinRecord& r) {
  SampleParams& p = r.p;
  KaneInputs& k = r.kane;
  std::string w;

  if (!in.skip("the first line") || !in.word(w, "tab") || !in.skip("tab")) return false;
  // Any word the solver can hold (4 characters) is taken: a word that is no table
  // key gives a results file with the npme header and no rows, as the user asked.
  if (character_count(w) > 4) return in.fail("tab '" + quoted_token(w) + "' is longer than 4 characters");
  p.tab = w;

  if (!in.word(w, "output_filename") || !in.skip("output_filename")) return false;
  std::string name;
  if (!bare_output_name(w, name, drive_dir(r.drive)))
    return in.fail("output_filename '" + quoted_token(w) +
                   "' is not a plain file name of at most 15 characters, or it names a file "
                   "another program of the suite reads or writes");
  p.output_filename = name;

  if (!in.word(w, "sample_definition") || !in.skip("sample_definition")) return false;
  if (character_count(w) > kMaxSample) return in.fail("sample_definition is longer than 30 characters");
  p.Sample = w;

  int nt = 0;
  if (!in.integer(nt, "nt_and_temperature_array") || !in.skip("nt_and_temperature_array"))
    return false;
  if (nt < 1 || nt > kMaxTemperatures)
    return in.fail("the number of temperatures is not 1 ... 200");
  r.temps = TempArray{};
  for (int i = 0; i < nt; ++i) {
    if (!in.number(r.temps.T[i], "the temperature array")) return false;
  }
  r.temps.nt = nt;
  // The solver takes only an array inside the accepted temperatures, falling
  // strictly: a job file with another one would only prepare a failing run.
  int bad = 0;
  const TemperatureCheck tc = check_temperatures(r.temps, &bad);
  if (tc == TemperatureCheck::out_of_range)
    return in.fail(str_printf("temperature %d of %d: %s", bad + 1, nt,
                              temperature_refusal(r.temps.T[bad]).c_str()));
  if (tc != TemperatureCheck::ok)
    return in.fail(str_printf("temperature %d of %d (%s K) is not below the one before", bad + 1,
                              nt, exact_number_text(r.temps.T[bad]).c_str()));

  return in.line({&p.Helid, &p.Helia, &p.Held, &p.Hela}, "helid,helia,held,hela") &&
         in.line({&p.ab2Ds, &p.ab2As, &p.ab2D1, &p.ab2A1}, "ab2ds,ab2as,ab2d1,ab2a1") &&
         in.line({&p.abeD2, &p.abeD1, &p.abeA2, &p.abeA1}, "abed2,abed1,abea2,abea1") &&
         in.line({&p.eDp10, &p.eAp10, &p.Dp1, &p.Ap1}, "Edp10,Eap10,Dp1,Ap1") &&
         in.line({&p.gDp1, &p.gAp1}, "gdp1,gap1") && in.line({&p.xc}, "xc") &&
         in.line({&p.Ds, &p.As, &p.Dd, &p.Ad}, "Ds,As,Dd,Ad") &&
         in.line({&p.e, &p.re, &p.erd}, "e,re,erd") &&
         in.line({&p.rel1, &p.rele, &p.reld}, "rel1,rele,reld") && in.line({&p.rels}, "rels") &&
         in.line({&p.Pkane}, "Pkane") &&
         in.line({&k.ya1, &k.ya2, &k.yaya1, &k.yaya2}, "ya1,ya2,yaya1,yaya2") &&
         in.line({&k.cya1, &k.cya2, &k.cyl1, &k.cyl2}, "cya1,cya2,cyl1,cyl2") &&
         in.line({&p.gDo10, &p.gDd10, &p.gDd20}, "ggdo10,ggdd10,ggdd20") &&
         in.line({&p.gAo10, &p.gAd10, &p.gAd20}, "ggao10,ggad10,ggad20") &&
         in.line({&p.ggDs, &p.gDs}, "ggds,gds") &&
         in.line({&p.ggD21, &p.gD21, &p.ggD11, &p.gD11}, "ggd21,gd21,ggd11,gd11") &&
         in.line({&p.ggAs, &p.gAs}, "ggas,gas") &&
         in.line({&p.ggA01, &p.gA01, &p.ggA11, &p.gA11}, "gga01,ga01,gga11,ga11") &&
         in.line({&p.rdeb, &p.Tim}, "rdeb,Tim") && in.line({&p.etah, &p.pri}, "etah,pri");
}

bool read_tail(JobWords& in, QuorinRecord& r) {
  SampleParams& p = r.p;
  return in.line({&p.sDs1, &p.sDp1, &p.sAs1, &p.sAp1}, "sds1,sdp1,sas1,sap1") &&
         in.line({&p.sDd1, &p.sDd2, &p.sAd1, &p.sAd2}, "sdd1,sdd2,sad1,sad2") &&
         in.line({&p.sec, &p.shv}, "sec,shv") && in.integer(p.ib_spin, "ib_spin") &&
         in.skip("ib_spin") && in.line({&p.gDEF_gk_limit}, "gDEF_gk_limit") &&
         in.line({&p.gDEF_zw_limit}, "gDEF_zw_limit") &&
         in.line({&p.gPARAM_cb_ib}, "gPARAM_cb_ib") && read_mott_merge(in, p);
}

}  // namespace

bool write_job_file(const std::string& path, const QuorinRecord& r) {
  const SampleParams& p = r.p;
  const KaneInputs& k = r.kane;
  // Written whole through a temporary file: the older job file stays until
  // the new one is complete.
  OutFile out;
  if (!out_open_replace(out, path)) return false;
  out_printf(out, "%s", kHeaderLine);
  out_printf(out, "%-4s                 ---tab\n", p.tab.c_str());
  out_printf(out, "%-14s    ---output_filename\n", padded(p.output_filename, 14).c_str());
  out_printf(out, "%-31s    ---sample_definition\n", padded(p.Sample, 31).c_str());
  out_printf(out, "%-d        ---nt_and_temperature_array---\n", r.temps.nt);
  write_temperature_lines(out, r.temps);
  out_printf(out, "%-4.2lf %-4.2lf %-4.2lf %-4.2lf             ---helid,helia,held,hela\n",
             p.Helid, p.Helia, p.Held, p.Hela);
  out_printf(out, "%-4.3lf %-4.3lf %-4.3lf %-4.3lf         ---ab2ds,ab2as,ab2d1,ab2a1\n",
             p.ab2Ds, p.ab2As, p.ab2D1, p.ab2A1);
  out_printf(out, "%-6.4lf %-6.4lf %-6.4lf %-6.4lf     ---abed2,abed1,abea2,abea1\n", p.abeD2,
             p.abeD1, p.abeA2, p.abeA1);
  out_printf(out, "%-.3le %-.3le %-.4le %-.4le         ---Edp10,Eap10,Dp1,Ap1\n", p.eDp10,
             p.eAp10, p.Dp1, p.Ap1);
  out_printf(out, "%-4.2lf %-4.2lf                   ---gdp1,gap1\n", p.gDp1, p.gAp1);
  out_printf(out, "%-lf                    ---xc\n", p.xc);
  out_printf(out, "%-.4le %-.4le %-.4le %-.4le         ---Ds,As,Dd,Ad\n", p.Ds, p.As, p.Dd, p.Ad);
  out_printf(out, "%-.3le %-.3le %-.3le              ---e,re,erd\n", p.e, p.re, p.erd);
  out_printf(out, "%-.3le %-.3le %-.3le              ---rel1,rele,reld\n", p.rel1, p.rele, p.reld);
  out_printf(out, "%-.3le                             ---rels\n", p.rels);
  out_printf(out, "%-.3le                           ---Pkane\n", p.Pkane);
  out_printf(out, "%-.5lf %-.5lf %-.5lf %-.5lf        ---ya1,ya2,yaya1,yaya2\n", k.ya1, k.ya2,
             k.yaya1, k.yaya2);
  out_printf(out, "%-.5lf %-.5lf %-.5lf %-.5lf        ---cya1,cya2,cyl1,cyl2\n", k.cya1, k.cya2,
             k.cyl1, k.cyl2);
  out_printf(out, "%-.2lf %-.2lf %-.2lf               ---ggdo10,ggdd10,ggdd20\n", p.gDo10,
             p.gDd10, p.gDd20);
  out_printf(out, "%-.2lf %-.2lf %-.2lf               ---ggao10,ggad10,ggad20\n", p.gAo10,
             p.gAd10, p.gAd20);
  out_printf(out, "%-.2lf %-.2lf                   ---ggds,gds\n", p.ggDs, p.gDs);
  out_printf(out, "%-.2lf %-.2lf %-.2lf %-.2lf         ---ggd21,gd21,ggd11,gd11\n", p.ggD21,
             p.gD21, p.ggD11, p.gD11);
  out_printf(out, "%-.2lf %-.2lf                   ---ggas,gas\n", p.ggAs, p.gAs);
  out_printf(out, "%-.2lf %-.2lf %-.2lf %-.2lf         ---gga01,ga01,gga11,ga11\n", p.ggA01,
             p.gA01, p.ggA11, p.gA11);
  out_printf(out, "%-le %-6.1lf         ---rdeb,Tim\n", p.rdeb, p.Tim);
  out_printf(out, "%-.4lf %-5.3lf                   ---etah,pri\n", p.etah, p.pri);
  out_printf(out, "%-6.4lf %-6.4lf %-6.4lf %-6.4lf     ---sds1,sdp1,sas1,sap1\n", p.sDs1, p.sDp1,
             p.sAs1, p.sAp1);
  out_printf(out, "%-6.4lf %-6.4lf %-6.4lf %-6.4lf     ---sdd1,sdd2,sad1,sad2\n", p.sDd1, p.sDd2,
             p.sAd1, p.sAd2);
  out_printf(out, "%-6.4lf %-6.4lf                   ---sec,shv\n", p.sec, p.shv);
  out_printf(out, "%d                   ---ib_spin__для_Ds1_и_Dp1_зон\n", p.ib_spin);
  out_printf(out, "%-le         ---gDEF_gk_limit\n", p.gDEF_gk_limit);
  out_printf(out, "%-le         ---gDEF_zw_limit\n", p.gDEF_zw_limit);
  out_printf(out, "%-le         ---gPARAM_cb_ib\n", p.gPARAM_cb_ib);
  // Only a sample that keeps its shallow bands separate needs the line.
  if (p.mott_merge != 1) out_printf(out, "%d                   ---mott_merge\n", p.mott_merge);
  return out_commit(out);
}

JobReadStatus parse_job_file(const std::string& bytes, QuorinRecord& r, std::string* why) {
  JobWords in;
  in.words = split_words(cp1251_to_utf8(bytes));
  in.why = why;
  if (!read_head(in, r)) return JobReadStatus::read_error;
  if (!(r.p.pri > 0.0 && r.p.pri < 1.0)) return JobReadStatus::bad_pri;
  if (!read_tail(in, r)) return JobReadStatus::read_error;
  return JobReadStatus::ok;
}
