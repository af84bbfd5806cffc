#include "zonfer/entry.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "common/console.h"
#include "common/dialog.h"
#include "common/drive.h"
#include "common/reserved_names.h"
#include "common/stop.h"

const char kZonferHelpText[] =
    "zonfer - solves the carrier statistics of a sample self-consistently over its array of\n"
    "temperatures.\n"
    "\n"
    "Usage:\n"
    "  zonfer                          dialog: drive, output name, plot questions\n"
    "  zonfer D NAME c4 c5 tm4 tm5 r8  the whole job on the command line, no question, no\n"
    "                                  wait: drive D (a-f), output NAME (a plain name of at\n"
    "                                  most 16 characters), c4 and c5 (y/n, unused), tm4 and\n"
    "                                  tm5 (K: temperature of the conduction-band and the\n"
    "                                  impurity-band plot files, 0 none), r8 (nom or mod)\n"
    "                                  e.g. zonfer c m n n 0 0 nom\n"
    "  -q, --quiet                     one line per temperature and the messages that matter\n"
    "  --help, --version\n"
    "\n"
    "A drive is a directory: $MCT_DRIVE_<letter>, else the working directory.\n"
    "Reads ZONFINP.txt and ZULTEMPR.txt; writes NAME.txt, NAME_ALL.txt and the plot files\n"
    "(Fnhg_el.txt, Dfnhg_el.txt on drive E, Fimpus_iband.txt).\n"
    "\n"
    "Exit codes: 0 done; 1 an input that cannot be used, an output that cannot be written,\n"
    "a quantity that is no number, screening that does not settle, end of input in the\n"
    "dialog; 6 eDp10 not negative; 7 pri not in (0, 1); 12 the charge balance breaks down;\n"
    "55, 56 temperatures not decreasing; 153 (-11111) not-a-number in the extremum search or\n"
    "a gap that closes; 255 (-1) a bad command line.\n";
const char kUsageText[] =
    "\n Формат команды: Zonfer_cons[[.exe] бд иф ус4 ус5 тм4 тм5 р8], где\n"
    "   бд = буква_диска = a[b[c[d[e[f]]]]]],\n"
    "   иф = имя_файла без точки и расширения до 16 симв.,\n"
    "   ус4 = условие печати графика fnhg(z)   для c-зоны  = n[y],\n"
    "   ус5 = условие печати графика Fimpus(z) для Ds-зоны = n[y],\n"
    "   тм4 = температура для печати графика fnhg(z),   (0.0 - нет печати).\n"
    "   тм5 = температура для печати графика Fimpus(z), (0.0 - нет печати).\n"
    "   р8  = режим решения УЭН = nom[mod].\n";
const char kBadDriveLengthMessage[] =
    "\n Формат команды: Zonfer_cons[[.exe] бд иф ус4 ус5 тм4 тм5 р8],\n"
    " Параметр бд (диск!) должен состоять только из одной буквы!\n";
const char kBadDriveMessage[] =
    "\n Формат команды: Zonfer_cons[[.exe] бд иф ус4 ус5 тм4 тм5 р8,\n"
    " Неверно задана буква_диска = бд = a[b[c[d[e[f]]]]]].\n";
const char kBadNameLengthMessage[] =
    "\n Формат команды: Zonfer_cons[[.exe] бд иф ус4 ус5 тм4 тм5 р8],\n"
    " Длина параметра иф не долна превышать 16 символов!.\n";
const char kBadNameMessage[] =
    "\n Формат команды: Zonfer_cons[[.exe] бд иф ус4 ус5 тм4 тм5 р8],\n"
    " Параметр иф должен быть простым именем файла: не пустым, без '/', '\\',\n"
    " управляющих символов и без точки в начале!\n";
const char kBadCond4LengthMessage[] =
    "\n Формат команды: Zonfer_cons[[.exe] бд иф ус4 ус5 тм4 тм5 р8],\n"
    " Параметр ус4 должен состоять только из одной буквы!\n";
const char kBadCond4Message[] =
    "\n Формат команды: Zonfer_cons[[.exe] бд иф ус4 ус5 тм4 тм5 р8],\n"
    " Неверно задано условие ус4 = n[y].\n";
const char kBadCond5LengthMessage[] =
    "\n Формат команды: Zonfer_cons[[.exe] бд иф ус4 ус5 тм4 тм5 р8],\n"
    " Параметр ус5 должен состоять только из одной буквы!\n";
