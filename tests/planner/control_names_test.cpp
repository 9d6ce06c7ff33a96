// Every control name the program uses is one the window tables hold: the named controls of
// both windows, the pictures and slots named in tables, and every control the event table
// binds. A misspelt name fails here instead of doing nothing at a click.
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "feedback/feedback_window_controls.h"
#include "feedback/feedback_window_table.h"
#include "hero/catalog.h"
#include "hero/reactions.h"
#include "main_window/main_window_controls.h"
#include "main_window/main_window_table.h"
#include "planner/planner.h"
#include "support/recording_platform.h"
#include "text/gbk.h"

namespace vardel {
namespace {

// Scans the rows in table order and returns the first whose name equals the given name, or nullptr
// when none does, so each caller must check for null before reading the row.
const ControlRow* find(const WindowTable& window, const Text& name) {
  for (const ControlRow& control : window.controls)
    if (name == control.name) return &control;
  return nullptr;
}

TEST(ControlNames, NamedControlsAreInTheirTablesOnceEach) {
  struct Named {
    const WindowTable& window;
    std::span<const char* const> names;
  };
  for (const Named& named : {Named{mainWindowTable(), kNamedMainWindowControls},
                             Named{feedbackWindowTable(), kNamedFeedbackWindowControls}}) {
    // The set is rebuilt for each window: a name listed twice for one window fails, while the same
    // name in both windows is allowed.
    std::set<std::string> seen;
    for (const char* name : named.names) {
      // Control and window names are GBK bytes, so the trace converts them to UTF-8 to be readable
      // in the test output.
      SCOPED_TRACE(gbkToUtf8(std::string(named.window.name) + "." + name));
      EXPECT_NE(find(named.window, name), nullptr);
      EXPECT_TRUE(seen.insert(name).second) << "two roles name the same control";
    }
  }
}

TEST(ControlNames, EveryLightAndWeaponHasItsPictureAndBox) {
  const WindowTable& window = mainWindowTable();
  // One set covers both the light and the weapon lists, so a box used by a light and by a weapon
  // also fails.
  std::set<std::string> pictured;
  for (const auto& pictures :
       {std::span<const SelectionPicture>(kLightPictures), std::span<const SelectionPicture>(kWeaponPictures)}) {
    for (const SelectionPicture& picture : pictures) {
      SCOPED_TRACE(gbkToUtf8(picture.caption));
      const ControlRow* box = find(window, picture.box);
      // ASSERT ends the test here, so a missing box is never dereferenced on the next line.
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->kind, ControlKind::Picture);
      EXPECT_TRUE(pictured.insert(picture.box).second) << "picture shared";
    }
  }
  for (const CatalogEntry& entry : SelectionCatalog::entries()) {
    SCOPED_TRACE(gbkToUtf8(entry.caption));
    const ControlRow* box = find(window, entry.checkBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->kind, ControlKind::Check);
    const bool needsPicture = entry.kind == EntryKind::Light || entry.kind == EntryKind::Weapon;
    // An entry needs a picture exactly when it is a light or a weapon: a picture found for any
    // other kind fails as well.
    EXPECT_EQ(pictureBoxFor(entry.caption) != nullptr, needsPicture);
  }
}

TEST(ControlNames, SchemeSlotsAreCheckBoxesWithPointBoxes) {
  for (const SchemeSlot& slot : kSchemeSlots) {
    SCOPED_TRACE(gbkToUtf8(slot.box));
    const ControlRow* box = find(mainWindowTable(), slot.box);
    const ControlRow* points = find(mainWindowTable(), slot.points);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(box->kind, ControlKind::Check);
    EXPECT_EQ(points->kind, ControlKind::Edit);
  }
}

TEST(ControlNames, EventTableBindsOnlyControlsThatRaiseTheEvent) {
  testing::RecordingPlatform platform;
  Planner planner(platform);
  const Form& form = planner.form();
  // Without this, an empty binding list would pass the loop below without checking anything.
  ASSERT_FALSE(planner.program().bindings().empty());
  for (const EventBinding& binding : planner.program().bindings()) {
    SCOPED_TRACE(gbkToUtf8(binding.window + "." + binding.control));
    ASSERT_TRUE(form.hasWindow(binding.window));
    // A window-created binding names the window alone, so its control name must be empty and it
    // has no control kind to check.
    if (binding.event == EventKind::Created) {
      EXPECT_TRUE(binding.control.empty());
      continue;
    }
    ASSERT_TRUE(form.hasControl(binding.window, binding.control));
    // A click reaches only buttons and check boxes; other controls take the mouse-down.
    const ControlKind kind = form.control(binding.window, binding.control).row->kind;
    const bool clickable = kind == ControlKind::Button || kind == ControlKind::Check;
    // The equality works both ways: a click bound to another kind fails, and so does any other
    // event bound to a button or check box.
    EXPECT_EQ(binding.event == EventKind::Click, clickable);
  }
}

}  // namespace
}  // namespace vardel
