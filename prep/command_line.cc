#include "prep/command_line.h"

#include <cctype>

#include "common/drive.h"
#include "prep/answers.h"
#include "prep/messages.h"

CommandLineStatus parse_command_line(const std::vector<std::string>& args, CommandLine& out) {
  out = CommandLine{};
  if (args.empty()) return CommandLineStatus::interactive;
  if (args.size() != 2) return CommandLineStatus::wrong_count;
  // Lengths count characters: a Cyrillic letter is one, as on the Windows-1251 console.
  if (character_count(args[0]) > 1 || character_count(args[1]) > 1)
    return CommandLineStatus::too_long;
  // An empty argument reads as the character 0, which is neither a mode nor a drive.
  const char mode = static_cast<char>(std::toupper(static_cast<unsigned char>(args[0][0])));
  if (mode != 'K' && mode != 'F') return CommandLineStatus::bad_mode;
  const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(args[1][0])));
  if (!is_drive_letter(drive)) return CommandLineStatus::bad_drive;
  out.mode = mode;
  out.drive = drive;
  return CommandLineStatus::batch;
}

const char* command_line_message(CommandLineStatus status) {
  switch (status) {
    case CommandLineStatus::wrong_count: return kUsageText;
    case CommandLineStatus::too_long: return kArgLengthText;
    case CommandLineStatus::bad_mode: return kArgModeText;
    case CommandLineStatus::bad_drive: return kArgDriveText;
    case CommandLineStatus::interactive:
    case CommandLineStatus::batch: break;
  }
  return nullptr;
}
