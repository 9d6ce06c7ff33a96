// The feedback window declared as data. The group box fills the window from its corner, so
// the positions of the controls inside it are also their positions in the window.
#include "feedback/feedback_window_table.h"

namespace vardel {
namespace {

using enum ControlKind;

// The opinion may run to several paragraphs.
constexpr ControlRow opinion(ControlRow control) {
  control.multiLine = true;
  control.verticalScroll = true;
  return control;
}

constexpr ControlRow kControls[] = {
    {"分组框1", Group, "FeedbackWindow", "意见提取窗口", 0, 0, 328, 352},
    opinion({"编辑框12", Edit, "分组框1", "", 10, 17, 306, 218}),
    {"编辑框1", Edit, "分组框1", "请填写您的称呼", 30, 242, 120, 30},
    {"编辑框2", Edit, "分组框1", "请填写您的邮箱", 172, 242, 120, 30},
    {"按钮5", Button, "分组框1", "提出意见", 30, 281, 120, 40},
    {"按钮6", Button, "分组框1", "返回主程序", 172, 281, 120, 40},
};

constexpr const char* kFocusOrder[] = {"编辑框12", "编辑框1", "编辑框2", "按钮5", "按钮6"};

constexpr WindowTable kFeedbackWindow{
    "FeedbackWindow", "Vardel成长规划工具意见收集", 50, 50, 330, 361, kControls, kFocusOrder, {},
};

}  // namespace

const WindowTable& feedbackWindowTable() { return kFeedbackWindow; }

}  // namespace vardel
