/*
 * Formats the planner's state as text lines for the script driver: a window's title and topmost
 * flag, each control's text, visibility and enabled state with its tick or picture where the kind
 * has one, each control's kind, parent and geometry, and program-wide tallies and counts. Names
 * are converted from GBK to UTF-8, with main-window controls left unprefixed and all others
 * written as window.control. controlsInDumpOrder sorts the controls by their UTF-8 names, so the
 * order of the output does not follow the control table.
 */
#include "script/output_format.h"

#include <algorithm>
#include <cstdio>

#include "form/window_table.h"
#include "hero/school_id.h"
#include "text/gbk.h"

namespace vardel {

namespace {

std::string number(double value) {
  char buffer[64];
  // Seventeen significant digits are enough for the printed text to read back as the same double;
  // 0.1, for example, prints as 0.10000000000000001.
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

// The text field: what the control shows as text; nothing for pictures, tabs and dates.
bool showsText(ControlKind kind) {
  return kind != ControlKind::Picture && kind != ControlKind::Tab && kind != ControlKind::Date;
}

bool isWindowName(const Text& name) { return name == kMainWindow || name == kFeedbackWindow; }

}  // namespace

std::string outputName(const Text& window, const Text& control) {
  std::string name = gbkToUtf8(control);
  // A control "ok" in the main window prints as "ok", and in a window "opts" as "opts.ok".
  return window == kMainWindow ? name : gbkToUtf8(window) + "." + name;
}

std::string windowStateLine(const WindowState& window) {
  return gbkToUtf8(window.table->name) + " title=" + quoteText(window.title) +
         " topmost=" + (window.topmost ? "1" : "0");
}

std::string controlStateLine(const Text& window, const ControlState& control) {
  const ControlRow& row = *control.row;
  std::string line = outputName(window, row.name) + " text=" + quoteText(showsText(row.kind) ? control.text : Text()) +
                     " visible=" + (control.visible ? "1" : "0") + " enabled=" + (control.enabled ? "1" : "0");
  // Only check boxes get the ticked field, and only pictures get the picture field, with "none"
  // when a picture has no image.
  if (row.kind == ControlKind::Check) line += std::string(" ticked=") + (control.ticked ? "1" : "0");
  if (row.kind == ControlKind::Picture)
    line += " picture=" + (control.picture.empty() ? std::string("none") : gbkToUtf8(control.picture));
  return line;
}

std::string layoutLine(const Text& window, const ControlState& control) {
  const ControlRow& row = *control.row;
  Text parent = row.parent;
  // A parent that is a window or a tab page, marked by the tab-page prefix, is printed as is; any
  // other parent is a control and is qualified like one.
  std::string parentName = isWindowName(parent) || parent.rfind(tabPageParentPrefix(), 0) == 0
                               ? gbkToUtf8(parent)
                               : outputName(window, parent);
  return outputName(window, row.name) + " " + controlKindName(row.kind) + " " + parentName + " " +
         std::to_string(row.left) + "," + std::to_string(row.top) + "," + std::to_string(row.width) + "," +
         std::to_string(row.height);
}

std::vector<const ControlState*> controlsInDumpOrder(const WindowState& window) {
  std::vector<std::pair<std::string, const ControlState*>> named;
  for (const ControlState& control : window.controls) named.emplace_back(gbkToUtf8(control.row->name), &control);
  // The sort compares the UTF-8 strings byte by byte.
  std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const ControlState*> ordered;
  ordered.reserve(named.size());
  for (const auto& entry : named) ordered.push_back(entry.second);
  return ordered;
}

std::string programStateLines(const ProgramState& state) {
  std::string out = "flags ";
  // The flags are written one after another with no separator between them.
  for (std::int32_t flag : state.hero.profile.flags) out += std::to_string(flag);
  out += "\n";
  for (SchoolId school : kSchools) {
    // Each school gets two lines, the main group before the bonus group, each with its points and
    // a quoted list of what is missing.
    for (auto [group, groupName] : {std::pair{SchoolGroup::Main, "main"}, std::pair{SchoolGroup::Bonus, "bonus"}}) {
      out += "tally " + gbkToUtf8(schoolName(school)) + " " + groupName + " " +
             std::to_string(state.hero.tallies.points(school, group)) + " " +
             quoteText(state.hero.tallies.missingList(school, group)) + "\n";
    }
  }
  const GrowthResult& growth = state.records.growth;
  out += "growth " + number(growth.growthValue) + " " + number(growth.overallStrength) + " " +
         std::to_string(growth.attributeTotal) + " " + std::to_string(growth.skillCount) + " " +
         std::to_string(growth.divineSkillCount) + " " + std::to_string(growth.strongSkillCount) + "\n";
  out += "owned";
  for (double owned : growth.ownedCount) out += " " + number(owned);
  out += "\n";
  const SchoolResults& school = state.records.school;
  out += "school " + quoteText(school.chosenSchool) + " " + std::to_string(school.chosenScore) + " " +
         quoteText(school.reportSeparator) + "\n";
  const WeaponCounts& weapons = state.records.weapons;
  out += "weapons " + std::to_string(weapons.total) + " " + std::to_string(weapons.bladeCount) + " " +
         std::to_string(weapons.specialCount) + " " + std::to_string(weapons.heavyCount) + " " +
         std::to_string(weapons.polearmCount) + "\n";
  return out;
}

}  // namespace vardel
