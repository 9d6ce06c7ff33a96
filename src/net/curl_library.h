#pragma once
// libcurl is opened when the network is first used, not when the program starts: it and the
// libraries it needs would otherwise be mapped and relocated before the first window shows.
// The curl_* functions this folder calls are defined in curl_library.cpp and forward to the
// opened library; while it cannot be opened they fail like libcurl does when out of memory.
#include <string>

namespace vardel {

// Why libcurl cannot be used, e.g. "libcurl.so.4: cannot open shared object file: No such
// file or directory"; empty once it is open. The first call opens it (once per process).
const std::string& CurlLibraryProblem();

// Opens the named library and finds every entry point the forwarders need, without keeping
// it: what went wrong, empty when all went well. CurlLibraryProblem() does this for libcurl.
std::string ProbeCurlLibrary(const char* fileName);

}  // namespace vardel
