#ifndef COMMON_MESSAGES_H_
#define COMMON_MESSAGES_H_

// Console texts that several programs of the suite print alike.

// A file a program needs is not on the chosen drive (path, drive letter).
inline constexpr char kFileMissingFormat[] = "%s - file does not exist on drive %s:!\n";
// The line after it where no dialog asks again (a settings file, mode Y, a run
// of a file the dialog accepted): which directory the drive is (letter, path).
inline constexpr char kDriveLocationFormat[] = " (drive %s: is the directory %s)\n";
// An output file cannot be written (path, drive letter).
inline constexpr char kAccessDeniedFormat[] = "%s - access denied (drive %s:)!\n";
// An output file lost part of its text on the way to the disk (a full disk, a
// failing device): the run must not be taken for a success (path, drive letter).
inline constexpr char kNotWrittenFormat[] =
    "\n %s - the results could not all be written (drive %s:)!\n";
// The closing wait of a program that ends normally.
inline constexpr char kPressAnyKeyText[] = "\n O'k! Press any key.";
// The second start value of the Fermi-level search lies outside (0, 1) (exit 7).
inline constexpr char kBadPriMessage[] =
    "\n Коэффициент второго начального значения\n   приведенного уровня Ферми 'pri' должен быть\n"
    "   больше 0.0 и меньше 1.0!\n   Исправьте входные данные!\n";

// --- reading an all-data file and naming the results file ---------------------
// The source of the data, printed before the drive is asked.
inline constexpr char kAllDataSourceText[] =
    " Данные для этой программы находятся в файле, созданном\n"
    " программами \"quorin(zonfer)\".\n";
inline constexpr char kInputDrivePrompt[] =
    "\n  Укажите букву диска, где расположен этот входной файл -\n"
    "  ( A , B , C , D , E , F ) :";
// The results name of a program that allows it 16 characters.
inline constexpr char kOutputName16Prompt[] =
    "\n  Введите имя выходного файла (на том же диске!)\n"
    " до 16 символов (без точки и расширения!)\n   :";
// Names typed in a dialog must stay plain file names in the drive root.
inline constexpr char kPlainNameText[] =
    "\n  A plain file name, please: no path, no ':', no leading dot, no control characters.\n";
inline constexpr char kNameWithBlankText[] = "\n  A name without blanks, please.\n";
// The results name is the solver's own table of the input (its name without _ALL).
inline constexpr char kSolverTableText[] =
    "\n  The results file would overwrite the solver's table of this sample; another name, please.\n";
// The results name is the one the kinetic program keeps in relspesial.txt.
inline constexpr char kKineticResultsText[] =
    "\n  The results file would overwrite the kinetic program's results; another name, please.\n";
inline constexpr char kNameTooLongFormat[] = "\n  A name of at most %d characters, please.\n";
inline constexpr char kSameAsInputText[] =
    "\n  The results file would overwrite the input file; another name, please.\n";
inline constexpr char kInputUnreadableFormat[] = "\n %s - the file cannot be read!\n";
inline constexpr char kBadHeaderFormat[] = "\n %s - the header of the file is incomplete: %s.\n";
// A header value that is no number, a header line of the wrong length, or a
// value outside its range (path, what is wrong).
inline constexpr char kHeaderDamagedFormat[] = "\n %s - the header of the file is damaged: %s.\n";
// A header without a single complete temperature block after it (path).
inline constexpr char kNoCompleteBlockFormat[] =
    "\n %s - the file holds no complete temperature block.\n";
inline constexpr char kCannotCreateFormat[] =
    "\n %s - the results file cannot be created (drive %s:)!\n";
inline constexpr char kShortFileFormat[] = "\n The file holds %d of %d temperatures.\n";
// A temperature block that is no block of numbers (path, its number, what is wrong).
inline constexpr char kBlockDamagedFormat[] =
    "\n %s - temperature block %d of the file is damaged: %s.\n";
// --- settings files (TOML) ------------------------------------------------------
// A settings file that cannot be used (its path, what is wrong with it).
inline constexpr char kSettingsTomlRefusedFormat[] = "\n %s - the settings file cannot be used: %s.\n";
// The answers of a dialog could not be kept in a settings file (path, why).
inline constexpr char kSettingsTomlNotWrittenFormat[] =
    "\n %s - the settings file cannot be written: %s.\n";
// --settings takes the whole job: the program's own arguments make no sense beside it.
inline constexpr char kSettingsAloneText[] =
    "\n --settings takes the whole job; no other argument beside it, please.\n";
// A kinetic program without a command line of its own was given one.
inline constexpr char kNoArgumentsFormat[] =
    "\n %s takes no arguments but --settings FILE, --write-settings FILE, -q, --help and "
    "--version.\n";

// The wait before an error exit.
inline constexpr char kPressKeyText[] = "\n Press any key.";

#endif  // COMMON_MESSAGES_H_
