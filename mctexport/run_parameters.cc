#include "mctexport/run_parameters.h"

#include "common/version.h"

namespace {

struct HeaderField {
  const char* name;
  double AllDataHeader::*field;
};

// The sample's parameters in the order of the all-data header.
const HeaderField kHeaderFields[] = {
    {"xc", &AllDataHeader::xc},
    {"Epcv", &AllDataHeader::Epcv},
    {"gDo10", &AllDataHeader::gDo10},
    {"ggDs", &AllDataHeader::ggDs},
    {"ggAs", &AllDataHeader::ggAs},
    {"P", &AllDataHeader::P},
    {"Ds", &AllDataHeader::Ds},
    {"gDd10", &AllDataHeader::gDd10},
    {"gDs", &AllDataHeader::gDs},
    {"gAs", &AllDataHeader::gAs},
    {"M", &AllDataHeader::M},
    {"As", &AllDataHeader::As},
    {"gDd20", &AllDataHeader::gDd20},
    {"ggD21", &AllDataHeader::ggD21},
    {"ggA01", &AllDataHeader::ggA01},
    {"LMN", &AllDataHeader::LMN},
    {"Ad", &AllDataHeader::Ad},
    {"Held", &AllDataHeader::Held},
    {"gD21", &AllDataHeader::gD21},
    {"gA01", &AllDataHeader::gA01},
    {"Lprime", &AllDataHeader::Lprime},
    {"Dd", &AllDataHeader::Dd},
    {"gAo10", &AllDataHeader::gAo10},
    {"ggD11", &AllDataHeader::ggD11},
    {"ggA11", &AllDataHeader::ggA11},
    {"mhh", &AllDataHeader::mhh},
    {"e", &AllDataHeader::e},
    {"gAd10", &AllDataHeader::gAd10},
    {"gD11", &AllDataHeader::gD11},
    {"gA11", &AllDataHeader::gA11},
    {"Del", &AllDataHeader::Del},
    {"re", &AllDataHeader::re},
    {"gAd20", &AllDataHeader::gAd20},
    {"ab2Ds", &AllDataHeader::ab2Ds},
    {"abeD2", &AllDataHeader::abeD2},
    {"Helid", &AllDataHeader::Helid},
    {"ao", &AllDataHeader::ao},
    {"Hela", &AllDataHeader::Hela},
    {"ab2As", &AllDataHeader::ab2As},
    {"abeA2", &AllDataHeader::abeA2},
    {"Helia", &AllDataHeader::Helia},
    {"abeD1", &AllDataHeader::abeD1},
    {"ab2D1", &AllDataHeader::ab2D1},
    {"Tim", &AllDataHeader::Tim},
    {"epso300K", &AllDataHeader::epso300K},
    {"abeA1", &AllDataHeader::abeA1},
    {"ab2A1", &AllDataHeader::ab2A1},
    {"erd", &AllDataHeader::erd},
    {"eDp10", &AllDataHeader::eDp10},
    {"eAp10", &AllDataHeader::eAp10},
    {"rel1", &AllDataHeader::rel1},
    {"dv20", &AllDataHeader::dv20},
    {"Rdebstart", &AllDataHeader::Rdebstart},
    {"Dp1", &AllDataHeader::Dp1},
    {"Ap1", &AllDataHeader::Ap1},
    {"reld", &AllDataHeader::reld},
    {"etah", &AllDataHeader::etah},
    {"pri", &AllDataHeader::pri},
    {"rels", &AllDataHeader::rels},
    {"gDp1", &AllDataHeader::gDp1},
    {"gAp1", &AllDataHeader::gAp1},
    {"rele", &AllDataHeader::rele},
    {"sDs1", &AllDataHeader::sDs1},
    {"sDp1", &AllDataHeader::sDp1},
    {"Aprime", &AllDataHeader::Aprime},
    {"sDd1", &AllDataHeader::sDd1},
    {"sAs1", &AllDataHeader::sAs1},
    {"sAp1", &AllDataHeader::sAp1},
    {"sec", &AllDataHeader::sec},
    {"sDd2", &AllDataHeader::sDd2},
    {"sAd1", &AllDataHeader::sAd1},
    {"sAd2", &AllDataHeader::sAd2},
    {"shv", &AllDataHeader::shv},
    {"gDEF_gk_limit", &AllDataHeader::gDEF_gk_limit},
    {"gDEF_zw_limit", &AllDataHeader::gDEF_zw_limit},
    {"gPARAM_cb_ib", &AllDataHeader::gPARAM_cb_ib},
};

}  // namespace

nlohmann::ordered_json sample_parameters_json(const AllDataHeader& h) {
  nlohmann::ordered_json j;
  j["Sample"] = h.Sample;
  j["nt"] = h.nt;
  j["ib_spin"] = h.ib_spin;
  for (const HeaderField& f : kHeaderFields) j[f.name] = h.*(f.field);
  return j;
}

nlohmann::ordered_json kinetic_settings_json(const KinSettings& s) {
  nlohmann::ordered_json j;
  j["input_name"] = s.input_name;
  j["output_name"] = s.output_name;
  j["B_T"] = s.B;
  if (!s.fields.empty()) j["fields_T"] = s.fields;
  j["tetdc_K"] = s.tetdc;
  j["tetdm_K"] = s.tetdm;
  j["dpct_eV"] = s.dpct;
  j["dpmt_eV"] = s.dpmt;
  j["dpcth_eV"] = s.dpcth;
  j["dpmth_eV"] = s.dpmth;
  j["dedis_eV"] = s.dedis;
  j["d0ct_eV"] = s.d0ct;
  j["d0mt_eV"] = s.d0mt;
  j["d0cth_eV"] = s.d0cth;
  j["d0mth_eV"] = s.d0mth;
  j["dedish_eV"] = s.dedish;
  j["fnfl"] = s.fnfl;
  j["phbo"] = s.phbo;
  j["tab"] = s.tab;
  j["k12B0_"] = s.k12B0_;
  j["fimbnd"] = s.fimbnd;
  j["irev251"] = s.irev251;
  j["jibc"] = s.jibc;
  j["jdsas"] = s.jdsas;
  j["jdpap"] = s.jdpap;
  j["jddad"] = s.jddad;
  j["coefNeutral"] = s.coefNeutral;
  j["coefNeutralH"] = s.coefNeutralH;
  j["graph_temperatures_K"] = std::vector<double>(s.graphT, s.graphT + 8);
  j["mh_graph"] = s.mh_graph;
  j["sign_factor"] = s.sign_factor;
  return j;
}

nlohmann::ordered_json export_header_json() {
  nlohmann::ordered_json j;
  j["written_by"] = "mctexport";
  j["suite_version"] = kSuiteVersion;
  return j;
}
