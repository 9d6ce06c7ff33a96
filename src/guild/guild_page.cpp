#include "guild/guild_page.h"

#include "form/failure_log.h"
#include "form/message_box.h"
#include "ini/profile_file.h"
#include "main_window/main_window_controls.h"
#include "text/gbk.h"
#include "text/values.h"

namespace vardel {

namespace {

constexpr const char* kPlanFileSuffix = "公会方案.sch";
constexpr const char* kGuildSectionPrefix = "公会名称:";

// The ten scheme slots and the two buttons below them.
void setSchemeVisible(FormAccess& form, bool visible) {
  for (const SchemeSlot& slot : kSchemeSlots) {
    form.setVisible(kMainWindow, slot.box, visible);
    form.setVisible(kMainWindow, slot.points, visible);
  }
  form.setVisible(kMainWindow, kChangeSchemeButton, visible);
  form.setVisible(kMainWindow, kConfirmSchemeButton, visible);
}

bool containsCloseBracket(const Text& text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = gbkCharLength(std::string_view(text).substr(i));
    if (length == 1 && text[i] == ']') return true;
    i += length ? length : 1;
  }
  return false;
}

// A name whose section could not be found again is refused with a box, as a hero's name is:
// a ']' would end the section name early (so "a]b" would be saved as guild "a", again on every
// save), a line break would write lines of its own into the shared file, and a zero byte
// would cut the name into another guild's. Other failed writes are not shown on this page;
// their cause goes to the log.
void writeGuildName(Platform& platform, const std::string& fileName, const Text& guildName) {
  const Text section = kGuildSectionPrefix + guildName;
  // The name alone is checked too: like a hero's, it may not begin with a TAB or VT either.
  if (!isWritableSectionName(section) || !isWritableSectionName(guildName)) {
    ShowMessage(platform,
                containsCloseBracket(guildName) ? "公会名称中含有字符],无法保存,请修改公会名称后再保存!"
                                                : "公会名称中含有无法保存的字符,请修改公会名称后再保存!",
                kErrorIcon, "保存失败");
    return;
  }
  if (fileName.empty()) return;
  platform.prepareProgramDirectory();
  const FileResult written =
      writeProfileString(platform.programDirectory() + "/" + fileName, section, "公会名", guildName);
  if (!written.ok) logFailure("guild name not saved: " + written.failure);
}

bool isPathSeparator(unsigned char byte) { return byte == '/' || byte == '\\'; }

}  // namespace

std::string guildPlanFileName(const Text& guildName) {
  if (guildName == "." || guildName == "..") return {};
  for (std::size_t i = 0; i < guildName.size();) {
    std::size_t length = gbkCharLength(std::string_view(guildName).substr(i));
    if (length == 1 && (isPathSeparator(guildName[i]) || guildName[i] == '\0')) return {};
    i += length;
  }
  return gbkToUtf8(guildName + kPlanFileSuffix);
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
  writeGuildName(platform, gbkToUtf8(kPlanFileSuffix), form.getText(kMainWindow, kGuildNameBox));
  setSchemeVisible(form, false);
}

void saveTodaysPlan(FormAccess& form, Platform& platform) {
  Text guildName = form.getText(kMainWindow, kGuildNameBox);
  writeGuildName(platform, guildPlanFileName(guildName), guildName);
}

}  // namespace vardel
