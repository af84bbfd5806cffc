#ifndef COMMON_ALLDATA_H_
#define COMMON_ALLDATA_H_

#include <cstdio>
#include <string>
#include <vector>

#include "common/text.h"

// The all-data file <name>_ALL.txt: the solver's complete result, read by the
// table printer and the kinetic programs as a stream of blank-separated
// tokens. Five header lines (79 values: the sample parameters) are followed by
// one block of ten lines (155 values) per temperature. Field names are the
// physics names; L' and A' are spelled Lprime and Aprime, pDd2/2 and nAd2/2
// are pDd2_2 and nAd2_2.

struct AllDataHeader {
  // line 1
  double xc = 0.0;
  double Epcv = 0.0;
  double gDo10 = 0.0;
  double ggDs = 0.0;
  double ggAs = 0.0;
  double P = 0.0;
  double Ds = 0.0;
  double gDd10 = 0.0;
  double gDs = 0.0;
  double gAs = 0.0;
  double M = 0.0;
  double As = 0.0;
  double gDd20 = 0.0;
  double ggD21 = 0.0;
  double ggA01 = 0.0;
  double LMN = 0.0;
  double Ad = 0.0;
  double Held = 0.0;
  double gD21 = 0.0;
  double gA01 = 0.0;
  // line 2
  double Lprime = 0.0;
  double Dd = 0.0;
  double gAo10 = 0.0;
  double ggD11 = 0.0;
  double ggA11 = 0.0;
  double mhh = 0.0;
  double e = 0.0;
  double gAd10 = 0.0;
  double gD11 = 0.0;
  double gA11 = 0.0;
  double Del = 0.0;
  double re = 0.0;
  double gAd20 = 0.0;
  double ab2Ds = 0.0;
  double abeD2 = 0.0;
  double Helid = 0.0;
  double ao = 0.0;
  double Hela = 0.0;
  double ab2As = 0.0;
  double abeA2 = 0.0;
  double Helia = 0.0;
  // line 3
  std::string Sample;  // UTF-8 in memory, Windows-1251 in the file
  double abeD1 = 0.0;
  double ab2D1 = 0.0;
  double Tim = 0.0;
  double epso300K = 0.0;
  int nt = 0;
  double abeA1 = 0.0;
  double ab2A1 = 0.0;
  double erd = 0.0;
  double eDp10 = 0.0;
  double eAp10 = 0.0;
  double rel1 = 0.0;
  double dv20 = 0.0;
  double Rdebstart = 0.0;
  double Dp1 = 0.0;
  double Ap1 = 0.0;
  // line 4
  double reld = 0.0;
  double etah = 0.0;
  double pri = 0.0;
  double rels = 0.0;
  double gDp1 = 0.0;
  double gAp1 = 0.0;
  double rele = 0.0;
  double sDs1 = 0.0;
  double sDp1 = 0.0;
  double Aprime = 0.0;
  double sDd1 = 0.0;
  double sAs1 = 0.0;
  double sAp1 = 0.0;
  double sec = 0.0;
  double sDd2 = 0.0;
  double sAd1 = 0.0;
  double sAd2 = 0.0;
  double shv = 0.0;
  int ib_spin = 0;
  // line 5
  double gDEF_gk_limit = 0.0;
  double gDEF_zw_limit = 0.0;
  double gPARAM_cb_ib = 0.0;
};

struct AllDataBlock {
  // line band
  double T = 0, bet1 = 0, Eg = 0, meo = 0, mlohb = 0, beta_c = 0, beta_lh = 0, EgDel = 0, kt = 0, epso300K = 0, rb0dp1 = 0, rb0ap1 = 0, rb0ao = 0, rb0d = 0, rb0a = 0, eAo = 0, eApu = 0, deD = 0;
  // line A
  double rdeb = 0, rDs1 = 0, rDs2 = 0, rAs1 = 0, rAs2 = 0, rDd11 = 0, rDd21 = 0, rAd11 = 0, rAd21 = 0, rDd12 = 0, rDd2e = 0, rDd1e = 0, rAd12 = 0, rAd2e = 0, rAd1e = 0, pdo = 0, dsn1 = 0, ds1lp = 0, ds1mp = 0, ds1mn = 0;
  // line B
  double Dsln = 0, pdp1 = 0, Dp1n = 0, Dplp = 0, Dpmp = 0, Dpmn = 0, Dpln = 0, nao = 0, Asn1 = 0, Aslp = 0, Asmp = 0, Asmn = 0, Asln = 0, nap1 = 0, Ap1n = 0, Aplp = 0, Apmp = 0, Apmn = 0, Apln = 0, pDd2_2 = 0;
  // line C
  double nAd2_2 = 0, phhmob = 0, phhloc = 0, pdd11 = 0, pdd12 = 0, nad11 = 0, nad12 = 0, Dsn2 = 0, Ddn1 = 0, Ddn2 = 0, Asn2 = 0, Adn1 = 0, Adn2 = 0, nmob = 0, nloc = 0, plhmob = 0;
  // line D
  double plhloc = 0, eta1 = 0, met1 = 0, npd_sum = 0, e1Ds = 0, e2Ds = 0, e1As = 0, e2As = 0, e1Dd1 = 0, e2Dd1 = 0, e1Ad1 = 0, e2Ad1 = 0, e1Dd2 = 0, e2Dde = 0;
  // line E
  double e1Dde = 0, e1Ad2 = 0, e2Ade = 0, e1Ade = 0, eDp1 = 0, eAp1 = 0, gamma = 0, gk = 0, gk6p34 = 0, gk6 = 0, ebDs1 = 0, mbDs1 = 0, wds1 = 0, ebDs2 = 0, mbDs2 = 0, wDs2 = 0;
  // line F
  double ebAs1 = 0, mbAs1 = 0, was1 = 0, ebAs2 = 0, mbAs2 = 0, wAs2 = 0, ebDp1 = 0, mbDp1 = 0, wdp1 = 0, ebAp1 = 0, mbAp1 = 0, wap1 = 0, zld = 0, ccld = 0;
  // line G
  double ccrld = 0, ldi = 0, ebDd11 = 0, mbDd11 = 0, wDd11 = 0, ebDd2 = 0, mbDd2 = 0, wDd2 = 0, ebAd11 = 0, mbAd11 = 0, wAd11 = 0, ebAd2 = 0, mbAd2 = 0, wAd2 = 0, d1lp = 0, d1mp = 0;
  // line H
  double d1mn = 0, d1ln = 0, d2lp = 0, d2mp = 0, d2mn = 0, d2ln = 0, a1lp = 0, a1mp = 0, a1mn = 0, a1ln = 0, a2lp = 0, a2mp = 0, a2mn = 0, a2ln = 0, Rdebstart = 0, rDp1 = 0, rAp1 = 0;
  // line I
  double pdorelx = 0, pdp1relx = 0, naorelx = 0, nap1relx = 0;
};

