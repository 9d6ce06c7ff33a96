/*
 * Checks that ProbeCurlLibrary returns an empty string for a library that provides the curl entry
 * points it needs, and otherwise a message that begins with the file name and says why the library
 * cannot be used. The last test also checks that the libcurl the program opens on first use has no
 * problem.
 */
#include "net/curl_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace vardel {
namespace {

struct ProbeCase {
  const char* name;
  const char* fileName;
  const char* problemStart;  // empty when the library serves every entry point
};

class ProbeCurlLibraryTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeCurlLibraryTest, SaysWhyALibraryCannotServe) {
  const std::string problem = ProbeCurlLibrary(GetParam().fileName);
  // An empty problemStart means that any message at all is a failure.
  if (GetParam().problemStart[0] == '\0') {
    EXPECT_EQ(problem, "");
  } else {
    EXPECT_THAT(problem, ::testing::StartsWith(GetParam().problemStart));
  }
}

// The lambda turns each case's name field into the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(Libraries, ProbeCurlLibraryTest,
                         ::testing::Values(ProbeCase{"libcurl", "libcurl.so.4", ""},
                                           ProbeCase{"missing", "libcurl-absent.so.9",
                                                     "libcurl-absent.so.9: cannot open shared object file"},
                                           ProbeCase{"without_curl", "libz.so.1", "libz.so.1 lacks curl_global_init"}),
                         [](const ::testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

TEST(CurlLibraryTest, LibcurlOpensOnFirstUse) { EXPECT_EQ(CurlLibraryProblem(), ""); }

}  // namespace
}  // namespace vardel
