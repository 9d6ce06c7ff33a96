/*
 * Loads libcurl with dlopen on first use and defines the curl_* functions the rest of the network
 * code calls. Each of them forwards to the same-named function of the loaded library. Curl() opens
 * it once per process and keeps the entry points together with a problem text. Every forwarder
 * first asks Loaded(); without the library it returns CURLE_FAILED_INIT, a null pointer or a fixed
 * message instead. ProbeCurlLibrary runs the same open and lookup on any file and closes it again,
 * touching nothing Curl() holds.
 */
#include "net/curl_library.h"

#include <dlfcn.h>

#include <cstdarg>
#include <mutex>

// The forwarders below take the names of libcurl's functions; its header's type-checking
// macros would rename them.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace vardel {
namespace {

constexpr const char* kCurlFileName = "libcurl.so.4";

using SetoptLong = CURLcode (*)(CURL*, CURLoption, long);
using SetoptPointer = CURLcode (*)(CURL*, CURLoption, void*);
using SetoptFunction = CURLcode (*)(CURL*, CURLoption, void (*)());
using SetoptOffset = CURLcode (*)(CURL*, CURLoption, curl_off_t);
using Getinfo = CURLcode (*)(CURL*, CURLINFO, void*);

// Every member starts out null, so a failed Open hands back an entry set with nothing callable.
struct CurlEntryPoints {
  CURLcode (*globalInit)(long) = nullptr;
  CURL* (*easyInit)() = nullptr;
  void* easySetopt = nullptr;  // variadic: called through the type its option takes
  CURLcode (*easyPerform)(CURL*) = nullptr;
  void* easyGetinfo = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;
  curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
  void (*slistFreeAll)(curl_slist*) = nullptr;
};

// On a missing symbol, problem names it and function is left as it was; for the void* members the
// cast changes nothing.
template <typename Function>
bool Find(void* library, const char* fileName, const char* name, Function& function, std::string& problem) {
  void* address = dlsym(library, name);
  if (address == nullptr) {
    problem = std::string(fileName) + " lacks " + name;
    return false;
  }
  function = reinterpret_cast<Function>(address);
  return true;
}

// The entry points of the named library; problem says why there are none.
CurlEntryPoints Open(const char* fileName, std::string& problem, void*& library) {
  CurlEntryPoints curl;
  // Local: nothing else in the process is to bind to it by chance.
  library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  // dlerror's own text is used when there is one; otherwise the fallback names the file.
  if (library == nullptr) {
    const char* why = dlerror();
    problem = why != nullptr ? why : std::string(fileName) + " cannot be opened";
    return curl;
  }
  // The && chain stops at the first missing name, so problem names exactly that one.
  const bool all = Find(library, fileName, "curl_global_init", curl.globalInit, problem) &&
                   Find(library, fileName, "curl_easy_init", curl.easyInit, problem) &&
                   Find(library, fileName, "curl_easy_setopt", curl.easySetopt, problem) &&
                   Find(library, fileName, "curl_easy_perform", curl.easyPerform, problem) &&
                   Find(library, fileName, "curl_easy_getinfo", curl.easyGetinfo, problem) &&
                   Find(library, fileName, "curl_easy_cleanup", curl.easyCleanup, problem) &&
                   Find(library, fileName, "curl_easy_strerror", curl.easyStrerror, problem) &&
                   Find(library, fileName, "curl_slist_append", curl.slistAppend, problem) &&
                   Find(library, fileName, "curl_slist_free_all", curl.slistFreeAll, problem);
  // library is reset so that ProbeCurlLibrary does not close it a second time.
  if (!all) {
    dlclose(library);
    library = nullptr;
    return CurlEntryPoints{};
  }
  return curl;
}

struct LoadedCurl {
  CurlEntryPoints entry;
  std::string problem;
};

// Opened once for the process and never closed: handles may live until it ends.
const LoadedCurl& Curl() {
  static std::once_flag once;
  static LoadedCurl loaded;
  std::call_once(once, [] {
    // The handle is dropped here, so nothing can close the library later.
    void* library = nullptr;
    loaded.entry = Open(kCurlFileName, loaded.problem, library);
  });
  return loaded;
}

// Both failure paths of Open set problem, so an empty problem means every entry point was found.
bool Loaded() { return Curl().problem.empty(); }

}  // namespace

