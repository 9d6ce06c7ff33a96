#pragma once
// The recording platform of the other tests, going to the network through the program's
// own clients.
#include "net_curl/http_client.h"
#include "net_curl/smtp_client.h"
#include "support/recording_platform.h"

namespace vardel::testing {

class NetworkPlatform : public RecordingPlatform {
 public:
  NetworkPlatform() { online = true; }

  HttpResult httpGet(const std::string& url, Deadline deadline) override {
    RecordingPlatform::httpGet(url, deadline);
    return httpFetch(url, deadline);
  }
  MailResult sendMail(const SmtpRequest& request) override {
    RecordingPlatform::sendMail(request);
    return sendSmtp(request);
  }
};

}  // namespace vardel::testing