const char kBadCond5Message[] =
    "\n Формат команды: Zonfer_cons[[.exe] бд иф ус4 ус5 тм4 тм5 р8],\n"
    " Неверно задано условие ус5 = n[y].\n";
const char kBadModeLengthMessage[] =
    "\n Формат команды: Zonfer_cons[[.exe] бд иф ус4 ус5 тм4 тм5 р8],\n"
    " Параметр р8 должен состоять только из трёх букв!\n";
const char kBadModeMessage[] =
    "\n Формат команды: Zonfer_cons[[.exe] бд иф ус4 ус5 тм4 тм5 р8],\n"
    " Неверно задан параметр р8 = nom[mod].\n";
const char kBannerFormat[] =
    "                 Proc_eps_ = %-.2le\n--------------------- LET'S GO! ---------------------\n";
const char kDrivePrompt[] =
    "\n  Укажите букву диска, где расположены ZONFINP.txt, ZULTEMPR.txt и\n"
    " где будет создан выходной файл результатов -\n  ( A , B , C , D , E , F ) :";
const char kNamePrompt[] =
    "\n  Введите имя выходного файла (до 16 символов без точки и расширения!)\n   :";
const char kReservedNameMessage[] =
    "\n Формат команды: Zonfer_cons[[.exe] бд иф ус4 ус5 тм4 тм5 р8],\n"
    " Параметр иф не должен совпадать с именем входного файла или файла графика\n"
    " (ZONFINP, ZULTEMPR, ZULJOB, Fnhg_el, Dfnhg_el, Fimpus_iband, relspesial, rzulplot0,\n"
    "  файлы программы kostamu, <имя>_ALL)!\n";
const char kNameReservedDialogMessage[] =
    "\n  Имя не должно совпадать с именем входного файла или файла графика\n"
    "  (ZONFINP, ZULTEMPR, ZULJOB, Fnhg_el, Dfnhg_el, Fimpus_iband, relspesial, rzulplot0,\n"
    "   файлы программы kostamu, <имя>_ALL)!\n";
const char kNameNotPlainMessage[] =
    "\n  Имя должно быть простым именем файла: без '/', '\\', управляющих символов\n"
    "  и без точки в начале!\n";
const char kFnhgQuestion[] =
    "\n\n  Do you want to print graphics of fnhg(z) for c-band?  (Y/N)  ";
const char kFnhgTemperaturePrompt[] =
    "  Input: number (float > 0) - a temperature to print graphics of fnhg;\n"
    "        0.0 - no graphics.\n Please (usualy 0.)  ";
const char kFimpusQuestion[] =
    "\n\n  Do you want to print graphics of Fimpus(z) for Ds-band?  (Y/N)  ";
const char kFimpusTemperaturePrompt[] =
    "  Input: number (float > 0) - a temperature to print\n graphics of Fimpus for Ds-band;\n"
    "        0.0 - no graphics.\n Please (usualy 0.)  ";

namespace {

// Characters as the user counts them: a UTF-8 lead byte starts a character,
// continuation bytes do not.
size_t char_count(const char* s) {
  size_t n = 0;
  for (; *s; ++s)
    if ((static_cast<unsigned char>(*s) & 0xC0) != 0x80) ++n;
  return n;
}

std::string upper_ascii(const char* s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

bool is_yes_no(const char* s) {
  const std::string u = upper_ascii(s);
  return u == "Y" || u == "N";
}

}  // namespace

double leading_number(const char* s) {
  const char* p = s;
  while (*p == ' ' || *p == '\t') ++p;
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  const char* digits = p;
  while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
  bool any = p > digits;
  if (*p == '.') {
    const char* frac = ++p;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    any = any || p > frac;
  }
  if (!any) return 0.0;
  const char* end = p;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    const char* exp_digits = q;
    while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
    if (q > exp_digits) end = q;
  }
  // Only the decimal prefix is converted: hexadecimal forms, "inf" and "nan"
  // never reach strtod.
  const std::string number(start, end);
  return std::strtod(number.c_str(), nullptr);
}

bool is_reserved_output_name(const std::string& name) {
  // The results file <name>.txt must not replace the input of the run, a plot
  // file written later in the run, or a file of another program of the suite
  // (an all-data file <x>_ALL.txt among them). The all-data file
  // <name>_ALL.txt cannot meet any of those names: none ends so.
  return reserved_output_base_reason(name, SuiteProgram::zonfer) != nullptr;
}

