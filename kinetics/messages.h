#ifndef KINETICS_MESSAGES_H_
#define KINETICS_MESSAGES_H_

#include "common/messages.h"
#include "common/scatter_texts.h"

// Console texts of kostamu: start-up, command line, the settings dialog and the
// run. Printed with con_printf; the formats are used byte for byte. The texts
// it shares with the other programs are in common/messages.h and
// common/scatter_texts.h.

// --- start-up -------------------------------------------------------------
inline constexpr char kStarsText[] =
    "\n\n************************************************************************\n\n";
inline constexpr char kTitleText[] = "\n                Program K O S T A M U\n\n";
// The machine epsilon e itself; the quadrature floor is four times it.
inline constexpr char kProcEpsFormat[] =
    "          Proc_eps_*4.0 = %-.2le\n--------------------- LET'S GO! ---------------------\n\n";
inline constexpr char kAboutText1[] =
    "  Вычисление коэффициента Холла, холловской подвижности,\n"
    " удельных проводимостей при наличии магнитного поля и без него,\n";
inline constexpr char kAboutText2[] =
    " дрейфовых подвижностей для различных носителей заряда,\n"
    " холловской концентрации носителей заряда, \"Холл-фактора\",...\n\n";
inline constexpr char kAboutText3[] =
    "  При вычислении кинетических коэффициентов усреднение производится\n"
    " с гауссовской весовой функцией для всего подинтегрального выражения.\n\n";

// --- command line (each error ends with kPressKeyText, a key and exit -1) --
inline constexpr char kArgLengthText[] = "\n Ошибка! Каждый параметр - это только один символ!\n";
inline constexpr char kArgDriveText[] =
    "\n Формат команды: KOSTAMU[.exe] буква_диска режим,\n"
    "Неверно задана буква_диска. Надо A или B или C или D или E или F.\n";
inline constexpr char kArgModeText[] =
    "\n Формат команды: KOSTAMU[.exe] буква_диска режим,\nНеверно задан режим. Надо Y или N.\n";
inline constexpr char kArgLowerCaseText[] = "\n Можно использовать буквы нижнего регистра.\n";
inline constexpr char kUsageText[] =
    "\n Формат команды: KOSTAMU[.exe] буква_диска режим,\n"
    "где буква_диска = A или B или C или D или E или F, режим = Y или N.\n\n"
    "Если режим = Y, параметры настройки программы будут взяты из\n"
    "специального файла 'буква_диска:\\relspes_ga.txt', содержащего настройки\n"
    "последнего запуска. Если режим = N, программа запросит настройки с консоли.\n"
    "Можно использовать буквы нижнего регистра.\n";

// --- drive and settings file ------------------------------------------------
inline constexpr char kUseSettingsQuestion[] =
    "\n  Do you want to use the last input data of the program\n"
    "  from a special file (relspesial.txt)? (Y/N)  ";

// --- dialog -------------------------------------------------------------------
inline constexpr char kInputNamePrompt[] =
    "\n  Введите имя (обычно m)существующего входного файла (в конце у него _ALL!)\n"
    " до 16 символов (без _ALL в конце и без точки и расширения!)\n   :";
inline constexpr char kBPrompt[] = "\n Input magnetic field induction (in SI)  (0.01) ";
// A field list answered at the field question that cannot be used (the reason).
inline constexpr char kFieldListRefusedFormat[] =
    "\n The field list is refused: %s. Give one field, or the fields separated by commas.\n";
inline constexpr char kCoefNeutralPrompt[] =
    "\n  _coefNeutral, _coefNeutralH  - подгоночные параметры (0.0 <= парам <= 1.0)\n"
    " для рассеяния на нейтральных центрах электронов, дырок, соответственно:\n"
    "    _coefNeutral   ";
inline constexpr char kCoefNeutralHPrompt[] = "    _coefNeutralH  ";
inline constexpr char kFimbndPrompt[] =
    "\n Input a factor for kinetic coefficients of impurity bands\n(0.0 - 2.0, usualy 1.0)   ";
inline constexpr char kIrev251Prompt[] =
    "\n Input:   0 - f251b does not change signe in impurity bands;\n"
    "          1 - f251b changes signe in impurity bands.\n Please (usualy 1)  ";
