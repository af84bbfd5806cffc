#ifndef PREP_MESSAGES_H_
#define PREP_MESSAGES_H_

#include "common/messages.h"

// Every text that quorin prints on the console, in one place. The dialog texts
// keep the wording and spacing that users of the sample dialog know by heart.

// Command line.
inline constexpr char kUsageText[] =
    "\n Формат команды: Quorin_cons[[.exe] режим буква_диска],\n где режим = f[k], буква_диска = "
    "a[b[c[d[e[f]]]]]],\n где f - данные из файла буква_диска:\\ZULJOB.txt, k - с клавиатуры.\n "
    "Выходные файлы: буква_диска:\\ZONFINP.txt и буква_диска:\\ZULTEMPR.txt.\n";
inline constexpr char kArgLengthText[] =
    "\n Формат команды: Quorin_cons[[.exe] режим буква_диска],\n где режим = f[k], буква_диска = "
    "a[b[c[d[e[f]]]]]]. Длина параметра > 1!\n";
inline constexpr char kArgModeText[] =
    "\n Формат команды: Quorin_cons[[.exe] режим буква_диска],\n Неверно задан режим = f[k].\n";
inline constexpr char kArgDriveText[] =
    "\n Формат команды: Quorin_cons[[.exe] режим буква_диска],\n Неверно задана буква_диска = "
    "a[b[c[d[e[f]]]]]].\n";

// Interactive start.
inline constexpr char kBannerText[] =
    "      Программа   Q U O R I N   \n Statistics Calculations of Charged Carriers and Charged "
    "Centers in Semiconducting CdHgTe.\n\n";
inline constexpr char kBannerPurposeText[] =
    " Primary estimation of Hall coefficient for low magnetic field\n at 1.0 - 400 K temperature "
    "region.\n\n";
inline constexpr char kModePrompt[] =
    " Нажмите соответствующую клавишу, чтобы выбрать режим ввода данных:\n\n        (K/k - с "
    "клавиатуры, F/f - из файла ZULJOB.txt)   ";
inline constexpr char kDrivePrompt[] =
    "\n Укажите букву диска, где расположены ZULJOB.txt и ZULTEMPR.txt\n  ( A , B , C , D , E , F "
    ")    ";

// Files.
inline constexpr char kMissingTemperatureFileFmt[] = "\n%s - file does not exist on drive %s:!\n";
inline constexpr char kCannotWriteFmt[] = "\n %s - cannot be written (drive %s:)!\n";

// Keyboard mode.
inline constexpr char kFirstRunPrompt[] = "\n Is this the first (start) running for the sample? (y/n) ";
inline constexpr char kTabListText[] =
    "\n\n 'tab' = npme , ldio , neut , ddbl , adbl , dbml , abml , edon , eacc ,\n         ibdo , "
    "ibac , ibdd , ibad , rbdo , rbac\n";
inline constexpr char kTabMeaningText[] = " Printing table is defined by variable 'tab'\n";
inline constexpr char kTabPrompt[] = " Input tab = (one of the above words) ";
inline constexpr char kTabWrongText[] = "\n  Error:, you have input wrong type of 'tab'!\n";
inline constexpr char kOutputNamePrompt[] = "\n Input name of output file (E:\\ZONFINP.txt)   ";
inline constexpr char kSamplePrompt[] =
    "\n\n Now You would type any information (up to 23 symbols, don't use 'SPACE'!) about your "
    "sample.\n Please,   ";

// Answers that do not fit: a short line, then the prompt again.
inline constexpr char kOneCharacterText[] = "\n Please answer with one character.\n";
inline constexpr char kTooLongFmt[] = "\n Too long: at most %d characters.\n";
inline constexpr char kSampleControlText[] = "\n Letters, digits and signs only, please.\n";
inline constexpr char kBadOutputNameText[] =
    "\n A plain file name of at most 15 characters, other than ZULJOB.txt and ZULTEMPR.txt,\n"
    " please (E:\\ZONFINP.txt or ZONFINP.txt).\n";
inline constexpr char kOutputNameWarningFmt[] =
    "\n Note: the solver reads ZONFINP.txt; it will not read %s.\n";
inline constexpr char kCountRangeText[] = "\n The number of temperatures must be 1 ... 200.\n";

// Temperature dialog.
inline constexpr char kTemperatureSourceText[] =
    "  You can input temperature array either from keyboard or\n from data-file ZULTEMPR.txt "
    "created by this program run before.\n";
inline constexpr char kTemperatureKeyboardPrompt[] =
    "  Do you want to input temperature array from keyboard? (y/n)   ";
inline constexpr char kTemperatureReadFmt[] =
    "\n ... ... Temperature array has been read from file %s successfully!\n\n";