ArgsStatus parse_command_line(int argc, const char* const* argv, RunOptions& opt,
                              const char** message) {
  if (argc == 1) return ArgsStatus::dialog;
  const auto bad = [message](const char* text) {
    *message = text;
    return ArgsStatus::bad;
  };
  if (argc != 8) return bad(kUsageText);

  const char* bd = argv[1];
  const char* name = argv[2];
  const char* c4 = argv[3];
  const char* c5 = argv[4];
  const char* r8 = argv[7];

  if (char_count(bd) > 1) return bad(kBadDriveLengthMessage);
  const std::string drive = upper_ascii(bd);
  if (drive.size() != 1 || !is_drive_letter(drive[0])) return bad(kBadDriveMessage);
  if (char_count(name) > 16) return bad(kBadNameLengthMessage);
  if (!is_plain_name(name)) return bad(kBadNameMessage);
  if (is_reserved_output_name(name) ||
      !output_name_refusal(drive_dir(drive[0]), std::string(name) + ".txt", SuiteProgram::zonfer)
           .empty())
    return bad(kReservedNameMessage);
  if (char_count(c4) > 1) return bad(kBadCond4LengthMessage);
  if (!is_yes_no(c4)) return bad(kBadCond4Message);
  if (char_count(c5) > 1) return bad(kBadCond5LengthMessage);
  if (!is_yes_no(c5)) return bad(kBadCond5Message);
  const double tm4 = leading_number(argv[5]);
  const double tm5 = leading_number(argv[6]);
  if (char_count(r8) != 3) return bad(kBadModeLengthMessage);
  const std::string mode = upper_ascii(r8);
  if (mode != "NOM" && mode != "MOD") return bad(kBadModeMessage);

  opt.drive = drive[0];
  opt.out_name = name;
  opt.cmdline_mode = true;
  opt.tm4 = tm4;
  opt.tm5 = tm5;
  opt.r8 = mode;
  return ArgsStatus::ok;
}

void ask_input_drive(FILE* in, RunOptions& opt) {
  for (;;) {
    const char drive = ask_drive(in, kDrivePrompt);
    const std::string path = drive_path(drive, "ZONFINP.txt");
    if (file_exists(path)) {
      opt.drive = drive;
      return;
    }
    const char letter[2] = {drive, '\0'};
    con_printf(kFileMissingFormat, path.c_str(), letter);
  }
}

void ask_output_and_plots(FILE* in, RunOptions& opt) {
  for (;;) {
    con_printf("%s", kNamePrompt);
    std::string name = read_name(in, 16);
    const bool plain = is_plain_name(name);
    if (plain && !is_reserved_output_name(name) &&
        output_name_refusal(drive_dir(opt.drive), name + ".txt", SuiteProgram::zonfer).empty()) {
      opt.out_name = name;
      break;
    }
    // A closed input can never supply a better name.
    if (std::feof(in)) dialog_end_of_input();
    con_printf("%s", plain ? kNameReservedDialogMessage : kNameNotPlainMessage);
  }

  con_printf("%s", kFnhgQuestion);
  bool yes = read_yes(in);
  con_printf("\n");
  if (yes) opt.tm4 = ask_double(in, kFnhgTemperaturePrompt);

  con_printf("%s", kFimpusQuestion);
  yes = read_yes(in);
  con_printf("\n");
  if (yes) opt.tm5 = ask_double(in, kFimpusTemperaturePrompt);
}

void start_run(int argc, const char* const* argv, FILE* in, RunContext& run) {
  const char* message = nullptr;
  const ArgsStatus args = parse_command_line(argc, argv, run.opt, &message);
  if (args == ArgsStatus::bad) {
    stop_run(-1, message);
  }

  if (args == ArgsStatus::dialog) {
    con_printf(kBannerFormat, run.num.Proc_eps_);
    ask_input_drive(in, run.opt);
  }

  const char drive = run.opt.drive;
  const char letter[2] = {drive, '\0'};
  run.zonfinp_path = drive_path(drive, "ZONFINP.txt");
  run.zultempr_path = drive_path(drive, "ZULTEMPR.txt");
  if (run.opt.cmdline_mode && !file_exists(run.zonfinp_path)) {
    stop_printf(1, kFileMissingFormat, run.zonfinp_path.c_str(), letter);
  }

  if (!run.opt.cmdline_mode) ask_output_and_plots(in, run.opt);

  run.results_path = drive_path(drive, run.opt.out_name + ".txt");
  run.alldata_path = drive_path(drive, run.opt.out_name + "_ALL.txt");
}
