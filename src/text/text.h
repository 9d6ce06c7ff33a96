#pragma once
// Texts inside the program are GBK bytes (Windows code page 936), compared and measured
// byte for byte. Files that hold Chinese literals are compiled with -fexec-charset=GBK.
#include <string>

namespace vardel {

using Text = std::string;

}  // namespace vardel