inline constexpr char kTemperatureCountPrompt[] = " Input array dimension (number up to 200)  ";
// A value outside the domain the solver accepts (which value, its range).
inline constexpr char kOutOfDomainAgainFormat[] = "\n %s; input it again.\n";
inline constexpr char kTemperatureAgainText[] = " That value is not taken; input it again.\n";
inline constexpr char kTemperatureValuesText[] =
    "\n Input temperature values (only one number in line!).\n If you have taken a mistake, input "
    "negative value.\n";

// Scale factors of the double-charged centers.
inline constexpr char kScalePrompt[] =
    "\n Do you want to correct ground states scale-factors (helid,...,abea1)\n of double charged "
    "centers? (y/n)   ";
inline constexpr char kHelidPrompt[] = "  Usually: helid=helia=4  held=hela=1 \n Input helid=";
inline constexpr char kHeliaPrompt[] = "       helia=";
inline constexpr char kHeldPrompt[] = "       held =";
inline constexpr char kHelaPrompt[] = "       hela =";

// Deep centers.
inline constexpr char kDeepIntroText[] =
    "\n\n edp10,eap10 - energy levels of free-allocating (deep,maybe) donors \n               and "
    "acceptors,\n dp1,ap1     - its concentrations, respectively\n";
inline constexpr char kDeepUnitsText[] =
    "\n      edp10 <= 0\n      eap10 >= 0\n     [edp10]=[eap10]=eV\n     [dp1]=[ap1]=cm-3\n\n";
inline constexpr char kEdp10Prompt[] = " Input edp10=";
inline constexpr char kEdp10NegativeText[] = "\n edp10 must be NEGATIVE!\n";
inline constexpr char kEap10Prompt[] = "       eap10=";
inline constexpr char kDp1Prompt[] = "       dp1=";
inline constexpr char kAp1Prompt[] = "       ap1=";

// Composition, concentrations and accuracy.
inline constexpr char kCompositionIntroText[] =
    " xc - composition (mol.) of solid solution.\n ds,as,dd,ad - concentrations of single-charged "
    "(ds,as) and \n double-charged (dd,ad) donors and acceptors, respectively\n";
inline constexpr char kCompositionUnitsText[] = "\n        [ds] = [as] = [dd] = [ad] = cm-3\n\n";
inline constexpr char kXcPrompt[] = " Input xc=";
inline constexpr char kDsPrompt[] = "       ds=";
inline constexpr char kAsPrompt[] = "       as=";
inline constexpr char kDdPrompt[] = "       dd=";
inline constexpr char kAdPrompt[] = "       ad=";
inline constexpr char kAccuracyPrompt[] = "\n Do you want to correct accuracy parameters? (y/n)  ";
inline constexpr char kAccuracyText[] =
    "\n e - for Fermy level, re - for concentration, erd - for screening length.\n Usually:  e = "
    "0.1   re = 3e-5   erd = .002 \n";
inline constexpr char kEPrompt[] = " Input e  =";
inline constexpr char kRePrompt[] = "       re =";
inline constexpr char kErdPrompt[] = "       erd=";
inline constexpr char kOtherAccuracyPrompt[] =
    "\n Do you want to correct other accuracy parameters? (y/n)  ";
inline constexpr char kOtherAccuracyText[] =
    "\n    rel1,rele,reld - for Quanc8(),\n    rels - for double charged centers normalization.\n";
inline constexpr char kOtherAccuracyUsualText[] = " Usually: rel1,rele,reld = 1e-6  rels = 0.001\n";
inline constexpr char kRel1Prompt[] = " Input rel1=";
inline constexpr char kRelePrompt[] = "       rele=";
inline constexpr char kReldPrompt[] = "       reld=";
inline constexpr char kRelsPrompt[] = "       rels=";

// Matrix element and band-parameter coefficients.
inline constexpr char kMatrixPrompt[] = "\n Do you want to correct matrix element values? (y/n)  ";
inline constexpr char kMatrixText[] =
    "\n Pkane - matrix element of p-operator for c-v bands;\n M = H'= ya1 * xc - ya2; Г15с\n L-M-N = "
    "yaya1 - yaya2 * xc; 3*G-2*H'; G from Г12с\n A'    = cya1 * xc - cya2; Г15с\n L'    = cyl1 * "
    "xc - cyl2; F'+2*G; F' from Г1с.\n";
inline constexpr char kMatrixUsualText[] =
    "  Usually (approximation): \n Pkane=8.4e-8\n ya1=1.1    ya2=5.0   yaya1=7.0   yaya2=1.821\n "
    "cya1=0.25  cya2=0.7  cyl1=1.726  cyl2=7.0\n\n";
