#pragma once
// A UTF-8 literal (u8"...") as the bytes a script, a command line or a terminal carries: the
// tests' own literals are GBK where they are compiled as program texts.
#include <string>

namespace vardel::testing {

inline std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

}  // namespace vardel::testing
