#pragma once
// The working buttons of the guild page: a new member entry, the scoring scheme shown and
// hidden, and the guild name saved into the plan files beside the program.
#include "form/form_access.h"
#include "form/platform.h"
#include "guild/member_record_store.h"

namespace vardel {

void addMemberEntry(FormAccess& form, MemberRecordStore& store);
void showScoringScheme(FormAccess& form);
// "确  定": the common plan file, then the scheme is hidden again.
void confirmScoringScheme(FormAccess& form, Platform& platform);
// "保存今日方案": the guild's own plan file.
void saveTodaysPlan(FormAccess& form, Platform& platform);

// The guild's own plan file name ("<guild>公会方案.sch" in UTF-8); empty when the guild name
// would lead out of the program's directory.
std::string guildPlanFileName(const Text& guildName);

}  // namespace vardel
