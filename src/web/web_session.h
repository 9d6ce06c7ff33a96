#pragma once
// The planner as the browser page drives it. The page's worker hands in one message per user
// action and gets back, as JSON, everything the action changed, in the order it happened:
// windows opening and closing, the new state of each control, message boxes, addresses to
// open, the end of the program. The files live in a folder of this process (in the page, a
// memory file system the worker keeps in the browser's storage).
//
// Messages are fields joined by kFieldSeparator, names and texts in UTF-8:
//   tables                      the window tables
//   start                       opens the main window
//   click  WINDOW CONTROL       a left click (ticks a check box, runs mouse-down events)
//   type   WINDOW CONTROL TEXT  selects all and types TEXT, as the keyboard would take it
//   close  WINDOW               the close box of the window's title bar
//   inspect PATH                whether the file may be taken as vardel.sch
//   copycode                    the main window's hero as a code: a {"e":"code"} event, or a box
//   pastecode CODE              reads a hero code (or a link holding one) into the main window
//   roster                      every stored hero assessed, as the roster's table (rosterTableJson)
//   history                     whether undo and redo would do anything, as {"undo","redo"}
//   about                       the version and the licence, as {"version","licence"}
//   undo, redo                  the main window's last step undone, or the last undone redone
// The player's actions (click, type, close, pastecode) are one undo step each.
#include <memory>
#include <string>
#include <string_view>

#include "planner/planner.h"

namespace vardel {

inline constexpr char kFieldSeparator = '\x1f';
// Larger files are refused before they are read: no player's heroes come near it.
inline constexpr std::size_t kLargestProfileImport = std::size_t{50} * 1024 * 1024;

class WebSession {
 public:
  explicit WebSession(std::string folder);
  ~WebSession();
  WebSession(const WebSession&) = delete;
  WebSession& operator=(const WebSession&) = delete;

  // The answer to one message: a JSON array of events, or of one {"e":"error"} event for a
  // message that names nothing known.
  std::string handle(std::string_view message);

  Planner& planner();

 private:
  class Events;
  class WebPlatform;
  Form* form_ = nullptr;  // the planner's, once it is made
  std::unique_ptr<Events> events_;
  std::unique_ptr<WebPlatform> platform_;
  std::unique_ptr<Planner> planner_;
};

// The window tables as the page builds its windows from them, with the controls that
// answer a press of the mouse button.
std::string windowTablesJson(const Form& form, const Program& program);

// The roster of the folder's vardel.sch, sorted as the roster sorts by default:
// {"keys":[column keys], "headers":[headers], "rows":[[cells]]}, or {"failure": reason} when
// the file cannot be read.
std::string rosterTableJson(const std::string& folder);

// What the page may do with the bytes of a file offered as vardel.sch: take them (possibly
// with characters GBK does not hold, read as the desktop reads them) or refuse them.
struct ImportVerdict {
  bool accepted = false;
  bool invalidGbk = false;  // accepted, but some bytes are no GBK character
  int sections = 0;
};
ImportVerdict inspectProfileImport(std::string_view bytes);

// "mailto:" with subject and body for a composed mail; empty when the mail is unreadable.
std::string mailtoAddress(const std::string& recipient, const std::string& composedMail);

}  // namespace vardel
