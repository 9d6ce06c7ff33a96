#include "guild/guild_page.h"

#include "form/failure_log.h"
#include "ini/profile_file.h"
#include "main_window/main_window_controls.h"
#include "text/gbk.h"
#include "text/values.h"

namespace vardel {

namespace {

constexpr const char* kPlanFileSuffix = "公会方案.sch";

// The ten scheme slots and the two buttons below them.
void setSchemeVisible(FormAccess& form, bool visible) {
  for (const SchemeSlot& slot : kSchemeSlots) {
    form.setVisible(kMainWindow, slot.box, visible);
    form.setVisible(kMainWindow, slot.points, visible);
  }
  form.setVisible(kMainWindow, kChangeSchemeButton, visible);
  form.setVisible(kMainWindow, kConfirmSchemeButton, visible);
}

// A failed write is not shown on this page; its cause goes to the log. A name holding a zero
// byte is not written at all: cut there, it would stand for another guild and overwrite that
// one's section.
void writeGuildName(Platform& platform, const std::string& fileName, const Text& guildName) {
  if (fileName.empty() || guildName.find('\0') != Text::npos) return;
  platform.prepareProgramDirectory();
  const FileResult written =
      writeProfileString(platform.programDirectory() + "/" + fileName, "公会名称:" + guildName, "公会名", guildName);
  if (!written.ok) logFailure("guild name not saved: " + written.failure);
}

bool isPathSeparator(unsigned char byte) { return byte == '/' || byte == '\\'; }

}  // namespace

std::string guildPlanFileName(const Text& guildName) {
  if (guildName == "." || guildName == "..") return {};
  for (std::size_t i = 0; i < guildName.size();) {
    std::size_t length = GbkCharLength(std::string_view(guildName).substr(i));
    if (length == 1 && (isPathSeparator(guildName[i]) || guildName[i] == '\0')) return {};
    i += length;
  }
  return GbkToUtf8(guildName + kPlanFileSuffix);
}

void addMemberEntry(FormAccess& form, MemberRecordStore& store) {
  store.GoToLastRecord();
  store.AppendBlankRecord();
  form.setText(kMainWindow, kMemberNumberBox, IntegerToText(store.CurrentRecordNumber()));
  for (const char* box : {kGuildNameBox, kMemberRankBox, kMemberNameBox, kMemberRingBox, kMemberStrengthBox})
    form.setText(kMainWindow, box, "");
}

void showScoringScheme(FormAccess& form) { setSchemeVisible(form, true); }

void confirmScoringScheme(FormAccess& form, Platform& platform) {
  writeGuildName(platform, GbkToUtf8(kPlanFileSuffix), form.getText(kMainWindow, kGuildNameBox));
  setSchemeVisible(form, false);
}

void saveTodaysPlan(FormAccess& form, Platform& platform) {
  Text guildName = form.getText(kMainWindow, kGuildNameBox);
  writeGuildName(platform, guildPlanFileName(guildName), guildName);
}

}  // namespace vardel
