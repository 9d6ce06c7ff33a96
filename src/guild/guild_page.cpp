#include "guild/guild_page.h"

#include "text/gbk.h"
#include "text/values.h"
#include "ini/profile_file.h"

namespace vardel {

namespace {

constexpr const char* kGuildNameBox = "组合框1";
constexpr const char* kPlanFileSuffix = "公会方案.sch";

// The ten plan slots and the two buttons below them.
constexpr const char* kSchemeGroup[] = {
    "选择框21", "编辑框19", "选择框22", "编辑框20", "选择框23", "编辑框21", "选择框24", "编辑框22",
    "选择框29", "编辑框27", "选择框28", "编辑框26", "选择框27", "编辑框25", "选择框25", "编辑框23",
    "选择框26", "编辑框24", "选择框30", "编辑框28", "按钮24",   "按钮25",
};

void setSchemeVisible(FormAccess& form, bool visible) {
  for (const char* control : kSchemeGroup) form.setVisible(kMainWindow, control, visible);
}

// A failed write is not reported on this page.
void writeGuildName(Platform& platform, const std::string& fileName, const Text& guildName) {
  if (fileName.empty()) return;
  writeProfileString(platform.programDirectory() + "/" + fileName, "公会名称:" + guildName, "公会名", guildName);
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
  form.setText(kMainWindow, "编辑框35", IntegerToText(store.CurrentRecordNumber()));
  for (const char* box : {kGuildNameBox, "组合框2", "组合框4", "组合框5", "编辑框17"}) form.setText(kMainWindow, box, "");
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
