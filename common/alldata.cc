#include "common/alldata.h"

#include "common/text.h"

#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/words.h"

namespace {

// ---------------------------------------------------------------------------
// Order of the values in the file, and their lines: the whole contract
// between the solver and the programs that read its results.

using BlockField = double AllDataBlock::*;

constexpr int kBandLineValues = 18;

// The band line, then lines A..I of the nine result lines.
constexpr BlockField kBlockFields[kAllDataBlockValues] = {
    // band line
    &AllDataBlock::T, &AllDataBlock::bet1, &AllDataBlock::Eg, &AllDataBlock::meo,
    &AllDataBlock::mlohb, &AllDataBlock::beta_c, &AllDataBlock::beta_lh, &AllDataBlock::EgDel,
    &AllDataBlock::kt, &AllDataBlock::epso300K, &AllDataBlock::rb0dp1, &AllDataBlock::rb0ap1,
    &AllDataBlock::rb0ao, &AllDataBlock::rb0d, &AllDataBlock::rb0a, &AllDataBlock::eAo,
    &AllDataBlock::eApu, &AllDataBlock::deD,
    // A
    &AllDataBlock::rdeb, &AllDataBlock::rDs1, &AllDataBlock::rDs2, &AllDataBlock::rAs1,
    &AllDataBlock::rAs2, &AllDataBlock::rDd11, &AllDataBlock::rDd21, &AllDataBlock::rAd11,
    &AllDataBlock::rAd21, &AllDataBlock::rDd12, &AllDataBlock::rDd2e, &AllDataBlock::rDd1e,
    &AllDataBlock::rAd12, &AllDataBlock::rAd2e, &AllDataBlock::rAd1e, &AllDataBlock::pdo,
    &AllDataBlock::dsn1, &AllDataBlock::ds1lp, &AllDataBlock::ds1mp, &AllDataBlock::ds1mn,
    // B
    &AllDataBlock::Dsln, &AllDataBlock::pdp1, &AllDataBlock::Dp1n, &AllDataBlock::Dplp,
    &AllDataBlock::Dpmp, &AllDataBlock::Dpmn, &AllDataBlock::Dpln, &AllDataBlock::nao,
    &AllDataBlock::Asn1, &AllDataBlock::Aslp, &AllDataBlock::Asmp, &AllDataBlock::Asmn,
    &AllDataBlock::Asln, &AllDataBlock::nap1, &AllDataBlock::Ap1n, &AllDataBlock::Aplp,
    &AllDataBlock::Apmp, &AllDataBlock::Apmn, &AllDataBlock::Apln, &AllDataBlock::pDd2_2,
    // C
    &AllDataBlock::nAd2_2, &AllDataBlock::phhmob, &AllDataBlock::phhloc, &AllDataBlock::pdd11,
    &AllDataBlock::pdd12, &AllDataBlock::nad11, &AllDataBlock::nad12, &AllDataBlock::Dsn2,
    &AllDataBlock::Ddn1, &AllDataBlock::Ddn2, &AllDataBlock::Asn2, &AllDataBlock::Adn1,
    &AllDataBlock::Adn2, &AllDataBlock::nmob, &AllDataBlock::nloc, &AllDataBlock::plhmob,
    // D
    &AllDataBlock::plhloc, &AllDataBlock::eta1, &AllDataBlock::met1, &AllDataBlock::npd_sum,
    &AllDataBlock::e1Ds, &AllDataBlock::e2Ds, &AllDataBlock::e1As, &AllDataBlock::e2As,
    &AllDataBlock::e1Dd1, &AllDataBlock::e2Dd1, &AllDataBlock::e1Ad1, &AllDataBlock::e2Ad1,
    &AllDataBlock::e1Dd2, &AllDataBlock::e2Dde,
    // E
    &AllDataBlock::e1Dde, &AllDataBlock::e1Ad2, &AllDataBlock::e2Ade, &AllDataBlock::e1Ade,
    &AllDataBlock::eDp1, &AllDataBlock::eAp1, &AllDataBlock::gamma, &AllDataBlock::gk,
    &AllDataBlock::gk6p34, &AllDataBlock::gk6, &AllDataBlock::ebDs1, &AllDataBlock::mbDs1,
    &AllDataBlock::wds1, &AllDataBlock::ebDs2, &AllDataBlock::mbDs2, &AllDataBlock::wDs2,
    // F
    &AllDataBlock::ebAs1, &AllDataBlock::mbAs1, &AllDataBlock::was1, &AllDataBlock::ebAs2,
    &AllDataBlock::mbAs2, &AllDataBlock::wAs2, &AllDataBlock::ebDp1, &AllDataBlock::mbDp1,
    &AllDataBlock::wdp1, &AllDataBlock::ebAp1, &AllDataBlock::mbAp1, &AllDataBlock::wap1,
    &AllDataBlock::zld, &AllDataBlock::ccld,
    // G
    &AllDataBlock::ccrld, &AllDataBlock::ldi, &AllDataBlock::ebDd11, &AllDataBlock::mbDd11,
    &AllDataBlock::wDd11, &AllDataBlock::ebDd2, &AllDataBlock::mbDd2, &AllDataBlock::wDd2,
    &AllDataBlock::ebAd11, &AllDataBlock::mbAd11, &AllDataBlock::wAd11, &AllDataBlock::ebAd2,
    &AllDataBlock::mbAd2, &AllDataBlock::wAd2, &AllDataBlock::d1lp, &AllDataBlock::d1mp,
    // H
    &AllDataBlock::d1mn, &AllDataBlock::d1ln, &AllDataBlock::d2lp, &AllDataBlock::d2mp,
    &AllDataBlock::d2mn, &AllDataBlock::d2ln, &AllDataBlock::a1lp, &AllDataBlock::a1mp,
    &AllDataBlock::a1mn, &AllDataBlock::a1ln, &AllDataBlock::a2lp, &AllDataBlock::a2mp,
    &AllDataBlock::a2mn, &AllDataBlock::a2ln, &AllDataBlock::Rdebstart, &AllDataBlock::rDp1,
    &AllDataBlock::rAp1,
    // I
    &AllDataBlock::pdorelx, &AllDataBlock::pdp1relx, &AllDataBlock::naorelx,
    &AllDataBlock::nap1relx,
};

// The physics names of the block values, in file order.
const char* const kBlockNames[kAllDataBlockValues] = {
    "T", "bet1", "Eg", "meo", "mlohb", "beta_c", "beta_lh", "EgDel", "kt", "epso300K", "rb0dp1",
    "rb0ap1", "rb0ao", "rb0d", "rb0a", "eAo", "eApu", "deD", "rdeb", "rDs1", "rDs2", "rAs1",
    "rAs2", "rDd11", "rDd21", "rAd11", "rAd21", "rDd12", "rDd2e", "rDd1e", "rAd12", "rAd2e",
    "rAd1e", "pdo", "dsn1", "ds1lp", "ds1mp", "ds1mn", "Dsln", "pdp1", "Dp1n", "Dplp", "Dpmp",
    "Dpmn", "Dpln", "nao", "Asn1", "Aslp", "Asmp", "Asmn", "Asln", "nap1", "Ap1n", "Aplp", "Apmp",
    "Apmn", "Apln", "pDd2/2", "nAd2/2", "phhmob", "phhloc", "pdd11", "pdd12", "nad11", "nad12",
    "Dsn2", "Ddn1", "Ddn2", "Asn2", "Adn1", "Adn2", "nmob", "nloc", "plhmob", "plhloc", "eta1",
    "met1", "npd_sum", "e1Ds", "e2Ds", "e1As", "e2As", "e1Dd1", "e2Dd1", "e1Ad1", "e2Ad1",
    "e1Dd2", "e2Dde", "e1Dde", "e1Ad2", "e2Ade", "e1Ade", "eDp1", "eAp1", "gamma", "gk", "gk6p34",
    "gk6", "ebDs1", "mbDs1", "wds1", "ebDs2", "mbDs2", "wDs2", "ebAs1", "mbAs1", "was1", "ebAs2",
    "mbAs2", "wAs2", "ebDp1", "mbDp1", "wdp1", "ebAp1", "mbAp1", "wap1", "zld", "ccld", "ccrld",
    "ldi", "ebDd11", "mbDd11", "wDd11", "ebDd2", "mbDd2", "wDd2", "ebAd11", "mbAd11", "wAd11",
    "ebAd2", "mbAd2", "wAd2", "d1lp", "d1mp", "d1mn", "d1ln", "d2lp", "d2mp", "d2mn", "d2ln",
    "a1lp", "a1mp", "a1mn", "a1ln", "a2lp", "a2mp", "a2mn", "a2ln", "Rdebstart", "rDp1", "rAp1",
    "pdorelx", "pdp1relx", "naorelx", "nap1relx",
};


// Lengths of the nine result lines A..I.
constexpr int kResultLineValues[9] = {20, 20, 16, 14, 16, 14, 16, 17, 4};

// The kinetic program takes the eighth value of line E as the width of its
// Gaussian averaging, in units of kT; it is given a narrow fixed width, while
// the real smearing amplitude stays readable from gamma and kt.
constexpr int kAveragingWidthIndex = 95;  // zero-based: value 96 of the block
constexpr double kAveragingWidth = 0.001;

enum class HeaderKind { number, word, integer };

struct HeaderField {
  const char* name;
  HeaderKind kind;
  double AllDataHeader::*num;
  int AllDataHeader::*integer;
};

#define NUM(x) {#x, HeaderKind::number, &AllDataHeader::x, nullptr}

const HeaderField kHeaderFields[kAllDataHeaderValues] = {
    // line 1
    NUM(xc), NUM(Epcv), NUM(gDo10), NUM(ggDs), NUM(ggAs), NUM(P), NUM(Ds), NUM(gDd10), NUM(gDs),
    NUM(gAs), NUM(M), NUM(As), NUM(gDd20), NUM(ggD21), NUM(ggA01), NUM(LMN), NUM(Ad), NUM(Held),
    NUM(gD21), NUM(gA01),
    // line 2
    NUM(Lprime), NUM(Dd), NUM(gAo10), NUM(ggD11), NUM(ggA11), NUM(mhh), NUM(e), NUM(gAd10),
    NUM(gD11), NUM(gA11), NUM(Del), NUM(re), NUM(gAd20), NUM(ab2Ds), NUM(abeD2), NUM(Helid),
    NUM(ao), NUM(Hela), NUM(ab2As), NUM(abeA2), NUM(Helia),
    // line 3
    {"Sample", HeaderKind::word, nullptr, nullptr}, NUM(abeD1), NUM(ab2D1), NUM(Tim), NUM(epso300K),
    {"nt", HeaderKind::integer, nullptr, &AllDataHeader::nt}, NUM(abeA1), NUM(ab2A1), NUM(erd), NUM(eDp10),
    NUM(eAp10), NUM(rel1), NUM(dv20), NUM(Rdebstart), NUM(Dp1), NUM(Ap1),
    // line 4
    NUM(reld), NUM(etah), NUM(pri), NUM(rels), NUM(gDp1), NUM(gAp1), NUM(rele), NUM(sDs1),
    NUM(sDp1), NUM(Aprime), NUM(sDd1), NUM(sAs1), NUM(sAp1), NUM(sec), NUM(sDd2), NUM(sAd1),
    NUM(sAd2), NUM(shv), {"ib_spin", HeaderKind::integer, nullptr, &AllDataHeader::ib_spin},
    // line 5
    NUM(gDEF_gk_limit), NUM(gDEF_zw_limit), NUM(gPARAM_cb_ib),
};

#undef NUM

// The solver never holds more temperatures than this.
constexpr int kMaxTemperatures = 200;

// ---------------------------------------------------------------------------
// Reading

// Values on each header line and each block line, in file order.
constexpr int kHeaderLineValues[5] = {20, 21, 16, 19, 3};
constexpr int kBlockLineValues[10] = {18, 20, 20, 16, 14, 16, 14, 16, 17, 4};

// The longest line the solver writes holds 21 values of at most 17
// characters; a line far longer is no line of an all-data file, and reading
// it whole would let a damaged file take any amount of memory.
constexpr size_t kMaxLineLength = 4096;

bool is_blank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

enum class LineRead { ok, end, too_long };

// The words of the next line that holds more than blanks. A line counts only
// when its line break has been read: the last line of a file cut short is
// the end of the file, whatever part of a number it holds.
LineRead next_line(FILE* in, std::vector<std::string>& words) {
  for (;;) {
    words.clear();
    std::string word;
    size_t length = 0;
    int c;
    // Unlocked: a stream is read by one thread, and the lock per character
    // was most of the time of reading an all-data text.
    while ((c = getc_unlocked(in)) != EOF && c != '\n') {
      if (++length > kMaxLineLength) return LineRead::too_long;
      if (is_blank(c)) {
        if (!word.empty()) words.push_back(word);
        word.clear();
      } else {
        word.push_back(static_cast<char>(c));
      }
    }
    if (c == EOF) return LineRead::end;
    if (!word.empty()) words.push_back(word);
    if (!words.empty()) return LineRead::ok;
  }
}

// The whole token must be a number.
bool parse_double(const std::string& tok, double& x) {
  if (tok.empty()) return false;
  char* end = nullptr;
  const double v = strtod(tok.c_str(), &end);
  if (end != tok.c_str() + tok.size()) return false;
  x = v;
  return true;
}

bool parse_int(const std::string& tok, int& n) {
  if (tok.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long v = strtol(tok.c_str(), &end, 10);
  if (end != tok.c_str() + tok.size() || errno == ERANGE || v < INT_MIN || v > INT_MAX)
    return false;
  n = static_cast<int>(v);
  return true;
}

// The sample text goes into every results file: a control character (an
// escape sequence of a terminal among them) is shown as '?'.
std::string sanitized_sample(const std::string& cp1251) {
  std::string s = cp1251;
  for (char& c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  return cp1251_to_utf8(s);
}

void set_reason(std::string* why, const std::string& text) {
  if (why) *why = text;
}

}  // namespace

// ---------------------------------------------------------------------------
// Writing

void write_alldata_header(OutFile& out, const AllDataHeader& h) {
  out_printf(out,
             "%.5f %.10e %.4f %.4f %.4f %.6e %.5e %.4f %.4f %.4f %.8e %.5e %.4f %.4f %.4f %.6e "
             "%.5e %.4f %.4f %.4f\n",
             h.xc, h.Epcv, h.gDo10, h.ggDs, h.ggAs, h.P, h.Ds, h.gDd10, h.gDs, h.gAs, h.M, h.As,
             h.gDd20, h.ggD21, h.ggA01, h.LMN, h.Ad, h.Held, h.gD21, h.gA01);
  out_printf(out,
             "%.6e %.5e %.4f %.4f %.4f %.10e %.4e %.4f %.4f %.4f %.6e %.4e %.4f %.9e %.9e %.4f "
             "%.9e %.4f %.9e %.9e %.4f\n",
             h.Lprime, h.Dd, h.gAo10, h.ggD11, h.ggA11, h.mhh, h.e, h.gAd10, h.gD11, h.gA11, h.Del,
             h.re, h.gAd20, h.ab2Ds, h.abeD2, h.Helid, h.ao, h.Hela, h.ab2As, h.abeA2, h.Helia);
  // The sample name is right-aligned in 31 characters of the Windows-1251 file. It is padded
  // here by characters, since "%31s" on the UTF-8 text would count the two bytes of every
  // Cyrillic letter and leave the field short after conversion.
  const int pad = 31 - character_count(h.Sample);
  const std::string sample = std::string(pad > 0 ? static_cast<size_t>(pad) : 0, ' ') + h.Sample;
  out_printf(out,
             "%s %.9e %.9e %.4f %.9e %4d %.9e %.9e %.6e %.4e %.4e %.4e %.10e %.9e %.5e %.5e\n",
             sample.c_str(), h.abeD1, h.ab2D1, h.Tim, h.epso300K, h.nt, h.abeA1, h.ab2A1, h.erd,
             h.eDp10, h.eAp10, h.rel1, h.dv20, h.Rdebstart, h.Dp1, h.Ap1);
  out_printf(out,
             "%.4e %.6e %.6e %.4e %.4f %.4f %.4e %.8f %.8f %.9e %.8f %.8f %.8f %.8f %.8f %.8f "
             "%.8f %.8f %d\n",
             h.reld, h.etah, h.pri, h.rels, h.gDp1, h.gAp1, h.rele, h.sDs1, h.sDp1, h.Aprime,
             h.sDd1, h.sAs1, h.sAp1, h.sec, h.sDd2, h.sAd1, h.sAd2, h.shv, h.ib_spin);
  out_printf(out, "%.3g %.3g %.4g\n", h.gDEF_gk_limit, h.gDEF_zw_limit, h.gPARAM_cb_ib);
}

void write_alldata_band_line(OutFile& out, const AllDataBlock& b) {
  out_printf(out,
             "%.4f %.6e %.6e %.6e %.6e %.6e %.6e %.6e %.6e %.6e %.6e %.6e %.6e %.6e %.6e %.6e "
             "%.6e %.6e\n",
             b.T, b.bet1, b.Eg, b.meo, b.mlohb, b.beta_c, b.beta_lh, b.EgDel, b.kt, b.epso300K,
             b.rb0dp1, b.rb0ap1, b.rb0ao, b.rb0d, b.rb0a, b.eAo, b.eApu, b.deD);
}

void write_alldata_result_lines(OutFile& out, const AllDataBlock& b) {
  std::string text;
  char field[40];
  int i = kBandLineValues;
  for (int line = 0; line < 9; ++line) {
    for (int k = 0; k < kResultLineValues[line]; ++k, ++i) {
      const double v = (i == kAveragingWidthIndex) ? kAveragingWidth : b.*kBlockFields[i];
      snprintf(field, sizeof field, k == 0 ? "%.4g" : " %.4g", v);
      text += field;
    }
    text += '\n';
  }
  out_printf(out, "%s", text.c_str());
}

// ---------------------------------------------------------------------------
// Reading

bool read_alldata_header(FILE* in, AllDataHeader& h, std::string* why) {
  AllDataHeader r;
  std::vector<std::string> words;
  int i = 0;  // header value, file order
  for (int line = 0; line < 5; ++line) {
    const LineRead got = next_line(in, words);
    if (got == LineRead::end) {
      set_reason(why, "the header ends after " + std::to_string(i) + " of " +
                          std::to_string(kAllDataHeaderValues) + " values (" +
                          kHeaderFields[i].name + " is missing)");
      return false;
    }
    if (got == LineRead::too_long || static_cast<int>(words.size()) != kHeaderLineValues[line]) {
      set_reason(why, "header line " + std::to_string(line + 1) + " holds " +
                          (got == LineRead::too_long ? std::string("a line too long")
                                                     : std::to_string(words.size()) + " values") +
                          " instead of " + std::to_string(kHeaderLineValues[line]) + " values");
      return false;
    }
    for (const std::string& tok : words) {
      const HeaderField& f = kHeaderFields[i];
      bool ok = true;
      switch (f.kind) {
        case HeaderKind::number:
          ok = parse_double(tok, r.*f.num);
          break;
        case HeaderKind::word:
          r.Sample = sanitized_sample(tok);
          break;
        case HeaderKind::integer:
          ok = parse_int(tok, r.*f.integer);
          break;
      }
      if (!ok) {
        set_reason(why, "header value " + std::to_string(i + 1) + " (" + f.name + ") is not " +
                            (f.kind == HeaderKind::integer ? "a whole number" : "a number") +
                            ": \"" + quoted_token(sanitized_sample(tok)) + "\"");
        return false;
      }
      ++i;
    }
  }
  if (r.nt < 0 || r.nt > kMaxTemperatures) {
    set_reason(why, "the number of temperatures nt = " + std::to_string(r.nt) +
                        " is outside 0.." + std::to_string(kMaxTemperatures));
    return false;
  }
  h = r;
  return true;
}

BlockRead read_alldata_block_checked(FILE* in, AllDataBlock& b, std::string* why) {
  AllDataBlock r;
  std::vector<std::string> words;
  int i = 0;  // block value, file order
  for (int line = 0; line < 10; ++line) {
    const LineRead got = next_line(in, words);
    if (got == LineRead::end) return BlockRead::end;
    if (got == LineRead::too_long || static_cast<int>(words.size()) != kBlockLineValues[line]) {
      set_reason(why, "line " + std::to_string(line + 1) + " of the block holds " +
                          (got == LineRead::too_long ? std::string("a line too long")
                                                     : std::to_string(words.size()) + " values") +
                          " instead of " + std::to_string(kBlockLineValues[line]));
      return BlockRead::bad;
    }
    for (const std::string& tok : words) {
      if (!parse_double(tok, r.*kBlockFields[i])) {
        set_reason(why, "value " + std::to_string(i + 1) + " of " +
                            std::to_string(kAllDataBlockValues) + " (" + kBlockNames[i] +
                            ") is not a number: \"" + quoted_token(sanitized_sample(tok)) + "\"");
        return BlockRead::bad;
      }
      ++i;
    }
  }
  b = r;
  return BlockRead::ok;
}

bool read_alldata_block(FILE* in, AllDataBlock& b) {
  return read_alldata_block_checked(in, b, nullptr) == BlockRead::ok;
}

const char* alldata_block_value_name(int i) {
  return (i >= 0 && i < kAllDataBlockValues) ? kBlockNames[i] : "";
}

int alldata_block_nonfinite(const AllDataBlock& b, int from, int to) {
  for (int i = from < 0 ? 0 : from; i < to && i < kAllDataBlockValues; ++i)
    if (!std::isfinite(b.*kBlockFields[i])) return i;
  return -1;
}

double alldata_block_value(const AllDataBlock& b, int i) {
  return (i >= 0 && i < kAllDataBlockValues) ? b.*kBlockFields[i] : 0.0;
}
