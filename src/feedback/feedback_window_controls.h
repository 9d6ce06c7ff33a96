#pragma once
// The controls of the feedback window that the program reads or writes, named by what they
// do. A test holds every name here against the window's table.
//
// The names are GBK literals: include this only from code compiled with the GBK literal flag.
// The static checks run under clang, which keeps literals in UTF-8 (scripts/check-tidy.sh).
#ifndef VARDEL_STATIC_ANALYSIS
static_assert(sizeof("按钮") == 5, "compile with GBK literals: the control names must be GBK bytes");
#endif

namespace vardel {

inline constexpr const char* kFeedbackOpinionBox = "编辑框12";
inline constexpr const char* kFeedbackNameBox = "编辑框1";
inline constexpr const char* kFeedbackMailBox = "编辑框2";
inline constexpr const char* kFeedbackSubmitButton = "按钮5";
inline constexpr const char* kFeedbackReturnButton = "按钮6";

// Every name above, for the test that holds them against the table.
inline constexpr const char* kNamedFeedbackWindowControls[] = {
    kFeedbackOpinionBox, kFeedbackNameBox, kFeedbackMailBox, kFeedbackSubmitButton, kFeedbackReturnButton,
};

}  // namespace vardel