constexpr int kAllDataHeaderValues = 79;
constexpr int kAllDataBlockValues = 155;

// Writing. The header goes out once before the temperature loop; a block is
// written in two steps: the band line when the band parameters of a
// temperature are known, the nine result lines when the temperature is done.
void write_alldata_header(OutFile& out, const AllDataHeader& h);
void write_alldata_band_line(OutFile& out, const AllDataBlock& b);
void write_alldata_result_lines(OutFile& out, const AllDataBlock& b);

// Reading. The file is read by its lines: header lines of 20, 21, 16 (the
// Sample word and 15 numbers), 19 and 3 values, block lines of 18, 20, 20, 16,
// 14, 16, 14, 16, 17 and 4 values. A line that holds another count of values
// is damage (an extra or lost line would otherwise shift every later value
// into another field); a line that is not ended by its line break is the end
// of a file cut short, wherever the cut lies. Lines of blanks only are
// skipped; a line longer than any the solver writes is damage.
//
// read_alldata_header returns false (with a reason in *why) when the header is
// incomplete or malformed (a value that is no number, a line of the wrong
// length, or nt outside 0..200); Sample comes back as UTF-8 with control
// characters replaced by '?'. The values are not checked against their
// ranges here (alldata_header_in_range does).
bool read_alldata_header(FILE* in, AllDataHeader& h, std::string* why);
// Complete blocks only: false at the first block that is cut short or damaged.
bool read_alldata_block(FILE* in, AllDataBlock& b);

// The same with the two ways a block can fail told apart: the file ends
// before the last line of the block has ended (end: a run cut short, its
// complete blocks are good), or a line holds a token that is no number or a
// wrong count of values (bad: the file is damaged; *why names the line and the
// value). b is changed only for ok.
enum class BlockRead { ok, end, bad };
BlockRead read_alldata_block_checked(FILE* in, AllDataBlock& b, std::string* why);

// Every header value a finite number inside the range the solver accepts for
// it (the sample parameters as the solver read them), nt in 1..200, ib_spin 0
// or 1; otherwise false and *why names the value and its range.
bool alldata_header_in_range(const AllDataHeader& h, std::string* why);

// Every block value a finite number; T in the accepted range
// (common/temperature_limit.h) and below previous_T
// (pass 0 for the first block), and kt above 0;
// otherwise false and *why names the value.
bool alldata_block_in_range(const AllDataBlock& b, double previous_T, std::string* why);

// The whole file as the reading programs take it, checked before any output
// is opened: the header and every complete block up to nt, each value in its
// range. blocks holds fewer than h.nt blocks when the file was cut short.
struct AllDataFile {
  AllDataHeader h;
  std::vector<AllDataBlock> blocks;
};
enum class AllDataRead {
  ok,
  missing,     // no file under the name
  unreadable,  // there, but no regular file this process may read
  bad_header,  // *why says what is wrong
  bad_block,   // block number file.blocks.size() + 1; *why says what is wrong
  no_block,    // the header is good but no temperature block is complete
};
AllDataRead read_alldata_file(const std::string& path, AllDataFile& file, std::string* why);
// The same from an open stream (missing and unreadable do not occur).
AllDataRead read_alldata_stream(FILE* in, AllDataFile& file, std::string* why);

// The console message of a failed read (the formats of common/messages.h);
// returns the exit code 1.
int report_alldata_failure(AllDataRead r, const std::string& path, char drive,
                           const AllDataFile& file, const std::string& why);

// Values of a block in file order: the band line holds the first 18.
constexpr int kAllDataBandValues = 18;

// The physics name of block value i (0-based, file order), e.g. "rdeb";
// "" outside 0..154.
const char* alldata_block_value_name(int i);

// Block value i (0-based, file order); 0 outside 0..154.
double alldata_block_value(const AllDataBlock& b, int i);

// Index of the first value among from..to-1 (file order) that is not a
// finite number; -1 when all of them are finite.
int alldata_block_nonfinite(const AllDataBlock& b, int from, int to);

#endif  // COMMON_ALLDATA_H_
