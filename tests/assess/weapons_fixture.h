#pragma once
// The shared assessment fixture with what the weapon, estimate and recalculation tests add:
// a form that logs every change in order, and ways to make a box and its flag disagree.
#include <string>
#include <vector>

#include "assess_fixture.h"

namespace vardel::testing {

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

class WeaponsFixture : public AssessFixture {
 protected:
  LoggingForm logged{form};

  bool enabled(const Text& control) const { return form.control(kMainWindow, control).enabled; }

  // Box ticked and reaction run: a click, and for 蛊惑宠物 also the sync pass that follows.
  void own(const Text& caption) { tick(caption); }
  // A box whose reaction has not run since it was ticked (蛊惑宠物 before the next sync pass).
  void tickBoxOnly(const Text& caption) { form.setTicked(kMainWindow, caption + "1", true); }
  // A flag that outlives its box's untick until the next sync pass.
  void setFlagOnly(const Text& caption) { hero.profile.setFlag(caption, 1); }
};

}  // namespace vardel::testing
