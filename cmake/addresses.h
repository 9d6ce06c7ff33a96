#pragma once
// The program's addresses and its feedback mail account. Whoever builds the program sets them
// (the VARDEL_* CMake settings); the defaults are placeholders on reserved example domains.
// The build copies this file beside the header it generates from those settings, so every
// folder may include it as "addresses.h". It holds no Chinese text: the WebAssembly build
// rewrites the literals of src/ only.
#include "build_settings.h"

namespace vardel {

// The game community's forum: the status bar link, the guild page's hint and the
// recommendation texts of the job rules all name this one address.
inline constexpr const char* kForumAddress = VARDEL_FORUM_URL;
inline constexpr const char* kSecondForumAddress = VARDEL_SECOND_FORUM_URL;
inline constexpr const char* kAuthorMailAddress = VARDEL_AUTHOR_MAIL;

// Update server: the three fixed paths are appended to this base.
inline constexpr const char* kUpdateServer = VARDEL_UPDATE_URL;

// Feedback mail account.
inline constexpr const char* kSmtpHost = VARDEL_SMTP_HOST;
inline constexpr int kSmtpPort = VARDEL_SMTP_PORT;
inline constexpr const char* kSmtpUser = VARDEL_SMTP_USER;
inline constexpr const char* kSmtpPassword = VARDEL_SMTP_PASSWORD;
inline constexpr const char* kSenderAddress = VARDEL_SENDER_MAIL;

// The well-known page the feedback window's reachability test opens.
inline constexpr const char* kReachabilityProbeUrl = VARDEL_PROBE_URL;

}  // namespace vardel
