#pragma once
// The windowed program's network: every request runs in a helper process of its own
// (vardel-net, built from net/helper), so libcurl, its TLS libraries and their memory never
// enter the program, and a request that hangs is ended by ending its process. The calls are
// those of NetServices (net/net_services.h), which the helper runs; failures are logged here,
// one line each, the same as there.
#include <string>
#include <vector>

#include "form/platform.h"

namespace vardel {

// The helper's file name: beside the program (a build tree or an unpacked copy), then in the
// installed layout's libexec folder, reached from the program's own folder.
inline constexpr const char* kNetHelperName = "vardel-net";
std::vector<std::string> NetHelperCandidates(const std::string& programDirectory);
// The first candidate that is an executable file; the first of all when none is, so that the
// failure names where the helper was looked for.
std::string FindNetHelper(const std::string& programDirectory);
// The same for the program file this process runs.
std::string FindNetHelperOfThisProgram();

class NetProcess {
 public:
  NetProcess(std::string helperPath, std::string probeUrl);

  bool isOnline() const;
  // Online, and the probe page answers within the limits of one request.
  bool canReachInternet() const;
  HttpResult httpGet(const std::string& url, Deadline deadline) const;
  // Within 10 seconds in all, as the helper's own send.
  MailResult sendMail(const SmtpRequest& request) const;

 private:
  HttpResult fetch(const std::string& url, Deadline deadline) const;  // not logged

  std::string helperPath_;
  std::string probeUrl_;
};

}  // namespace vardel
