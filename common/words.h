#ifndef COMMON_WORDS_H_
#define COMMON_WORDS_H_

#include <string>
#include <vector>

// Words of the texts the user types or the programs read back: counted as the
// Windows-1251 files count them, split as the settings and job files are
// split, and compared as the keywords are compared.

// Characters of a UTF-8 word: bytes that continue a character do not count,
// so a Cyrillic letter is one character, as it is one byte in the files and
// on a Windows-1251 console.
int character_count(const std::string& word);

// The words of a text, in order; blanks, tabs, line ends, vertical tabs and
// form feeds separate them, and a run of them is one separator.
std::vector<std::string> split_words(const std::string& text);

// The word with its ASCII letters upper-cased; every other byte (a Cyrillic
// letter among them) stays as it is.
std::string upper_ascii(std::string word);

#endif  // COMMON_WORDS_H_
