#pragma once
// A main window, a hero and the program-wide records, with a platform that keeps the
// message boxes it was asked to show and a form that logs what the handlers did to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/control_spec.h"
#include "app/form.h"
#include "app/platform.h"
#include "assess/records.h"
#include "hero/reactions.h"

namespace vardel {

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
  std::string programDirectory() override { return "."; }
  bool isOnline() override { return false; }
  bool canReachInternet() override { return false; }
  std::string httpGet(const std::string&, Deadline) override { return {}; }
  bool sendMail(const SmtpRequest&) override { return false; }
  void programEnded(int) override {}
};

// Passes every call on to the form and notes the ones that change a control, in order.
class LoggingForm : public FormAccess {
 public:
  explicit LoggingForm(Form& form) : form_(form) {}

  std::vector<std::string> log;

  Text getText(const Text& w, const Text& c) const override { return form_.getText(w, c); }
  void setText(const Text& w, const Text& c, const Text& t) override {
    log.push_back("setText " + c + " " + t);
    form_.setText(w, c, t);
  }
  void appendText(const Text& w, const Text& c, const Text& t) override {
    log.push_back("appendText " + c + " " + t);
    form_.appendText(w, c, t);
  }
  void setSelectionStart(const Text& w, const Text& c, int p) override {
    log.push_back("setSelectionStart " + c + " " + std::to_string(p));
    form_.setSelectionStart(w, c, p);
  }
  bool isTicked(const Text& w, const Text& c) const override { return form_.isTicked(w, c); }
  void setTicked(const Text& w, const Text& c, bool t) override {
    log.push_back("setTicked " + c + " " + (t ? "1" : "0"));
    form_.setTicked(w, c, t);
  }
  void setVisible(const Text& w, const Text& c, bool v) override {
    log.push_back("setVisible " + c + " " + (v ? "1" : "0"));
    form_.setVisible(w, c, v);
  }
  void setDisabled(const Text& w, const Text& c, bool d) override {
    log.push_back("setDisabled " + c + " " + (d ? "1" : "0"));
    form_.setDisabled(w, c, d);
  }
  void setPicture(const Text& w, const Text& c, const Text& p) override {
    log.push_back("setPicture " + c + " " + p);
    form_.setPicture(w, c, p);
  }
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

// What the school assessment leaves between the report pieces.
inline const Text kSeparator = "\r\n-----------------------------------\r\n";

class AssessFixture : public ::testing::Test {
 protected:
  Form form{{&MainWindowSpec()}};
  LoggingForm logged{form};
  RecordingPlatform platform;
  HeroState hero;
  AssessmentRecords records;

  Text text(const char* control) const { return form.getText(kMainWindow, control); }
  bool enabled(const char* control) const { return form.control(kMainWindow, control).enabled; }

  // Box ticked and flag set, as after a click on it (or, for 蛊惑宠物, a click and a sync pass).
  void own(const Text& caption) {
    tickBoxOnly(caption);
    setFlagOnly(caption);
  }
  // A box whose reaction has not run since it was ticked (蛊惑宠物 before the next sync pass).
  void tickBoxOnly(const Text& caption) { form.setTicked(kMainWindow, caption + "1", true); }
  // A flag whose box has been unticked since, without a reaction.
  void setFlagOnly(const Text& caption) { hero.profile.setFlag(caption, 1); }

  // The real reaction of the entry, as a click runs it.
  void click(const Text& caption) {
    form.setTicked(kMainWindow, caption + "1", !form.isTicked(kMainWindow, caption + "1"));
    applySelection(form, hero, *SelectionCatalog::indexOfCaption(caption));
  }
};

}  // namespace vardel
