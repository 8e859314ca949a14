// Counts as the companions write them in their reports and messages.
#pragma once

#include <cstdint>
#include <string>

namespace wotd {

// A count as the reports write it: 65536 as 65,536.
std::string with_commas(std::int64_t n);

}  // namespace wotd