inline constexpr char kPkanePrompt[] = " Input Pkane=";
inline constexpr char kYa1Prompt[] = "       ya1  =";
inline constexpr char kYa2Prompt[] = "       ya2  =";
inline constexpr char kYaya1Prompt[] = "       yaya1=";
inline constexpr char kYaya2Prompt[] = "       yaya2=";
inline constexpr char kCya1Prompt[] = "       cya1=";
inline constexpr char kCya2Prompt[] = "       cya2=";
inline constexpr char kCyl1Prompt[] = "       cyl1=";
inline constexpr char kCyl2Prompt[] = "       cyl2=";

// Start approximations, fractions and impurity-band limits.
inline constexpr char kStartPrompt[] = "\n Do you want to correct start aproximations? (y/n)  ";
inline constexpr char kStartText[] =
    "\n rdeb,etah - start approximations for screening legnth and\n             Fermy level, "
    "respectively,\n tim       - temperature of frezzing of charged centers,\n pri       - factor "
    "for second approximation of the Fermy level.\t\t\t Must be 0.0 < pri < 1.0!\n";
inline constexpr char kStartUnitsText[] = "      [rdeb] = cm      etah = Fermy_level/kT\n";
inline constexpr char kStartUsualText[] =
    "      tim = (0.7 ... 0.9)*Tmelt (Tmelt=700-800 C)\n   Usually:\n    tim = 700 K\n    pri = "
    "0.2 ... 0.3\n    sds1,...,sad2,sec,shv = 0.0 ... 1.0\n    ib_spin = 0 or 1 \n    "
    "gDEF_gk_limit=2.e-3 gDEF_zw_limit=2.e-3 gPARAM_cb_ib=2.e-4 \n";
inline constexpr char kRdebPrompt[] = " Input rdeb=";
inline constexpr char kTimPrompt[] = "       tim =";
inline constexpr char kEtahPrompt[] = "       etah=";
inline constexpr char kPriPrompt[] = "       pri =";
inline constexpr char kPriRangeText[] = "\n 'pri' must be POSITIVE and less then 1.0!\n";
inline constexpr char kSds1Prompt[] = "       sds1=";
inline constexpr char kSdp1Prompt[] = "       sdp1=";
inline constexpr char kSas1Prompt[] = "       sas1=";
inline constexpr char kSap1Prompt[] = "       sap1=";
inline constexpr char kSdd1Prompt[] = "       sdd1=";
inline constexpr char kSdd2Prompt[] = "       sdd2=";
inline constexpr char kSad1Prompt[] = "       sad1=";
inline constexpr char kSad2Prompt[] = "       sad2=";
inline constexpr char kSecPrompt[] = "       sec =";
inline constexpr char kShvPrompt[] = "       shv =";
inline constexpr char kIbSpinPrompt[] = "       ib_spin =";
inline constexpr char kGkLimitPrompt[] = "       gDEF_gk_limit =";
inline constexpr char kZwLimitPrompt[] = "       gDEF_zw_limit =";
inline constexpr char kCbIbPrompt[] = "       gPARAM_cb_ib =";

// Finish.
inline constexpr char kDataWrittenFmt[] = "\n ... ... Data have been write to file %s successfully!\n\n";
// The same as one line, for -q.
inline constexpr char kQuietDataWrittenFmt[] = "quorin: %s written\n";
inline constexpr char kFinalWaitText[] = " O'K! Press any key...  ";

// Job file.
inline constexpr char kJobReadFmt[] = "\n%s   ... ... Data have been read from file %s successfully!\n\n";
inline constexpr char kJobErrorFmt[] = "\n%s   Error at data reading from file %s\n";
inline constexpr char kJobErrorDetailFmt[] = "   (%s)\n";

// --- command line -------------------------------------------------------------------
inline constexpr char kQuorinHelpText[] =
    "quorin - prepares the solver input of a sample from a dialog or from the job file.\n"
    "\n"
    "Usage:\n"
    "  quorin           dialog: mode (K keyboard, F job file) and drive; waits at its end\n"
    "  quorin f D       the job file ZULJOB.txt on drive D (a-f), no question, no wait\n"
    "  quorin k D       the keyboard dialog on drive D\n"
    "  -q, --quiet      only the messages that matter\n"
    "  --help, --version\n"
    "\n"
    "A drive is a directory: $MCT_DRIVE_<letter>, else the working directory.\n"
    "Reads ZULJOB.txt (mode F); writes ZULJOB.txt (mode K), ZULTEMPR.txt and the sample\n"
    "file named in the job (ZONFINP.txt), each whole.\n"
    "\n"
    "Exit codes: 0 done; 1 a missing input, an output that cannot be written, end of input\n"
    "in the dialog, the answer no to the first-run question; 7 pri not in (0, 1); 11 a job\n"
    "file that cannot be read or holds a bad value; 255 (-1) a bad command line.\n";

#endif  // PREP_MESSAGES_H_
