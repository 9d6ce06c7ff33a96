/*
 * Forwards both requests to this folder's libcurl functions in the calling process, with the
 * deadline unchanged. NetClient does the logging.
 */
#include "net_curl/curl_net_client.h"

#include "net_curl/http_client.h"
#include "net_curl/smtp_client.h"

namespace vardel {

HttpResult CurlNetClient::fetch(const std::string& url, Deadline deadline) const { return httpFetch(url, deadline); }

MailResult CurlNetClient::send(const SmtpRequest& request, Deadline deadline) const {
  return sendSmtp(request, deadline);
}

}  // namespace vardel
