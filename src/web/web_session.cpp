/*
 * Connects the planner to the page: handle splits a message into fields, runs the named player
 * action and answers with JSON. Events observes the form and collects the names of changed windows
 * and controls, without duplicates. It turns them into state objects only when flushed, so each
 * answer carries the latest state. Events that happen at a moment, such as messages or mail from
 * WebPlatform, flush the pending changes first to keep their order. WebPlatform gives the planner
 * the desktop's services, reporting everything through Events, failing every fetch and turning
 * composed mail into a mailto address. Both hold a reference to the session's form pointer, which
 * the constructor sets once the planner exists.
 */
#include "web/web_session.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "build_settings.h"
#include "form/window_table.h"
#include "hero/hero_code.h"
#include "main_window/hover_draw_plan.h"
#include "main_window/main_window_table.h"
#include "planner/player_actions.h"
#include "roster/roster.h"
#include "roster/roster_columns.h"
#include "text/gbk.h"
#include "web/json_writer.h"

namespace vardel {

namespace {

// Texts in the form are GBK; everything sent to the page is UTF-8.
std::string utf8(const Text& gbk) { return gbkToUtf8(gbk); }

// Empty fields are kept, and the result always has at least one field, even for an empty message,
// so fields[0] in handle always exists; a message "a", separator, separator, "b" gives "a", "",
// "b".
std::vector<std::string> splitFields(std::string_view message) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = message.find(kFieldSeparator, start);
    fields.emplace_back(message.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

// The page counts caret positions in characters; the form counts bytes of GBK.
int characterPosition(const Text& text, int bytePosition) {
  // A negative byte position counts as zero. Counting the UTF-8 bytes that are not continuation
  // bytes (10xxxxxx) gives characters; two GBK characters (four bytes) become six UTF-8 bytes, so
  // byte position 4 gives 2.
  const std::string before = gbkToUtf8(text.substr(0, static_cast<std::size_t>(std::max(0, bytePosition))));
  return static_cast<int>(std::count_if(before.begin(), before.end(),
                                        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string controlStateJson(const Text& window, const ControlState& state) {
  return JsonObject()
      .add("e", "control")
      .add("w", utf8(window))
      .add("n", utf8(state.row->name))
      .add("text", utf8(state.text))
      .add("visible", state.visible)
      .add("enabled", state.enabled)
      .add("ticked", state.ticked)
      .add("picture", utf8(state.picture))
      .add("caret", characterPosition(state.text, state.selectionStart))
      .str();
}

std::string windowStateJson(const WindowState& state) {
  return JsonObject()
      .add("e", "window")
      .add("w", utf8(state.table->name))
      .add("title", utf8(state.title))
      .add("open", state.open)
      .add("modal", state.modal)
      .add("topmost", state.topmost)
      .add("visible", state.visible)
      .str();
}

std::string hoverPlanJson(const HoverDrawPlan& plan) {
  JsonArray copies;
  // Each block copy becomes a six-number array: source x and y, width, height, then destination x
  // and y.
  for (const BlockCopy& copy : plan.copies) {
    copies.addRaw(
        JsonArray().add(copy.sourceX).add(copy.sourceY).add(copy.width).add(copy.height).add(copy.x).add(copy.y).str());
  }
  return JsonObject()
      .add("copies", copies.str())
      .addRaw("rect",
              JsonArray().add(plan.rect.left).add(plan.rect.top).add(plan.rect.right).add(plan.rect.bottom).str())
      .addRaw("colour", JsonArray().add(plan.textColour.red).add(plan.textColour.green).add(plan.textColour.blue).str())
      .add("caption", utf8(plan.caption))
      .str();
}

// ok reports whether the file could be opened; it is read in binary, so line endings are not
// changed.
std::string readFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  return ok ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

// Six bits are gathered per alphabet character and a byte is written whenever eight are available,
// so leftover bits short of a byte are dropped; "TWE=" gives 'M' and 'a' and discards two bits.
// High bits of buffer may wrap away, but only the lowest bits + 8 are ever read.
std::string base64Decode(std::string_view text) {
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  for (char c : text) {
    int value = c >= 'A' && c <= 'Z'   ? c - 'A'
                : c >= 'a' && c <= 'z' ? c - 'a' + 26
                : c >= '0' && c <= '9' ? c - '0' + 52
                : c == '+'             ? 62
                : c == '/'             ? 63
                                       : -1;
    if (value < 0) continue;  // line breaks and padding
    buffer = (buffer << 6) | static_cast<unsigned>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return out;
}

// Keeps ASCII letters, digits, "-", "_", "." and "~", plus any byte in alsoPlain, and writes every
// other byte as upper-case hex; a space becomes %20 and byte 0xE4 becomes %E4.
std::string percentEncode(std::string_view utf8Text, std::string_view alsoPlain = {}) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : utf8Text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '-' ||
        byte == '_' || byte == '.' || byte == '~' || alsoPlain.find(c) != std::string_view::npos) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

// The decoded text of a header's encoded words, GBK.
Text decodeHeaderWords(std::string_view value) {
  Text out;
  std::size_t at = 0;
  // Only base64 ("?B?") encoded words are decoded and their charset is not read: from each "=?"
  // the next "?B?" and the "?=" after it bound the decoded bytes. Text outside encoded words is
  // dropped, and decoding stops at the first "=?" lacking either marker.
  while ((at = value.find("=?", at)) != std::string_view::npos) {
    const std::size_t b = value.find("?B?", at);
    const std::size_t end = b == std::string_view::npos ? b : value.find("?=", b + 3);
    if (end == std::string_view::npos) break;
    out += base64Decode(value.substr(b + 3, end - b - 3));
    at = end + 2;
  }
  return out;
}

}  // namespace

class WebSession::Events : public FormObserver {
 public:
  // The form pointer is held by reference, so it is read at each use and sees the value the
  // session sets after construction.
  explicit Events(Form*& form) : form_(form) {}

  void controlChanged(const Text& window, const Text& control) override { mark(window, control); }
  void windowChanged(const Text& window) override { mark(window, Text()); }
  // Changes queued before the opening are sent first; then the window and every one of its
  // controls are queued, so the page gets their full state.
  void windowOpened(const Text& window) override {
    flush();
    mark(window, Text());
    for (const ControlState& control : form_->window(window).controls) mark(window, control.row->name);
  }
  // The closed window's state is written at once rather than queued.
  void windowClosed(const Text& window) override {
    flush();
    std::erase_if(pending_, [&](const auto& entry) { return entry.first == window; });
    out_.addRaw(windowStateJson(form_->window(window)));
  }

  // An event that happens at this moment: the changes before it are sent first.
  void add(const std::string& json) {
    flush();
    out_.addRaw(json);
  }

  // Returns every event since the last take as one JSON array and starts a new empty one.
  std::string take() {
    flush();
    return std::exchange(out_, JsonArray()).str();
  }

 private:
  // A duplicate is ignored, so many changes to one control before a flush give one state object,
  // placed where it was first marked.
  void mark(const Text& window, const Text& control) {
    const std::pair<Text, Text> entry{window, control};
    if (std::find(pending_.begin(), pending_.end(), entry) == pending_.end()) pending_.push_back(entry);
  }

  // States are read from the form now, not when marked, so each object holds the values at the
  // time of sending.
  void flush() {
    for (const auto& [window, control] : pending_) {
      if (control.empty())
        out_.addRaw(windowStateJson(form_->window(window)));
      else
        out_.addRaw(controlStateJson(window, form_->control(window, control)));
    }
    pending_.clear();
  }

  Form*& form_;
  JsonArray out_;
  std::vector<std::pair<Text, Text>> pending_;  // empty control: the window itself
};

class WebSession::WebPlatform : public Platform {
 public:
  WebPlatform(Events& events, std::string folder, Form*& form)
      : events_(events), folder_(std::move(folder)), form_(form) {}

  void showMessage(const Text& text, int flags, const Text& title) override {
    events_.add(
        JsonObject().add("e", "message").add("text", utf8(text)).add("flags", flags).add("title", utf8(title)).str());
  }
  void openUrl(const Text& address) override {
    events_.add(JsonObject().add("e", "url").add("url", utf8(address)).str());
  }
  void setSkinStyle(int style) override { events_.add(JsonObject().add("e", "skin").add("style", style).str()); }
  std::string programDirectory() override { return folder_; }
  void prepareProgramDirectory() override {
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
  }
  // The page is always the latest version: no update check at start.
  bool isOnline() override { return false; }
  // The mail goes through the player's mail program, which needs no test of the network.
  bool canReachInternet() override { return true; }
  // Every fetch fails at once with a fixed reason.
  HttpResult httpGet(const std::string&, Deadline) override { return {false, 0, {}, "no network in the page"}; }
  // Nothing is sent from here: the composed mail becomes a mailto address that the page opens.
  // When no address can be built from the mail, the send fails.
  MailResult sendMail(const SmtpRequest& request) override {
    const std::string address = mailtoAddress(request.recipient, request.message);
    if (address.empty()) return {false, "the mail could not be read back"};
    events_.add(JsonObject().add("e", "mail").add("url", address).str());
    return {true, {}};
  }
  void programEnded(int code) override { events_.add(JsonObject().add("e", "exit").add("code", code).str()); }
  // A draw plan is made for each of the five hover states at the control's size, with the given
  // colour and the control's current text. The plans are keyed by each state's numeric value, so
  // the page can switch states without asking again.
  void applyHoverEffect(const Text& window, const Text& control, unsigned colour) override {
    const ControlState& state = form_->control(window, control);
    JsonObject plans;
    for (HoverState hover :
         {HoverState::Normal, HoverState::Pressed, HoverState::Disabled, HoverState::Hot, HoverState::Focused}) {
      plans.addRaw(std::to_string(static_cast<int>(hover)),
                   hoverPlanJson(makeHoverDrawPlan(state.row->width, state.row->height, hover,
                                                   rgbFromColourValue(colour), state.text)));
    }
    events_.add(JsonObject()
                    .add("e", "hover")
                    .add("w", utf8(window))
                    .add("n", utf8(control))
                    .addRaw("plans", plans.str())
                    .str());
  }

 private:
  Events& events_;
  std::string folder_;
  Form*& form_;
};

// Events and WebPlatform receive a reference to form_ while it is still unset. It is filled in
// only after the planner exists and before the observer is registered, so neither may use the form
// during construction.
WebSession::WebSession(std::string folder)
    : events_(std::make_unique<Events>(form_)),
      platform_(std::make_unique<WebPlatform>(*events_, std::move(folder), form_)),
      planner_(std::make_unique<Planner>(*platform_)) {
  form_ = &planner_->form();
  form_->addObserver(events_.get());
}

// Unregistered in the destructor body, which runs before any member is destroyed.
WebSession::~WebSession() { form_->removeObserver(events_.get()); }

Planner& WebSession::planner() { return *planner_; }

// A message is a command followed by its fields, and each command is accepted only with exactly
// its field count; anything else ends in the "not a message" error. The commands tables, start and
// inspect still work after the program has ended, while every later one is refused.
std::string WebSession::handle(std::string_view message) {
  const std::vector<std::string> fields = splitFields(message);
  const std::string& command = fields[0];
  Form& form = *form_;
  Program& program = planner_->program();
  // An error drops every event gathered so far and answers with a one-element array holding the
  // error object.
  const auto error = [&](const std::string& what) {
    events_->take();
    return JsonArray().addRaw(JsonObject().add("e", "error").add("message", what).str()).str();
  };
  // Fields arrive as UTF-8 and names are converted to GBK to look them up in the form; a missing
  // field gives an empty name.
  const auto window = [&](std::size_t at) { return fields.size() > at ? utf8ToGbk(fields[at]) : Text(); };

  if (command == "tables" && fields.size() == 1) return windowTablesJson(form, program);
  if (command == "start" && fields.size() == 1) {
    // A repeated start does nothing while the main window is open; either way the pending events
    // are returned.
    if (!form.isOpen(kMainWindow) && !program.ended()) program.start();
    return events_->take();
  }
  // fields[1] is a path in the module's file system. An unreadable or oversized file leaves the
  // verdict at its defaults, and tooLarge is true only when the size was read and exceeds
  // kLargestProfileImport.
  if (command == "inspect" && fields.size() == 2) {
    std::error_code failed;
    const auto size = std::filesystem::file_size(fields[1], failed);
    ImportVerdict verdict;
    bool tooLarge = !failed && size > kLargestProfileImport;
    if (!failed && !tooLarge) {
      bool read = false;
      const std::string bytes = readFile(fields[1], read);
      if (read) verdict = inspectProfileImport(bytes);
    }
    return JsonObject()
        .add("accepted", verdict.accepted)
        .add("tooLarge", tooLarge)
        .add("invalidGbk", verdict.invalidGbk)
        .add("sections", verdict.sections)
        .str();
  }
  if (program.ended()) return error("the program has ended");
  // Window and control are both checked first, so a stale name from the page gives an error before
  // any action is run.
  if ((command == "click" && fields.size() == 3) || (command == "type" && fields.size() == 4)) {
    const Text windowName = window(1);
    const Text control = window(2);
    if (!form.hasWindow(windowName) || !form.hasControl(windowName, control))
      return error("no such control: " + fields[1] + "." + fields[2]);
    if (command == "click") {
      playerClick(*planner_, windowName, control);
    } else if (!playerType(*planner_, windowName, control, utf8ToGbk(fields[3]))) {
      // The box keeps its text: the page shows it again.
      events_->controlChanged(windowName, control);
    }
    return events_->take();
  }
  if (command == "close" && fields.size() == 2) {
    const Text windowName = window(1);
    if (!form.hasWindow(windowName)) return error("no such window: " + fields[1]);
    playerClose(*planner_, windowName);
    return events_->take();
  }
  if (command == "copycode" && fields.size() == 1) {
    // Copying needs the main window to be reachable; otherwise only the pending events are
    // returned.
    if (form.isReachable(kMainWindow)) {
      const std::optional<std::string> code = copyHeroCode(form, *platform_, planner_->state().hero);
      if (code) events_->add(JsonObject().add("e", "code").add("code", *code).str());
    }
    return events_->take();
  }
  if (command == "pastecode" && fields.size() == 2) {
    playerPasteCode(*planner_, *platform_, fields[1]);
    return events_->take();
  }
  // The roster file is read from the program folder again at each request.
  if (command == "roster" && fields.size() == 1) return rosterTableJson(platform_->programDirectory());
  if (command == "history" && fields.size() == 1) {
    // Undo and redo are both reported false whenever the main window cannot be reached, whatever
    // the history holds.
    const bool reachable = form.isReachable(kMainWindow);
    return JsonObject()
        .add("undo", reachable && planner_->history().canUndo())
        .add("redo", reachable && planner_->history().canRedo())
        .str();
  }
  if (command == "about" && fields.size() == 1)
    return JsonObject().add("version", VARDEL_VERSION).add("licence", VARDEL_LICENSE).str();
  if (command == "undo" && fields.size() == 1) {
    playerUndo(*planner_);
    return events_->take();
  }
  if (command == "redo" && fields.size() == 1) {
    playerRedo(*planner_);
    return events_->take();
  }
  return error("not a message: " + command);
}

// A control's page comes from its parent. If the first tab control is named T, a parent "T:2"
// gives page 2; any other parent passes on the page recorded for the earlier control of that name,
// or 0 when there is none. Only the first tab control in a table is treated this way.
std::string windowTablesJson(const Form& form, const Program& program) {
  JsonArray windows;
  for (const WindowState* state : form.windows()) {
    const WindowTable& table = *state->table;
    const Text windowName = table.name;
    int clientWidth = 0;
    int clientHeight = 0;
    Text tabName;
    JsonArray controls;
    std::vector<std::pair<Text, int>> pages;  // control name to its tab page
    for (const ControlRow& row : table.controls) {
      const Text parent = row.parent;
      if (parent == windowName) {
        // The client size is the furthest right and bottom edge among the window's direct
        // children; children ending at 300 by 120 and 250 by 200 give 300 by 200.
        clientWidth = std::max(clientWidth, row.left + row.width);
        clientHeight = std::max(clientHeight, row.top + row.height);
      }
      int page = 0;
      if (!tabName.empty() && parent.size() > tabName.size() + 1 && parent.compare(0, tabName.size(), tabName) == 0 &&
          parent[tabName.size()] == ':') {
        // atoi reads the digits after the colon; text without leading digits gives 0.
        page = std::atoi(parent.c_str() + tabName.size() + 1);
      } else {
        for (const auto& [name, itsPage] : pages)
          if (name == parent) page = itsPage;
      }
      if (row.kind == ControlKind::Tab && tabName.empty()) tabName = row.name;
      // Every control is recorded, so the children of a control on a tab page inherit that page.
      pages.emplace_back(row.name, page);
      controls.addRaw(JsonObject()
                          .add("name", utf8(row.name))
                          .add("kind", controlKindName(row.kind))
                          .add("parent", utf8(row.parent))
                          .add("page", page)
                          .add("caption", utf8(row.caption))
                          .addRaw("rect", JsonArray().add(row.left).add(row.top).add(row.width).add(row.height).str())
                          .add("hidden", row.hidden)
                          .add("disabled", row.disabled)
                          .add("digitsOnly", row.digitsOnly)
                          .add("maxLength", row.maxLength)
                          .add("readOnly", row.readOnly)
                          .add("multiLine", row.multiLine)
                          .add("verticalScroll", row.verticalScroll)
                          .add("centred", row.centred)
                          .add("mouseDown", program.hasEvent(windowName, row.name, EventKind::MouseDown))
                          .str());
    }
    // The table's size is the outer frame on Windows; the page draws the client area the
    // window's own controls fill, as the desktop does under a window manager.
    if (clientWidth == 0 || clientHeight == 0) {
      // Used when the window's direct children give no width or no height.
      clientWidth = table.width;
      clientHeight = table.height;
    }
    JsonArray focus;
    for (const char* name : table.focusOrder) focus.add(utf8(name));
    JsonArray raised;
    for (const char* name : table.raised) raised.add(utf8(name));
    // Client sizes are capped at the table's own size.
    windows.addRaw(
        JsonObject()
            .add("name", utf8(table.name))
            .add("title", utf8(table.title))
            .addRaw("rect", JsonArray().add(table.left).add(table.top).add(table.width).add(table.height).str())
            .add("clientWidth", std::min(clientWidth, table.width))
            .add("clientHeight", std::min(clientHeight, table.height))
            .add("tab", utf8(tabName))
            .addRaw("focus", focus.str())
            .addRaw("raised", raised.str())
            .addRaw("controls", controls.str())
            .str());
  }
  JsonArray captions;
  // One list of tab page captions is sent for all windows.
  for (const char* caption : tabPageCaptions()) captions.add(utf8(caption));
  return JsonObject().addRaw("windows", windows.str()).addRaw("tabPages", captions.str()).str();
}

// A roster file that cannot be read gives an object holding only the failure reason. Otherwise the
// rows are sorted by the default column, and each row gives one string per column, in the same
// order as keys and headers.
std::string rosterTableJson(const std::string& folder) {
  std::string reason;
  const std::optional<ProfileFile> file = readRosterFile(folder, reason);
  if (!file) return JsonObject().add("failure", reason).str();
  std::vector<RosterRow> rows = readRoster(*file, folder);
  sortRoster(rows, *findRosterColumn(kDefaultSortColumn));
  JsonArray keys;
  JsonArray headers;
  for (const RosterColumn& column : rosterColumns()) {
    keys.add(column.key);
    headers.add(utf8(column.header));
  }
  JsonArray table;
  for (const RosterRow& row : rows) {
    JsonArray cells;
    for (const RosterColumn& column : rosterColumns()) cells.add(utf8(column.cell(row)));
    table.addRaw(cells.str());
  }
  return JsonObject().addRaw("keys", keys.str()).addRaw("headers", headers.str()).addRaw("rows", table.str()).str();
}

// Oversized input is refused, and so is input holding a NUL byte unless it begins with the UTF-16
// little-endian mark FF FE. A profile with no sections is also refused. Accepted text is then
// scanned character by character, and invalidGbk is set at the first character gbkCharToUtf8
// rejects.
ImportVerdict inspectProfileImport(std::string_view bytes) {
  ImportVerdict verdict;
  if (bytes.size() > kLargestProfileImport) return verdict;
  const bool utf16 = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
  // Text files hold no NUL byte; a picture or an archive does.
  if (!utf16 && bytes.find('\0') != std::string_view::npos) return verdict;
  const ProfileFile file = ProfileFile::parse(std::string(bytes));
  verdict.sections = static_cast<int>(file.sectionNames().size());
  if (verdict.sections == 0) return verdict;
  verdict.accepted = true;
  const std::string& text = file.bytes();
  std::string ignored;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = gbkCharLength(std::string_view(text).substr(i));
    ignored.clear();
    if (!gbkCharToUtf8(std::string_view(text).substr(i, length), ignored)) {
      verdict.invalidGbk = true;
      break;
    }
    i += length;
  }
  return verdict;
}

// Headers end at the first blank line. The Subject field is searched after a line break, so it is
// found only when it is not the first header. Subject and body are GBK and are converted to UTF-8
// and percent-encoded, while the recipient keeps its "@". Without a blank line or a Subject field
// the result is empty.
std::string mailtoAddress(const std::string& recipient, const std::string& composedMail) {
  const std::size_t headerEnd = composedMail.find("\r\n\r\n");
  if (headerEnd == std::string::npos) return {};
  // The view keeps the CRLF that ends the last header, so every field, Subject included, ends in
  // CRLF.
  const std::string_view headers(composedMail.data(), headerEnd + 2);
  std::size_t subjectAt = headers.find("\r\nSubject: ");
  if (subjectAt == std::string_view::npos) return {};
  subjectAt += 2;
  // The field goes on over continuation lines, which start with a space.
  std::size_t subjectEnd = subjectAt;
  // Searching from one past the field start, the loop stops at the first CRLF not followed by a
  // space; "Subject: a", CRLF, " b", CRLF, "To: x" ends the field just before "To".
  do {
    subjectEnd = headers.find("\r\n", subjectEnd + 1);
  } while (subjectEnd != std::string_view::npos && subjectEnd + 2 < headers.size() && headers[subjectEnd + 2] == ' ');
  const Text subject = decodeHeaderWords(headers.substr(subjectAt, subjectEnd - subjectAt));
  // Everything after the blank line is taken as base64; line breaks in it are skipped while
  // decoding.
  const Text body = base64Decode(std::string_view(composedMail).substr(headerEnd + 4));
  return "mailto:" + percentEncode(recipient, "@") + "?subject=" + percentEncode(gbkToUtf8(subject)) +
         "&body=" + percentEncode(gbkToUtf8(body));
}

}  // namespace vardel
