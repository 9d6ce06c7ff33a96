#pragma once
// Texts inside the program are GBK bytes (Windows code page 936), compared and measured
// byte for byte. The libraries that hold Chinese literals are compiled with
// -fexec-charset=GB18030, which gives GBK's bytes for every character GBK has.
#include <string>

namespace vardel {

using Text = std::string;

}  // namespace vardel
