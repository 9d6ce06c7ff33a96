#pragma once
// One running planner: the form of both windows, the program-wide records and the event
// table that binds every control's event to its handler. The windowed program and
// vardel-script each make one over their own Platform; tests make as many as they like.
#include <string>

#include "assess/records.h"
#include "feedback/feedback_handlers.h"
#include "form/form.h"
#include "form/program.h"
#include "guild/member_record_store.h"
#include "hero/hero_state.h"
#include "ini/profile_file.h"
#include "main_window/addresses.h"
#include "main_window/update_notice.h"
#include "planner/undo_history.h"

namespace vardel {

struct PlannerSettings {
  std::string updateServer = kUpdateServer;
  std::string smtpHost = kSmtpHost;
  int smtpPort = kSmtpPort;
  // The hero configuration file as read beforehand; loads take it instead of reading the file
  // (a roster of many heroes reads it once). Not owned; must outlive the planner.
  const ProfileFile* heroFile = nullptr;
};

struct ProgramState {
  HeroState hero;
  AssessmentRecords records;
  UpdateTexts update;
  FeedbackSending feedback;
};

class Planner {
 public:
  explicit Planner(Platform& platform, PlannerSettings settings = {});
  Planner(const Planner&) = delete;
  Planner& operator=(const Planner&) = delete;

  // Opens MainWindow; its creation handler runs (the update check included).
  void start() { program_.start(); }

  Form& form() { return form_; }
  Program& program() { return program_; }
  ProgramState& state() { return state_; }
  // Undo and redo of the player's actions; the windowed program and the driver mark them.
  UndoHistory& history() { return history_; }
  const PlannerSettings& settings() const { return settings_; }

 private:
  std::vector<EventBinding> eventTable();

  PlannerSettings settings_;
  Form form_;
  Program program_;
  ProgramState state_;
  UndoHistory history_{form_, state_};
  NoMemberRecordStore memberStore_;  // no store is ever opened
};

}  // namespace vardel
