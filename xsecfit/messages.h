#ifndef XSECFIT_MESSAGES_H_
#define XSECFIT_MESSAGES_H_

// Texts of the cross-section program that the relaxation-time program does
// not print; the shared ones are in common/scatter_dialog.h.

inline constexpr char kXsecInputNamePrompt[] =
    "\n  Введите имя существующего входного файла (обычно m; в конце у него _ALL!)\n"
    " до 16 символов (без _ALL в конце и без точки и расширения!)\n   :";
inline constexpr char kXsecTemperaturePrompt[] =
    "\n Выберите рабочую температуру из массива входных данных\n (во входном файле):  ";
inline constexpr char kXsecNotFoundFormat[] =
    "\n*ERROR: Температура %-.4lf K не найдена во входном массиве!\n\n";

// Console lines of every record read.
inline constexpr char kXsecRecordLine1Format[] = "T=%-.3lf Eg=%-.3le meo=%-.3le mlohb=%-.3le\n";
inline constexpr char kXsecRecordLine2Format[] =
    "pdo=%-.3le pdorelx=%-.3le pdp1=%-.3le pdp1relx=%-.3le\n\n";

// The results file.
inline constexpr char kXsecTitle[] =
    "Аппроксимация дифференциального сечения рассеяния донорной примесью Ds.\n"
    "A1Repuls,A1Attract - для отталкивающего и притягивающего потенциалов, соответственно.\n"
    "Метод парциальных волн (partial wave analysis) по J.Phys.Chem.Solids, 1957, Tolvenar.\n"
    "A1Born - борновское приближение. k12 - приведенный квадрат волнового вектора,\n"
    "Все A1... безразмерные величины (см. оригинальную работу). R1 - безразмерный радиус "
    "экранирования.\n"
    "Z - заряд ионизированного рассеивающего центра.\n";
inline constexpr char kXsecSettingsFormat[] =
    " Dedis=%-.2g;epsin=%-.3g;phbo=%-5s;jibc=%-1i;irev251=%-1i;fimbnd=%-.1f;k12B0_=%-.2e\n";
inline constexpr char kXsecIrevNote[] =
    "irev251 - f251b changes signe in impurity bands or not,\n"
    "fimbnd - factor for kinetic coeffic. of impurity bands.\n";
inline constexpr char kXsecCbandHeaderFormat[] =
    "Conduction band.\nT=%-.3f Z=%-.1f meo=%-.4e eps0=%-.4e Rdeb=%-.4e R1=%-.4e\n"
    "R1=rdeb*meo/epso/(2.8*a0)=6.7490245e7*rdeb*meo/epso eta=%-.4e\n";
inline constexpr char kXsecDs1HeaderFormat[] =
    "Impurity band Ds1\nT=%-.3f Z=%-.1f mb=%-.4e eps0=%-.4e Rdeb=%-.4e  R1=%-.4e\n"
    " R1=rdeb*mb/epso/(2.8*a0)=6.7490245e7*rdeb*mb/epso\n fer(bott.=0)=%-.4e  zbfs=%-.4e\n";
inline constexpr char kXsecDd4HeaderFormat[] =
    "Impurity band Dd4\nT=%-.3f Z=%-.1f mb=%-.4e eps0=%-.4e Rdeb=%-.4e  R1=%-.4e\n"
    " R1=rdeb*mb/epso/(2.8*a0)=6.7490245e7*rdeb*mb/epso\n fer(bott.=0)=%-.4e  zbfs=%-.4e\n";
inline constexpr char kXsecColumnsLine[] = " k12;z=(E/kT);A1Repuls;A1Attract;A1Born;Fcc\n";
inline constexpr char kXsecRowFormat[] = "%.5lf;%-.4e;%-.4e;%-.4e;%-.4e;%-.4e\n";

// --- command line -------------------------------------------------------------------
inline constexpr char kXsecHelpText[] =
    "xsecfit - transport factors A1Repuls, A1Attract, A1Born and Fcc of a screened charged\n"
    "center against k12 at one temperature of a solver run: conduction band, Ds1 and Dd4\n"
    "impurity bands.\n"
    "\n"
    "Usage:\n"
    "  xsecfit                          dialog: drive, input and output names, scattering\n"
    "                                   settings, working temperature; waits for a key at its end\n"
    "  xsecfit --write-settings FILE    the dialog, its answers kept in the TOML file FILE\n"
    "  xsecfit --settings FILE          the whole job from the TOML file FILE, no question,\n"
    "                                   no wait (keys: docs/settings.md)\n"
    "  -q, --quiet                      only the chosen temperature's lines and the messages\n"
    "                                   that matter\n"
    "  --help, --version\n"
    "\n"
    "Reads <input>_ALL.txt on the drive (a directory: $MCT_DRIVE_<letter>, else the\n"
    "working directory); writes <output>.txt there, whole.\n"
    "\n"
    "Exit codes: 0 done; 1 an input or settings value that cannot be used (a temperature\n"
    "the file does not hold among them), a damaged all-data file, results not all written\n"
    "or not finite, end of input in the dialog; 2 the results file cannot be created;\n"
    "255 (-1) a bad command line.\n";
// The working temperature of a settings file is none of the all-data file's (T, path).
inline constexpr char kXsecSettingsTNotFoundFormat[] =
    "\n T = %.10g K (the key T of the settings file) is no temperature of %s.\n";

#endif  // XSECFIT_MESSAGES_H_
