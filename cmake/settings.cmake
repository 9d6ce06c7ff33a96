# Settings for whoever ships the program: the addresses it shows and opens, its update server
# and the account its feedback mail goes out with. The defaults are placeholders on reserved
# example domains, short enough that the status bar and the guild page's hint show them whole
# (tests/gui/qt_form_view_test measures them); set real ones at configure time, e.g.
#   cmake -S . -B build -DVARDEL_FORUM_URL=http://bbs.example.net ...
# The values are compiled in through a generated header, not -D flags, so the mail password
# shows up in no compile command and no build log.

set(vardel_address_settings
  VARDEL_FORUM_URL        "http://bbs.vardel.example"          "Forum: the status bar link, the guild page's hint and the job advice"
  VARDEL_SECOND_FORUM_URL "http://vardel.example/bbs"          "Second forum, named in the status bar"
  VARDEL_AUTHOR_MAIL      "author@vardel.example"              "The author's mail address: status bar, feedback hint and feedback recipient"
  VARDEL_UPDATE_URL       "http://update.vardel.example.com"   "Update server: the three fixed paths are appended to it"
  VARDEL_SMTP_HOST        "smtp.mail.example.net"              "SMTP server of the feedback mail"
  VARDEL_SMTP_USER        "vardel_feedback"                    "Login of the feedback mail account"
  VARDEL_SMTP_PASSWORD    "20090512"                           "Password of the feedback mail account"
  VARDEL_SENDER_MAIL      "vardel_feedback@mail.example.net"   "Sender address of the feedback mail"
  VARDEL_PROBE_URL        "http://www.example.com/"            "Well-known page the feedback window's reachability test opens"
  VARDEL_APP_ID           "org.example.vardel"                 "Application id: names the desktop entry and the AppStream metainfo"
  VARDEL_LICENSE          "LicenseRef-proprietary"             "The program's licence, as an SPDX expression: the metainfo and the about box"
)
set(VARDEL_SMTP_PORT 25 CACHE STRING "Port of the SMTP server of the feedback mail")

while(vardel_address_settings)
  list(POP_FRONT vardel_address_settings name default help)
  set(${name} "${default}" CACHE STRING "${help}")
  set(${name}_DEFAULT "${default}")
  # The value becomes a C string literal: printable ASCII without quote or backslash.
  if(NOT "${${name}}" MATCHES "^[ -~]+$" OR "${${name}}" MATCHES "[\"\\\\]")
    message(FATAL_ERROR "${name}: printable ASCII only, without \" and \\")
  endif()
endwhile()
if(NOT VARDEL_SMTP_PORT MATCHES "^[0-9]+$" OR VARDEL_SMTP_PORT LESS 1 OR VARDEL_SMTP_PORT GREATER 65535)
  message(FATAL_ERROR "VARDEL_SMTP_PORT: a port number from 1 to 65535")
endif()
mark_as_advanced(VARDEL_SMTP_PASSWORD)

set(VARDEL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/build_settings.h.in ${VARDEL_GENERATED_DIR}/build_settings.h
  @ONLY)
# Where the network helper goes, relative to the programs, so an installed tree may move.
set(VARDEL_HELPER_DIR ${CMAKE_INSTALL_LIBEXECDIR}/vardel)
file(RELATIVE_PATH VARDEL_LIBEXEC_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/vardel)
# Only two source files read the install folder, so a new prefix rebuilds little.
configure_file(${CMAKE_SOURCE_DIR}/cmake/install_location.h.in ${VARDEL_GENERATED_DIR}/install_location.h @ONLY)