const std::string& CurlLibraryProblem() { return Curl().problem; }

std::string ProbeCurlLibrary(const char* fileName) {
  std::string problem;
  void* library = nullptr;
  Open(fileName, problem, library);
  // Only a successful Open leaves library set; it is then closed, since the probe keeps nothing.
  if (library != nullptr) dlclose(library);
  return problem;
}

}  // namespace vardel

using vardel::Curl;
using vardel::Getinfo;
using vardel::Loaded;
using vardel::SetoptFunction;
using vardel::SetoptLong;
using vardel::SetoptOffset;
using vardel::SetoptPointer;

extern "C" {

CURLcode curl_global_init(long flags) { return Loaded() ? Curl().entry.globalInit(flags) : CURLE_FAILED_INIT; }

CURL* curl_easy_init() { return Loaded() ? Curl().entry.easyInit() : nullptr; }

// The argument's type follows from the range the option's number lies in.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
  if (!Loaded()) return CURLE_FAILED_INIT;
  void* setopt = Curl().entry.easySetopt;
  va_list arguments;
  va_start(arguments, option);
  CURLcode code;
  // Option numbers carry their argument type as a base offset. For example,
  // CURLOPT_CONNECTTIMEOUT_MS lies below CURLOPTTYPE_OBJECTPOINT and is read as long.
  // CURLOPT_PROXY, 10004, falls in the object-pointer range, so its string is read as void*.
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    code = reinterpret_cast<SetoptLong>(setopt)(handle, option, va_arg(arguments, long));
  } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
    code = reinterpret_cast<SetoptPointer>(setopt)(handle, option, va_arg(arguments, void*));
  } else if (option < CURLOPTTYPE_OFF_T) {
    using AnyFunction = void (*)();
    code = reinterpret_cast<SetoptFunction>(setopt)(handle, option, va_arg(arguments, AnyFunction));
  } else if (option < CURLOPTTYPE_BLOB) {
    code = reinterpret_cast<SetoptOffset>(setopt)(handle, option, va_arg(arguments, curl_off_t));
  } else {
    // Blob options, and any option numbered beyond them, take a pointer as well.
    code = reinterpret_cast<SetoptPointer>(setopt)(handle, option, va_arg(arguments, void*));
  }
  va_end(arguments);
  return code;
}

CURLcode curl_easy_perform(CURL* handle) { return Loaded() ? Curl().entry.easyPerform(handle) : CURLE_FAILED_INIT; }

// Every piece of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
  if (!Loaded()) return CURLE_FAILED_INIT;
  va_list arguments;
  va_start(arguments, info);
  // Exactly one pointer is read, whatever info asks for, and it is handed on unchanged.
  void* target = va_arg(arguments, void*);
  va_end(arguments);
  return reinterpret_cast<Getinfo>(Curl().entry.easyGetinfo)(handle, info, target);
}

void curl_easy_cleanup(CURL* handle) {
  if (Loaded()) Curl().entry.easyCleanup(handle);
}

const char* curl_easy_strerror(CURLcode code) {
  return Loaded() ? Curl().entry.easyStrerror(code) : "libcurl could not be loaded";
}

// AppendToList treats a null result as failure and leaves its list as it was.
curl_slist* curl_slist_append(curl_slist* list, const char* line) {
  return Loaded() ? Curl().entry.slistAppend(list, line) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
  if (Loaded()) Curl().entry.slistFreeAll(list);
}

}  // extern "C"
