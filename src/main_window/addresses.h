#pragma once
// The program's fixed addresses. Reserved example domains: nothing here is a real service.
namespace vardel {

// The game community's forum: the status bar link, the guild page's hint and the
// recommendation texts of the job rules all name this one address.
inline constexpr const char* kForumAddress = "http://bbs.vardel.example.com";
inline constexpr const char* kSecondForumAddress = "http://www.vardel.example.org/bbs";
inline constexpr const char* kAuthorMailAddress = "author@vardel.example.com";
inline constexpr const char* kAuthorCredit = "作者:江湖小生";

// Update server: the three fixed paths are appended to this base.
inline constexpr const char* kUpdateServer = "http://update.vardel.example.com";

// Feedback mail account.
inline constexpr const char* kSmtpHost = "smtp.mail.example.net";
inline constexpr int kSmtpPort = 25;
inline constexpr const char* kSmtpUser = "vardel_feedback";
inline constexpr const char* kSmtpPassword = "20090512";
inline constexpr const char* kSenderAddress = "vardel_feedback@mail.example.net";

// The well-known page the feedback window's reachability test opens.
inline constexpr const char* kReachabilityProbeUrl = "http://www.example.com/";

}  // namespace vardel
