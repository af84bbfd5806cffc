#ifndef KINETICS_KIN_MESSAGES_BANDS_H_
#define KINETICS_KIN_MESSAGES_BANDS_H_

// Texts and row formats of the kinetic results: the results-file row, the
// console lines of a temperature, the mobility-integral table
// Muhxxxx1_2.txt and the summary rzulplot0.txt.

inline constexpr char kMobilityTableName[] = "Muhxxxx1_2.txt";
inline constexpr char kRzulplotName[] = "rzulplot0.txt";

// T and the twenty conductivities of the header line, SI units.
inline constexpr char kResultsRowFormat[] =
    "%-.4g;%-.3e;%-.3e;%-.3e;%-.3e;%-.3e;%-.3e;%-.3e;%-.3e;%-.3e;%-.3e;%-.3e;%-.3e;%-.3e;%-.3e;"
    "%-.3e;%-.3e;%-.3e;%-.3e;%-.3e\n";
// R_H*1e6, nhall, mob_Hall*1e4, sigmB/100, ro0.
inline constexpr char kHallConsoleFormat[] =
    " rhall=%-.4e nhall=%-.4e mhall=%-.4e sigb=%-.4e ro0=%-.4e\n";
// pdo, pdp1, pdd11+pdd12, nd2, ph; nao, nap1, nad11+nad12, na2.
inline constexpr char kScatterersConsoleFormat[] =
    "Attract: pdo=%-.2e pdp1=%-.2e pdd11+pdd12=%-.2e nd2=pdd2/2=%-.2e ph=%-.2e\n"
    "Repulse: nao=%-.2e nap1=%-.2e nad11+nad12=%-.2e na2=nad2/2=%-.2e\n\n";

// Sample, xc, nmob, phhmob, B, phbo, tab, Ds, Dp1, Dd, As, Ap1, Ad.
inline constexpr char kMuhHeaderFormat[] =
    "Sampl=%-s  xc=%-.4f nmpb=%-.4e phh=%-.4e B=%-.4fТ phbo=%-5s Tab=%-s\n"
    " Ds=%-.4e Dp1=%-.4e Dd=%-.4e As=%-.4e Ap1=%-.4e Ad=%-.4e\n";
inline constexpr char kMuhColumnsText[] =
    "T;mhn1;mhds1;mhas1;mhdp1;mhap1;mhd21;mhd11;mha21;mha11;mhn2;mhds2;mhas2;mhdp2;mhap2;mhd22;"
    "mhd12;mha22;mha12;mhh1;mhl1;mhh2;mhl2\n";
// T and the Hall and field integrals in the order of the column line.
inline constexpr char kMuhRowFormat[] =
    "%-.3f;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;"
    "%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e\n";

// rzulplot0.txt cannot be created (exit -6 after a key).
inline constexpr char kRzulplotErrorText1[] =
    "\n *** Ошибка записи в файл rzulplot0.txt! Возможно, он открыт другой программой.";
inline constexpr char kRzulplotErrorText2[] =
    "\n *** Закройте выходной файл rzulplot0.txt и повторите попытку.";
inline constexpr char kRzulplotErrorText3[] = "\n *** Press any key.";
inline constexpr int kRzulplotExitCode = -6;

// Sample, xc, B, tab, Ds, As, Dd, Ad, Dp1, Ap1, CoefPercLevCBand,
// CoefPercLevVBand, eDp10, eAp10.
inline constexpr char kRzulplotHeaderFormat[] =
    "Sample=%-s xc=%-.4f B=%-.4fТ Tab=%-s Ds=%-.4e As=%-.4e Dd=%-.4e Ad=%-.4e Dp1=%-.4e "
    "Ap1=%-.4e\n"
    "CoefPercLevCBand=%.3f CoefPercLevVBand=%.3f коэффициенты уровней протекания для c- и "
    "v-зоны, соответственно. Доп.центры: Edp10=%-.2e Eap10=%-.2e\n";
// ib_spin, irev251, phbo, coefNeutral, coefNeutralH, gDEF_gk_limit,
// gDEF_zw_limit, gPARAM_cb_ib, P; then the column line of table 1.
inline constexpr char kRzulplotLegendFormat[] =
    "n_Hall=1/(e*RH) - холловска концентрация электронов , nmob_c - конценьрация подвижных "
    "электронов зоны проводимомти,\n"
    "ds1m,dp1m,... - концентрации подвижных электронов примесных зон, ntot_mobl - взешенная по "
    "проводимостям сумма подвижных электронов.\n"
    "mdrift - эфф. дрейфовая подвижность для n-типа, вычисляемая как "
    "(cec+ceds+cedp+ced2+ced1)/(e*ntot_mobl), ro0 - уд.сопр.(B=0), pu=практич.един.измер.\n"
    "Признак спинового вырождения 'однозарядных' примесных зон ib_spin=%d (1 - есть, 0 - нет).  "
    "irev251 =%d (Для верхней половины примесных зон: 0 - f251 не меняет знак, 1 - f251 меняет "
    "знак).\n"
    "phbo=%-s (Режим вычисления сечения рассеяния заряженными центрами).   coefNeutral=%lf "
    "coefNeutralH=%lf\n"
    "coefNeutral и coefNeutralH - подгоночные параметры для рассеяния на нейтральных центрах "
    "электронов, дырок, соответственно.\n"
    "gDEF_gk_limit=%.4g  gDEF_zw_limit=%.4g  gPARAM_cb_ib=%.4g  Pkane=%.4e\n"
    "T,K;1/T,1/K;R_H,pu;sigm0,pu;sigmB,pu;n_Hall,pu;nmob_c,pu;ntot_mobl;ds1m;dp1m;mdrift;ro0,pu;"
    "epso\n";
// T, 1/T, R_H*1e6, sigm0/100, sigmB/100, nhall, nmob, ntot_mobl, ds1m, dp1m,
// mdrift, ro0, epso.
inline constexpr char kRzulplotRow1Format[] =
    "%-.4lf;%-le;%-le;%-le;%-le;%-le;%-le;%-le;%-le;%-le;%-le;%-le;%-.4lf\n";
// Between the two tables.
inline constexpr char kRzulplotTableGap[] = "\n\n";
inline constexpr char kRzulplotColumns2Text[] =
    "T,K;1/T,1/K;phhmob,pu;plhmob,pu;mob_Hall,pu;R_H*sigm0,pu;drift_m_ec,pu;drift_m_hh,pu;"
    "drift_m_lh,pu;(mH*B)^2;HLandau_C,T;HLandau_Ds1,T;A=mH/md;Atot=mH/md_tot;ne_t=Atot*n_Hall\n";
// T, 1/T, phhmob, plhmob, mH, R_H*sigm0, md, mud_hh, mud_lh, (mob_Hall*B)^2,
// the Landau fields of the conduction band and of the Ds1 band, mH/md,
// |mH/mdrift|, |mH/mdrift|*nhall.
inline constexpr char kRzulplotRow2Format[] =
    "%-.4lf;%-le;%-le;%-le;%-le;%-le;%-le;%-le;%-le;%-le;%-le;%-le;%-le;%-le;%-le\n";

#endif  // KINETICS_KIN_MESSAGES_BANDS_H_
