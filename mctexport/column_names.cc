#include "mctexport/column_names.h"

#include <set>

namespace {

bool in(const std::set<std::string>& s, const std::string& n) { return s.count(n) != 0; }

bool starts(const std::string& n, const char* p) { return n.rfind(p, 0) == 0; }

// Every name lower-case-insensitive matches need: the tables spell a few
// names differently from the all-data file (Dslp/ds1lp, wAs1/was1).
const std::set<std::string> kDensities = {
    "nmob", "nloc", "phhmob", "phhloc", "plhmob", "plhloc", "pdo", "dsn1", "ds1lp", "ds1mp",
    "ds1mn", "Dsln", "pdp1", "Dp1n", "Dplp", "Dpmp", "Dpmn", "Dpln", "nao", "Asn1", "Aslp", "Asmp",
    "Asmn", "Asln", "nap1", "Ap1n", "Aplp", "Apmp", "Apmn", "Apln", "pDd2_2", "nAd2_2", "pdd11",
    "pdd12", "nad11", "nad12", "Dsn2", "Ddn1", "Ddn2", "Asn2", "Adn1", "Adn2", "npd_sum", "d1lp",
    "d1mp", "d1mn", "d1ln", "d2lp", "d2mp", "d2mn", "d2ln", "a1lp", "a1mp", "a1mn", "a1ln",
    "a2lp", "a2mp", "a2mn", "a2ln", "pdorelx", "pdp1relx", "naorelx", "nap1relx", "pDp1", "nAp1",
    "pDo", "pDd11", "pDd12", "nAo", "nAd11", "nAd12", "Dslp", "Dsmp", "Dsmn", "Dsn1",
    "pDorelx", "pDp1relx", "nAorelx", "nAp1relx"};
const std::set<std::string> kEnergies = {
    "Eg", "kt", "kT", "eAo", "eApu", "deD", "e1Ds", "e2Ds", "e1As", "e2As", "e1Dd1", "e2Dd1",
    "e1Ad1", "e2Ad1", "e1Dd2", "e2Dde", "e1Dde", "e1Ad2", "e2Ade", "e1Ade", "eDp1", "eAp1",
    "gamma", "ebDs1", "wds1", "wDs1", "ebDs2", "wDs2", "ebAs1", "was1", "wAs1", "ebAs2", "wAs2",
    "ebDp1", "wdp1", "wDp1", "ebAp1", "wap1", "wAp1", "ebDd11", "wDd11", "ebDd2", "wDd2",
    "ebAd11", "wAd11", "ebAd2", "wAd2", "F_c", "F_v"};
const std::set<std::string> kReduced = {"eta1", "met1", "gk", "gk6", "gk6p34", "zbfs", "zw2",
                                        "z"};
const std::set<std::string> kLengths = {
    "rdeb", "rb0dp1", "rb0ap1", "rb0ao", "rb0d", "rb0a", "rDs1", "rDs2", "rAs1", "rAs2",
    "rDd11", "rDd21", "rAd11", "rAd21", "rDd12", "rDd2e", "rDd1e", "rAd12", "rAd2e", "rAd1e",
    "zld", "ldi", "ccld", "ccrld", "Rdebstart", "rDp1", "rAp1"};
const std::set<std::string> kMasses = {"meo", "mlohb", "mbDs1", "mbDs2", "mbAs1", "mbAs2",
                                       "mbDp1", "mbAp1", "mbDd11", "mbDd2", "mbAd11", "mbAd2"};

// ASCII identifier of a legacy name: "pDd2/2" -> "pDd2_2", "F(c=0)" -> "F_c",
// "eta1(c=0)" -> "eta1", "z=(E/kT)" -> "z".
std::string plain_name(const std::string& base) {
  if (base == "F(c=0)") return "F_c";
  if (base == "F(v=0)") return "F_v";
  std::string b = base;
  const size_t paren = b.find('(');
  if (paren != std::string::npos && paren > 0) b = b.substr(0, paren);
  const size_t eq = b.find('=');
  if (eq != std::string::npos && eq > 0) b = b.substr(0, eq);
  std::string out;
  for (char c : b) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    out += word ? c : '_';
  }
  return out;
}

// The all-data file's spellings that differ from the printed tables' only in
// the case of a centre's letter (or in the Ds1 index the tables leave out).
struct Spelling {
  const char* alldata;
  const char* table;
};
const Spelling kTableSpellings[] = {
    {"pdo", "pDo"},         {"dsn1", "Dsn1"},         {"ds1lp", "Dslp"},
    {"ds1mp", "Dsmp"},      {"ds1mn", "Dsmn"},        {"pdp1", "pDp1"},
    {"nao", "nAo"},         {"nap1", "nAp1"},         {"pdd11", "pDd11"},
    {"pdd12", "pDd12"},     {"nad11", "nAd11"},       {"nad12", "nAd12"},
    {"wds1", "wDs1"},       {"was1", "wAs1"},         {"wdp1", "wDp1"},
    {"wap1", "wAp1"},       {"kt", "kT"},             {"pdorelx", "pDorelx"},
    {"pdp1relx", "pDp1relx"}, {"naorelx", "nAorelx"}, {"nap1relx", "nAp1relx"}};

}  // namespace

std::string alldata_csv_name(const std::string& legacy) {
  if (legacy == "epso300K") return "eps_static";
  for (const Spelling& s : kTableSpellings)
    if (legacy == s.alldata) return csv_column_name(s.table);
  return csv_column_name(legacy);
}

std::string unit_of(const std::string& n) {
  if (n == "T") return "K";
  if (in(kDensities, n)) return "per_cm3";
  if (in(kEnergies, n)) return "eV";
  if (in(kReduced, n)) return "kT";
  if (in(kLengths, n)) return "cm";
  if (in(kMasses, n)) return "m0";
  if (starts(n, "TPO_")) return "per_s";
  // Relaxation times of the relaxation-time program: totals and components.
  for (const char* p : {"tau", "tion", "tpol", "tdef", "tfl", "tnpol", "tneu", "tdis"})
    if (starts(n, p)) return "s";
  return "";
}

std::string csv_column_name(const std::string& legacy) {
  if (legacy == "T,K") return "T_K";
  if (legacy == "1/T,1/K") return "invT_per_K";
  if (legacy == "RH,cm^3/Cul") return "R_H_stat_cm3_per_C";
  const size_t comma = legacy.find(',');
  const std::string name = plain_name(comma == std::string::npos ? legacy : legacy.substr(0, comma));
  const std::string unit = unit_of(name);
  return unit.empty() ? name : name + "_" + unit;
}
