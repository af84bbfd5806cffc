#ifndef COMMON_QUOTED_DESCRIPTION_H_
#define COMMON_QUOTED_DESCRIPTION_H_

#include <cstddef>
#include <string>

// A parser's own description of a fault (toml++'s parse error) quotes the
// input it stopped at, a key of any length among it. It reaches a message
// tamed as a token is (common/text.h, quoted_token: control bytes as '?', cut
// with "..."), with room for its sentence: the longest toml++ writes has about
// 110 characters.
inline constexpr size_t kQuotedDescriptionMax = 160;
std::string quoted_description(const std::string& description);

#endif  // COMMON_QUOTED_DESCRIPTION_H_
