#pragma once
// A main window in memory, a platform that records its message boxes, and the records the
// assessments share: enough to type, tick, click and look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assess/records.h"
#include "form/form.h"
#include "form/platform.h"
#include "form/window_table.h"
#include "hero/reactions.h"
#include "main_window/main_window_controls.h"
#include "main_window/main_window_table.h"
#include "support/recording_platform.h"

namespace vardel::testing {

// Passes every call on to the form and notes the ones that change a control, in order.
class LoggingForm : public FormAccess {
 public:
  explicit LoggingForm(Form& form) : form_(form) {}

  std::vector<std::string> log;

  // The controls whose text was set, in order.
  std::vector<Text> setTextControls() const {
    std::vector<Text> controls;
    for (const std::string& entry : log)
      if (entry.rfind("setText ", 0) == 0) controls.push_back(entry.substr(8, entry.find(' ', 8) - 8));
    return controls;
  }

  Text getText(std::string_view w, std::string_view c) const override { return form_.getText(w, c); }
  void setText(std::string_view w, std::string_view c, const Text& t) override {
    log.push_back("setText " + Text(c) + " " + t);
    form_.setText(w, c, t);
  }
  void appendText(std::string_view w, std::string_view c, const Text& t) override {
    log.push_back("appendText " + Text(c) + " " + t);
    form_.appendText(w, c, t);
  }
  void setSelectionStart(std::string_view w, std::string_view c, int p) override {
    log.push_back("setSelectionStart " + Text(c) + " " + std::to_string(p));
    form_.setSelectionStart(w, c, p);
  }
  bool isTicked(std::string_view w, std::string_view c) const override { return form_.isTicked(w, c); }
  void setTicked(std::string_view w, std::string_view c, bool t) override {
    log.push_back("setTicked " + Text(c) + " " + (t ? "1" : "0"));
    form_.setTicked(w, c, t);
  }
  void setVisible(std::string_view w, std::string_view c, bool v) override {
    log.push_back("setVisible " + Text(c) + " " + (v ? "1" : "0"));
    form_.setVisible(w, c, v);
  }
  void setDisabled(std::string_view w, std::string_view c, bool d) override {
    log.push_back("setDisabled " + Text(c) + " " + (d ? "1" : "0"));
    form_.setDisabled(w, c, d);
  }
  void setPicture(std::string_view w, std::string_view c, const Text& p) override {
    log.push_back("setPicture " + Text(c) + " " + p);
    form_.setPicture(w, c, p);
  }
  bool isAlwaysOnTop(std::string_view w) const override { return form_.isAlwaysOnTop(w); }
  void setAlwaysOnTop(std::string_view w, bool on) override { form_.setAlwaysOnTop(w, on); }
  void setStatusText(std::string_view w, std::string_view c, int part, const Text& t) override {
    form_.setStatusText(w, c, part, t);
  }
  void openModal(std::string_view w) override { form_.openModal(w); }
  void closeWindow(std::string_view w) override { form_.closeWindow(w); }
  bool isOpen(std::string_view w) const override { return form_.isOpen(w); }

 private:
  Form& form_;
};

class AssessFixture : public ::testing::Test {
 protected:
  Form form{{&mainWindowTable()}};
  RecordingPlatform platform;
  HeroState hero;
  AssessmentRecords records;

  void type(const Text& box, const Text& text) { form.setText(kMainWindow, box, text); }
  // What a click on a selection box does: the tick flips, then the entry reacts.
  void tick(const Text& caption, bool ticked = true) {
    form.setTicked(kMainWindow, caption + "1", ticked);
    applySelection(form, hero, *SelectionCatalog::indexOfCaption(caption));
  }
  Text text(std::string_view control) const { return form.getText(kMainWindow, control); }
  // 编辑框7, 编辑框1, 编辑框4, 编辑框5, 编辑框6.
  void typeHero(const Text& level, const Text& life, const Text& strength, const Text& agility, const Text& speed) {
    type(kLevelBox, level);
    type(kLifeBox, life);
    type(kStrengthBox, strength);
    type(kAgilityBox, agility);
    type(kSpeedBox, speed);
  }
};

}  // namespace vardel::testing
