#pragma once
// A main window in memory, a platform that records its message boxes, and the records the
// assessments share: enough to type, tick, click and look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window_table.h"
#include "app/form.h"
#include "app/platform.h"
#include "assess/records.h"
#include "hero/reactions.h"

namespace vardel::testing {

struct ShownMessage {
  Text text;
  int flags;
  Text title;
};

class RecordingPlatform : public Platform {
 public:
  std::vector<ShownMessage> messages;

  void showMessage(const Text& text, int flags, const Text& title) override {
    messages.push_back({text, flags, title});
  }
  void openUrl(const Text&) override {}
  void setSkinStyle(int) override {}
  std::string programDirectory() override { return {}; }
  bool isOnline() override { return false; }
  bool canReachInternet() override { return false; }
  std::string httpGet(const std::string&, Deadline) override { return {}; }
  bool sendMail(const SmtpRequest&) override { return false; }
  void programEnded(int) override {}
};

// Passes everything to a Form and notes which controls got a new text, in order.
class TextWriteLog : public FormAccess {
 public:
  explicit TextWriteLog(Form& form) : form_(form) {}
  std::vector<Text> setTexts;

  Text getText(const Text& w, const Text& c) const override { return form_.getText(w, c); }
  void setText(const Text& w, const Text& c, const Text& t) override {
    setTexts.push_back(c);
    form_.setText(w, c, t);
  }
  void appendText(const Text& w, const Text& c, const Text& t) override { form_.appendText(w, c, t); }
  void setSelectionStart(const Text& w, const Text& c, int p) override { form_.setSelectionStart(w, c, p); }
  bool isTicked(const Text& w, const Text& c) const override { return form_.isTicked(w, c); }
  void setTicked(const Text& w, const Text& c, bool t) override { form_.setTicked(w, c, t); }
  void setVisible(const Text& w, const Text& c, bool v) override { form_.setVisible(w, c, v); }
  void setDisabled(const Text& w, const Text& c, bool d) override { form_.setDisabled(w, c, d); }
  void setPicture(const Text& w, const Text& c, const Text& p) override { form_.setPicture(w, c, p); }
  bool isAlwaysOnTop(const Text& w) const override { return form_.isAlwaysOnTop(w); }
  void setAlwaysOnTop(const Text& w, bool on) override { form_.setAlwaysOnTop(w, on); }
  void setStatusText(const Text& w, const Text& c, int part, const Text& t) override {
    form_.setStatusText(w, c, part, t);
  }
  void openModal(const Text& w) override { form_.openModal(w); }
  void closeWindow(const Text& w) override { form_.closeWindow(w); }

 private:
  Form& form_;
};

class AssessFixture : public ::testing::Test {
 protected:
  Form form{{&MainWindowSpec()}};
  RecordingPlatform platform;
  HeroState hero;
  AssessmentRecords records;

  void type(const Text& box, const Text& text) { form.setText(kMainWindow, box, text); }
  // What a click on a selection box does: the tick flips, then the entry reacts.
  void tick(const Text& caption, bool ticked = true) {
    form.setTicked(kMainWindow, caption + "1", ticked);
    applySelection(form, hero, *SelectionCatalog::indexOfCaption(caption));
  }
  Text text(const Text& control) const { return form.getText(kMainWindow, control); }
  // 编辑框7, 编辑框1, 编辑框4, 编辑框5, 编辑框6.
  void typeHero(const Text& level, const Text& life, const Text& strength, const Text& agility, const Text& speed) {
    type("编辑框7", level);
    type("编辑框1", life);
    type("编辑框4", strength);
    type("编辑框5", agility);
    type("编辑框6", speed);
  }
};

}  // namespace vardel::testing