inline constexpr char kGraphQuestion[] =
    "\n\n  Do you want to print graphics of fbsuvi(z) for f140b, f141b, f251b\n"
    " and roz, (DE/dk)**2, Ltbi140 and Ltbi141?  (Y/N)  ";
// The graph-temperature prompt of one impurity band (its name: Ds, As, ...).
inline constexpr char kGraphTemperatureFormat[] =
    "\n Input: number (float > 0) - a temperature to print graphics of %s;\n"
    "        0.0 - no graphics.\n Please (usualy 0.)  ";
inline constexpr char kMhGraphQuestion[] =
    "\n\n  Do you want to print graphics of mhn1,mhds1,mhas1,...,\n"
    " and mhn2,mhds2,mhas2,...2?  (Y/N)  ";
inline constexpr char kSignQuestion[] =
    "\n\n Будем изменять знак у отрицательных подвижностей и коэффициента Холла\n"
    " при выводе в файл rzulplot000.txt?  (Y/N)  ";

// Names typed in the dialog must stay plain file names in the drive root.
inline constexpr char kNotPlainNameText[] =
    "\n  A plain file name, please: no path, no blank, no leading dot, no control characters.\n";
inline constexpr char kReservedOutputFormat[] =
    "\n  %s would overwrite a file this program reads or writes itself; another name, please.\n";

// --- the settings file and the files of a run --------------------------------
inline constexpr char kSettingsUnreadableFormat[] =
    "\n %s - the settings file cannot be read whole: %s.\n";
inline constexpr char kSettingsIgnoredText[] =
    " The dialog starts from the default settings; its answers will replace the file.\n";
inline constexpr char kSettingsNotWrittenFormat[] =
    "\n %s - the settings file cannot be written (drive %s:)!\n";
inline constexpr char kReservedOutputFileFormat[] =
    "\n %s - the results file named in the settings would overwrite a file of this run!\n";

// --- per temperature, right after its block has been read ---------------------
inline constexpr char kBlockLine1Format[] =
    "T=%-.3lf bet1=%-.3le Eg=%-.3le meo=%-.3le mlohb=%-.3le\n";
inline constexpr char kBlockLine2Format[] =
    "rdeb=%-.3le rds1=%-.3le dsn1=%-.3le ds1mp=%-.3le ds1mn=%-.3le\n";

// --- --help ---------------------------------------------------------------------
inline constexpr char kKostamuHelpText[] =
    "kostamu - Hall coefficient, Hall and drift mobilities, Hall concentration and the\n"
    "conductivities with and without a magnetic field of a sample, from the all-data file\n"
    "of a solver run.\n"
    "\n"
    "Usage:\n"
    "  kostamu                        dialog: drive, use relspesial.txt?, names, scattering\n"
    "                                 settings; waits for a key at its end\n"
    "  kostamu D n                    drive D (a-f); asks whether to use relspesial.txt, then\n"
    "                                 the dialog\n"
    "  kostamu D y                    drive D; the settings of relspesial.txt, no question,\n"
    "                                 no wait (a missing relspesial.txt is an error)\n"
    "  kostamu --settings FILE        the whole job from the TOML file FILE, no question, no\n"
    "                                 wait (keys: docs/settings.md)\n"
    "  --write-settings FILE          with a dialog or mode y: the settings of the run kept\n"
    "                                 in the TOML file FILE\n"
    "  -q, --quiet                    one line per temperature and the messages that matter\n"
    "  --accurate                     the kinetic integrals without the absolute error floor,\n"
    "                                 relative tolerance 1e-9 (smooth results, slower)\n"
    "  --help, --version\n"
    "\n"
    "A drive is a directory: $MCT_DRIVE_<letter>, else the working directory.\n"
    "Reads <input>_ALL.txt and relspesial.txt; writes <output>.txt, rzulplot0.txt,\n"
    "relspesial.txt (the settings of the last run), optionally Muhxxxx1_2.txt and the\n"
    "impurity-band plot files.\n"
    "\n"
    "Exit codes: 0 done; 1 an input or settings value that cannot be used, an output that\n"
    "cannot be written, a damaged all-data file, a result that is no number, end of input\n"
    "in the dialog; 200 the Kane weight of a hole band is not positive; 250 (-6)\n"
    "rzulplot0.txt cannot be created; 153 (-11111) not-a-number in the extremum search;\n"
    "255 (-1) a bad command line.\n";

#endif  // KINETICS_MESSAGES_H_
