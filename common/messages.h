#ifndef COMMON_MESSAGES_H_
#define COMMON_MESSAGES_H_

// Console texts that several programs of the suite print alike.

// A file a program needs is not on the chosen drive (path, drive letter).
inline constexpr char kFileMissingFormat[] = "%s - file does not exist on drive %s:!\n";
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

#endif  // COMMON_MESSAGES_H_
