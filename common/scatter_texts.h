#ifndef COMMON_SCATTER_TEXTS_H_
#define COMMON_SCATTER_TEXTS_H_

// The texts of the scattering settings that the kinetic programs (kinetic
// coefficients, relaxation times, cross-section) print alike: the prompts of
// the impurity-band switches, the deformation potentials, the LO-phonon Debye
// temperatures, the fluctuation clusters, the charged-center mode and the
// mechanism word, and the lines of their results files. Used byte for byte.

// --- prompts ------------------------------------------------------------------
inline constexpr char kScatterOutputNamePrompt[] =
    "\n  Введите имя выходного файла (на том же диске!)\n"
    " до 18 символов (без точки и расширения!)\n   :";
inline constexpr char kScatterJibcPrompt[] =
    "\n If jibc=0 then apropriate charged and neutral centers\n are not scatters in impurity band.\n"
    " Else otherwise.\n Input jibc (usualy 0) ";
inline constexpr char kScatterJdQuestion[] =
    "\n\n  Do you want to change (jdsas=1, jdpap=1, jddad=1) - conditions for\n"
    " impurity bands as member of carrier transport? (Y/N)  ";
inline constexpr char kScatterJdsasPrompt[] =
    "\n  If jdsas=0 then apropriate shalow ipurity bands\n"
    " do not give the contribution to carrier transport.\n Else otherwise.\n"
    " Input jdsas (usualy 1) ";
inline constexpr char kScatterJdpapPrompt[] =
    "\n  If jdpap=0 then apropriate deep ipurity bands\n"
    " do not give the contribution to carrier transport.\n Else otherwise.\n"
    " Input jdpap (usualy 1) ";
inline constexpr char kScatterJddadPrompt[] =
    "\n  If jddad=0 then apropriate double charged ipurity bands\n"
    " do not give the contribution to carrier transport.\n Else otherwise.\n"
    " Input jddad (usualy 1) ";
// The questions of the scattering constants show their default values
// (common/scatter_prompts.h puts them in, "%s" each): the question as the
// shortest number ("4", "3.5"), each prompt with at least one decimal ("4.0").
inline constexpr char kScatterDeformationQuestionFormat[] =
    "\n\n  Do you want to change deformation potentials:\n"
    " ** in eV **   dpct = %s  dpcth = %s   d0ct = %s  d0cth = %s\n"
    "  dedis = %s  dpmt = %s  dpmth = %s   d0mt = %s  d0mth = %s ? (Y/N)   ";
inline constexpr char kScatterDpctPromptFormat[] = "\n Input (in eV):\n  dpct (%s)   ";
inline constexpr char kScatterDpmtPromptFormat[] = "  dpmt (%s)   ";
inline constexpr char kScatterDpcthPromptFormat[] = "  dpcth (%s)  ";
inline constexpr char kScatterDpmthPromptFormat[] = "  dpmth (%s)  ";
inline constexpr char kScatterDedisPromptFormat[] = "  dedis (%s)  ";
inline constexpr char kScatterD0ctPromptFormat[] = "  d0ct (%s)  ";
inline constexpr char kScatterD0mtPromptFormat[] = "  d0mt (%s)  ";
inline constexpr char kScatterD0cthPromptFormat[] = "  d0cth (%s) ";
inline constexpr char kScatterD0mthPromptFormat[] = "  d0mth (%s) ";
inline constexpr char kScatterTetdcPromptFormat[] =
    "\n Input Debye temperature for LO phonons:\n  tetdc (%s)   ";
inline constexpr char kScatterTetdmPromptFormat[] = "  tetdm (%s)   ";
inline constexpr char kScatterFnflPrompt[] =
    "\n Input concentration of fluctuation clusters (1.0e-6)   ";
inline constexpr char kScatterPhboPrompt[] =
    "\n   phbo = B+PH or BORN  Input phbo - calculation mode \n"
    " for charged centers scattering (usualy b+ph/B+PH): ";
inline constexpr char kScatterK12B0Prompt[] =
    "\n  k12B0_ - подгоночный параметр (всегда < 0.01!!!)\n"
    " (k12 для перехода на борновское ограничение сверху): ";
inline constexpr char kScatterTabPrompt[] =
    "\n tab=totl,neut,chac,piez,acou,diso,fluc,npol,polr\n Input tab   ";

// --- checks of the answers and of the files ------------------------------------
// A dialog answer outside the accepted range of its setting (the refusal
// names the setting, the value and the range); the question follows again.
inline constexpr char kSettingRefusedFormat[] = "\n  %s; another value, please.\n";
inline constexpr char kScatterNotFiniteFormat[] =
    "\n %s - %d value(s) of the table are not numbers (nan or inf); the results are not valid!\n";
// The results file cannot be created (path); followed by kPressKeyText,
// a key, "\n" and exit code 2.
inline constexpr char kScatterCannotOpenFormat[] = "\nНе могу открыть файл %s.\n";
constexpr int kScatterCannotOpenExit = 2;

// --- texts of the results files --------------------------------------------------
inline constexpr char kScatterEchoFormat1[] =
    "  xc=%-.4f;Epcv=%-.4g;;;gDo10=%-.1f;ggDs=%-.1f;ggAs=%-.1f\n"
    "  P=%-.2e;Ds=%-.5e;;;gDd10=%-.1f;gDs=%-.1f;gAs=%-.1f\n";
inline constexpr char kScatterEchoFormat2[] =
    "  M=%-.2g;As=%-.5e;;;gDd20=%-.1f;ggD21=%-.1f;ggA01=%-.1f\n"
    "  LMN=%-.3g;Dd=%-.5e;;;gAo10=%-.1f;gD21=%-.1f;gA01=%-.1f\n"
    "  L'=%-.3g;Ad=%-.5e;;;gAd10=%-.1f;ggD11=%-.1f;ggA11=%-.1f\n";
inline constexpr char kScatterJibcNote[] =
    "jibc - own charged and neutral centers are (or not!) the scatters, irgin - accurasy for "
    "RGS10().\n";
inline constexpr char kScatterK12B0Note[] =
    "k12B0_ - подгоночный параметр для перехода на борновское ограничение.\n";

// The mechanism lines.
inline constexpr char kMechanismCommon[] = "        COMMON CASE OF SCATTERING.\n";
inline constexpr char kMechanismNeut[] = "        Neutral centers scattering.\n";
inline constexpr char kMechanismChac[] = "        Charged centers scattering.\n";
inline constexpr char kMechanismPiez[] = "        Piezoelectric scattering.\n";
inline constexpr char kMechanismAcou[] = "        Acoustic phonons scattering.\n";
inline constexpr char kMechanismDiso[] = "        Disorder scattering.\n";
inline constexpr char kMechanismFluc[] = "        Charged centers fluctuations scattering.\n";
inline constexpr char kMechanismNoFluc[] = "        No charged centers fluctuations scattering.\n";
inline constexpr char kMechanismNpol[] = "        Nonpolar phonons scattering.\n";
inline constexpr char kMechanismPolr[] = "        Polar phonons scattering.\n";

#endif  // COMMON_SCATTER_TEXTS_H_
