#ifndef COMMON_DRIVE_H_
#define COMMON_DRIVE_H_

#include <string>

// A drive letter A-F names a directory: $MCT_DRIVE_<letter> or, when that is
// unset or empty, the current directory ".". All files of a run lie there.

// True for 'A'..'F' (upper case only; callers upper-case first).
bool is_drive_letter(char c);

// Directory behind a drive letter (upper case A-F).
std::string drive_dir(char letter);

// The directory behind a drive letter as an absolute path, for messages
// that must say where a file was looked for ("." means nothing to the user
// of a settings file run from elsewhere). The unresolved directory when it
// cannot be resolved.
std::string drive_location(char letter);

// Full path of a plain file name on a drive: drive_dir(letter) + "/" + name.
std::string drive_path(char letter, const std::string& name);

// A plain name stays inside its drive directory: not empty, no '/', no '\\',
// no ':', no leading '.', no control characters.
bool is_plain_name(const std::string& name);

bool file_exists(const std::string& path);

// A regular file that this process can open for reading. A directory, a
// FIFO or a device is not one: opening a FIFO without a writer would wait for
// ever, and an input of the suite is always a file of an earlier run.
bool regular_file_readable(const std::string& path);

// Write-access test on an existing path (the file is not modified).
bool file_writable(const std::string& path);

// True when both paths name one file: the same text, or the same device and
// inode (a link, or a drive directory reached by two names). Writing the
// results over a file still to be read would destroy its data.
bool same_file(const std::string& a, const std::string& b);

#endif  // COMMON_DRIVE_H_
