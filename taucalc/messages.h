#ifndef TAUCALC_MESSAGES_H_
#define TAUCALC_MESSAGES_H_

// Texts of the relaxation-time program that the cross-section program does
// not print; the shared ones are in common/scatter_dialog.h.

// --- dialog ---------------------------------------------------------------------
inline constexpr char kTauInputNamePrompt[] =
    "\n  Введите имя существующего входного файла (в конце у него _ALL!)\n"
    " до 16 символов (без _ALL в конце и без точки и расширения!)\n   :";
inline constexpr char kTauBandFlagPrompt[] =
    "\n Input flag for conduction band or for impurity Ds-band\n"
    "(0 - c-band, 1 - imp.band, 2 - hh-band, 3 - lh-band)   ";
// A Debye temperature of 0 or below has no phonons and no square root.
inline constexpr char kTauDebyePositiveText[] = "\n  A Debye temperature above 0 K, please.\n";

// --- console during the run ---------------------------------------------------------
inline constexpr char kTauTemperatureFormat[] = " T = %-.4lf K\n";

// --- results file -----------------------------------------------------------------
inline constexpr char kTauTitleCband[] =
    "Вычисление компонетов времени релаксации импульса в зоне проводимости.\n"
    "tion_2kT,tpol_2kT - для заряженных центров и LO фононов на уровне 2kT, соответственно.\n"
    "tau_xx - общее время релаксации. xx - соответствует энергии в kT.\n";
inline constexpr char kTauTitleDsband[] =
    "Вычисление компонетов времени релаксации импульса в донорной примесной зоне Ds.\n"
    "tion1_4,tpol1_4 - для заряженных центров и поляризационных оптических фононов, "
    "соответственно.\n"
    "taubw1_n - общее время релаксации. _n - соответствует n-ой части полной зоны от её дна,\n"
    "например, 1_2 - это середина примесной зоны.\n";
inline constexpr char kTauTitleHeavy[] =
    "Вычисление компонетов времени релаксации импульса в валентной зоне тяжёлых дырок.\n"
    "FxxxHx_2kT - интегралы перекрытия (с экранировкой) на уровне 2kT,\n"
    "tauHH_xx - общее время релаксации. xx - соответствует энергии в kT.\n";
inline constexpr char kTauTitleLight[] =
    "Вычисление компонетов времени релаксации импульса в валентной зоне лёгких дырок.\n"
    "FxxxLx_2kT - интегралы перекрытия (с экранировкой) на уровне 2kT,\n"
    "tauLH_xx - общее время релаксации. xx - соответствует энергии в kT.\n";
inline constexpr char kTauSettingsFormat[] =
    " Dedis=%-.2g;epsin=%-.3g;;phbo=%-5s;jibc=%-1i;irev251=%-1i;fimbnd=%-.1f;k12B0_=%-.3g\n";
inline constexpr char kTauIrevDebyeFormat[] =
    "irev251 - f251b changes signe in impurity bands or not,\n"
    " fimbnd - factor for kinetic coeffic. of impurity bands.\n"
    "TDeb_CdTe=%-.1f TDeb_HgTe=%-.1f epso_CdTe=%-.2f epso_HgTe=%-.2f epsin_CdTe=%-.2f "
    "epsin_HgTe=%-.2f\n";
inline constexpr char kTauHeaderCband[] =
    " T,K;kT;tau_05kT;tion_05kT;tau_2kT;tpol_2kT;tion_2kT;tau_4kT;tau_6kT;TPO_CdTe;TPO_HgTe;"
    "Fpoct2kT;Fpomt2kT\n";
inline constexpr char kTauHeaderDsband[] =
    " T,K;zbfs;zw2;tion1_4;tpol1_4;taubw1_8;taubw1_4;taubw1_2\n";
inline constexpr char kTauHeaderHeavy[] =
    " T,K;kT;tauHH_05kT;tauHH_2kT;tauHH_4kT;tauHH_6kT;tdefHH_2kT;tflHH_2kT;tionHH_2kT;"
    "tnpolHH_2kT;tpolHH_2kT;tneuHH_2kT;tdisHH_2kT;FacHH_2kT;FacHL_2kT;FccHH_2kT;FccHL_2kT;"
    "FnopHHp_2kT;FnopHHm_2kT;FnopHLp_2kT;FnopHLm_2kT;FpoHHp_2kT;FpoHHm_2kT\n";
inline constexpr char kTauHeaderLight[] =
    " T,K;kT;tauLH_05kT;tauLH_2kT;tauLH_4kT;tauLH_6kT;tdefLH_2kT;tflLH_2kT;tionLH_2kT;"
    "tnpolLH_2kT;tpolLH_2kT;tneuLH_2kT;tdisLH_2kT;FacLL_2kT;FacLH_2kT;FccLL_2kT;FccLH_2kT;"
    "FnopLLp_2kT;FnopLLm_2kT;FnopLHp_2kT;FnopLHm_2kT;FpoLHp_2kT;FpoLHm_2kT;FdiLH_2kT\n";
inline constexpr char kTauRowCbandFormat[] =
    "%.3lf;%-.3le;%-.3le;%-.3le;%-.3le;%-.3le;%-.3le;%-.3le;%-.3le;%-.3le;%-.3le;%-.3le;%-.3le\n";
inline constexpr char kTauRowDsbandFormat[] =
    "%.3lf;%-.3le;%-.3le;%-.3le;%-.3le;%-.3le;%-.3le;%-.3le\n";
// The hole rows: T as "%.3lf", then every value as ";%-.3le", then "\n".
inline constexpr char kTauRowFirstFormat[] = "%.3lf";
inline constexpr char kTauRowNextFormat[] = ";%-.3le";

// --- command line -------------------------------------------------------------------
inline constexpr char kTauHelpText[] =
    "taucalc - components of the momentum relaxation time of one band (conduction band,\n"
    "Ds impurity band, heavy or light holes) at every temperature of a solver run.\n"
    "\n"
    "Usage:\n"
    "  taucalc                          dialog: drive, input and output names, scattering\n"
    "                                   settings, band; waits for a key at its end\n"
    "  taucalc --write-settings FILE    the dialog, its answers kept in the TOML file FILE\n"
    "  taucalc --settings FILE          the whole job from the TOML file FILE, no question,\n"
    "                                   no wait (keys: docs/settings.md)\n"
    "  -q, --quiet                      one line per temperature and the messages that matter\n"
    "  --help, --version\n"
    "\n"
    "Reads <input>_ALL.txt on the drive (a directory: $MCT_DRIVE_<letter>, else the\n"
    "working directory); writes <output>.txt there.\n"
    "\n"
    "Exit codes: 0 done; 1 an input or settings value that cannot be used, a damaged\n"
    "all-data file, results not all written or not finite, end of input in the dialog;\n"
    "2 the results file cannot be created; 200 the Kane weight of a hole band is not\n"
    "positive; 255 (-1) a bad command line.\n";

#endif  // TAUCALC_MESSAGES_H_
