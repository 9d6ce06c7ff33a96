#pragma once
// The windowed program's network client: every request runs in a helper process of its own
// (vardel-net, built from net_curl/helper), so libcurl, its TLS libraries and their memory
// never enter the program, and a request that hangs is ended by ending its process. The
// helper answers by the request's deadline plus two seconds, or is killed.
#include <string>
#include <vector>

#include "net/net_client.h"

namespace vardel {

// The helper's file name: beside the program (a build tree or an unpacked copy), then in the
// installed layout's libexec folder, reached from the program's own folder.
inline constexpr const char* kNetHelperName = "vardel-net";
std::vector<std::string> netHelperCandidates(const std::string& programDirectory);
// The first candidate that is an executable file; the first of all when none is, so that the
// failure names where the helper was looked for.
std::string findNetHelper(const std::string& programDirectory);
// The same for the program file this process runs.
std::string findNetHelperOfThisProgram();

class HelperNetClient : public NetClient {
 public:
  HelperNetClient(std::string helperPath, std::string probeUrl);

 private:
  HttpResult fetch(const std::string& url, Deadline deadline) const override;
  MailResult send(const SmtpRequest& request, Deadline deadline) const override;

  std::string helperPath_;
};

}  // namespace vardel
