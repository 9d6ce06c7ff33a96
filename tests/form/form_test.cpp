// A name the tables do not hold is a programming error: checked builds stop on it, and a
// build without checks leaves the form as it was instead of ending the program.
#include "form/form.h"

#include <gtest/gtest.h>

namespace vardel {
namespace {

constexpr ControlRow kControls[] = {
    {"box", ControlKind::Edit, "TestWindow", "start", 0, 0, 10, 10},
};
constexpr WindowTable kWindow{"TestWindow", "Test", 0, 0, 100, 100, kControls, {}, {}};

class CountingObserver : public FormObserver {
 public:
  int changes = 0;
  void controlChanged(const Text&, const Text&) override { ++changes; }
  void windowChanged(const Text&) override { ++changes; }
  void windowOpened(const Text&) override { ++changes; }
};

TEST(FormUnknownNames, ChangeNothingAndReadAsEmpty) {
  Form form({&kWindow});
  form.openWindow("TestWindow");
  CountingObserver observer;
  form.addObserver(&observer);

  EXPECT_DEBUG_DEATH(form.setText("TestWindow", "no such box", "x"), "");
  EXPECT_DEBUG_DEATH(form.setTicked("TestWindow", "no such box", true), "");
  EXPECT_DEBUG_DEATH(form.setAlwaysOnTop("NoWindow", true), "");
  EXPECT_DEBUG_DEATH(form.openWindow("NoWindow"), "");
  EXPECT_DEBUG_DEATH(EXPECT_EQ(form.getText("TestWindow", "no such box"), ""), "");
  EXPECT_DEBUG_DEATH(EXPECT_FALSE(form.canClick("TestWindow", "no such box")), "");
  EXPECT_DEBUG_DEATH(EXPECT_FALSE(form.isReachable("NoWindow")), "");

  EXPECT_EQ(observer.changes, 0);
  EXPECT_EQ(form.getText("TestWindow", "box"), "start");
  EXPECT_FALSE(form.isAlwaysOnTop("TestWindow"));
  form.removeObserver(&observer);
}

}  // namespace
}  // namespace vardel
