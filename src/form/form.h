#pragma once
// The live state of every open window and control, built from the window tables. Handlers
// change it through FormAccess; the user's side (typing, ticking, closing) goes through the
// other members; views learn of every change through FormObserver.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "form/form_access.h"
#include "form/window_table.h"
#include "text/name_index.h"

namespace vardel {

struct ControlState {
  const ControlRow* row = nullptr;
  Text text;  // edit/combo text, or the caption
  bool visible = true;
  bool enabled = true;
  bool ticked = false;
  Text picture;  // empty: nothing shown yet
  int selectionStart = 0;
};

struct WindowState {
  const WindowTable* table;
  Text title;
  bool open = false;
  bool modal = false;
  bool topmost = false;
  bool visible = true;
  std::vector<ControlState> controls;  // in table order
};

class FormObserver {
 public:
  virtual ~FormObserver() = default;
  virtual void controlChanged(const Text& window, const Text& control) {
    (void)window;
    (void)control;
  }
  virtual void windowChanged(const Text& window) { (void)window; }
  virtual void windowOpened(const Text& window) { (void)window; }
  virtual void windowClosed(const Text& window) { (void)window; }
  // A modal window has opened and its creation handler has run: the windowed program
  // blocks here until the window closes.
  virtual void runModal(const Text& window) { (void)window; }
};

class Form : public FormAccess {
 public:
  explicit Form(const std::vector<const WindowTable*>& windows);

  void addObserver(FormObserver* observer);
  void removeObserver(FormObserver* observer);
  // Runs a window's creation handler; set by the program that owns the event table.
  void setCreatedHandler(std::function<void(std::string_view window)> handler);

  // FormAccess
  Text getText(std::string_view window, std::string_view control) const override;
  void setText(std::string_view window, std::string_view control, const Text& text) override;
  void appendText(std::string_view window, std::string_view control, const Text& text) override;
  void setSelectionStart(std::string_view window, std::string_view control, int position) override;
  bool isTicked(std::string_view window, std::string_view control) const override;
  void setTicked(std::string_view window, std::string_view control, bool ticked) override;
  void setVisible(std::string_view window, std::string_view control, bool visible) override;
  void setDisabled(std::string_view window, std::string_view control, bool disabled) override;
  void setPicture(std::string_view window, std::string_view control, const Text& picture) override;
  bool isAlwaysOnTop(std::string_view window) const override;
  void setAlwaysOnTop(std::string_view window, bool on) override;
  void setStatusText(std::string_view window, std::string_view control, int part, const Text& text) override;
  void openModal(std::string_view window) override;
  void closeWindow(std::string_view window) override;
  bool isOpen(std::string_view window) const override;

  // Opens a window that is not modal (MainWindow at start) and runs its creation handler.
  void openWindow(std::string_view window);

  bool hasWindow(std::string_view window) const;
  bool hasControl(std::string_view window, std::string_view control) const;
  const WindowState& window(std::string_view window) const;
  const ControlState& control(std::string_view window, std::string_view control) const;
  std::vector<const WindowState*> windows() const;  // in table order, open or not
  // Every window's state as it is, and the same put back later (observers are not told): a
  // roster assesses hero after hero from one form as it was right after the start.
  const std::vector<WindowState>& windowStates() const { return windows_; }
  void restoreWindowStates(const std::vector<WindowState>& states) { windows_ = states; }

  // Whether the user can reach the window: open and not behind an open modal window.
  bool isReachable(std::string_view window) const;
  // Whether a click reaches the control: its window reachable, the control visible and enabled.
  bool canClick(std::string_view window, std::string_view control) const;
  // Whether the user can type into it: clickable, an edit or combo box, not read-only.
  bool canType(std::string_view window, std::string_view control) const;
  // The text as the box would take it from the keyboard: digits-only boxes drop every
  // other character, a maximum length keeps the first characters up to it.
  static Text filterTyped(const ControlRow& row, const Text& typed);
  // Selects all and types: replaces the text with the filtered typed text.
  void typeText(std::string_view window, std::string_view control, const Text& typed);
  // The text exactly as an input widget now holds it (the view filtered it already).
  void setTextFromUser(std::string_view window, std::string_view control, const Text& text);

 private:
  // nullptr for a name the tables do not hold (a programming error; asserted).
  WindowState* findWindow(std::string_view window);
  ControlState* findControl(std::string_view window, std::string_view control);
  static const WindowState& noWindow();
  static const ControlState& noControl();
  void notifyControl(std::string_view window, std::string_view control);
  void notifyWindow(std::string_view window);
  void resetWindow(WindowState& window);

  std::vector<WindowState> windows_;
  std::vector<std::string_view> windowNames_;  // looked up at every access
  // Per window, its control names to their places in controls: shared by every form made
  // from the same table, so that making a form stays cheap.
  std::vector<const NameIndex<std::size_t>*> controlIndexes_;
  std::vector<FormObserver*> observers_;
  std::function<void(std::string_view)> createdHandler_;
};

}  // namespace vardel
