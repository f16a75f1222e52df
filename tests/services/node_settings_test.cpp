/*
 * Checks how the raw text of two settings becomes a node number or a drop file name. An empty
 * value gives a default, an accepted one comes back as typed, and a refused one raises error 5.
 */
#include "services/node_settings.h"

#include <gtest/gtest.h>

#include "support/run_error_code.h"

namespace quilmar::testing {
namespace {

TEST(NodeSettings, TheNodeNumber) {
  struct Case {
    const char* value;
    const char* line;  // nullptr: error 5
  };
  // The spelling counts as well as the range: "02" and "+2" are refused although their value would
  // fit.
  const Case cases[] = {
      {"", "1"},      {"1", "1"},       {"2", "2"},      {"10", "10"},      {"255", "255"},
      {"0", nullptr}, {"256", nullptr}, {"02", nullptr}, {"+2", nullptr},   {"-1", nullptr},
      {"x", nullptr}, {" ", nullptr},   {"2 ", nullptr}, {"1000", nullptr}, {"1e2", nullptr},
  };
  for (const Case& c : cases) {
    Text line;
    const Failure failure = failure_of([&] { line = node_number_setting(c.value); });
    // A code of 0 stands for a call that raised nothing; only then was line assigned, so only then
    // is it compared.
    EXPECT_EQ(code_number(failure.code), c.line == nullptr ? 5 : 0) << "'" << c.value << "'";
    if (c.line != nullptr) {
      EXPECT_EQ(line, c.line) << "'" << c.value << "'";
    } else {
      EXPECT_EQ(failure.subject,
                std::string("QUILMAR_NODE=\"") + c.value + "\" is not a node number from 1 to 255");
    }
  }
}

TEST(NodeSettings, TheDropFileName) {
  struct Case {
    const char* value;
    const char* name;  // nullptr: error 5
  };
  // Exactly one digit or letter may stand between DORINFO and .DEF, in either case; wildcards,
  // directories and trailing blanks are refused.
  const Case cases[] = {
      {"", "dorinfo1.def"},
      {"DORINFO2.DEF", "DORINFO2.DEF"},
      {"DORINFO0.DEF", "DORINFO0.DEF"},
      {"dorinfoa.def", "dorinfoa.def"},
      {"DorInfoZ.Def", "DorInfoZ.Def"},
      {"DORINFO.DEF", nullptr},
      {"DORINFO10.DEF", nullptr},
      {"DORINFO?.DEF", nullptr},
      {"DORINFO*.DEF", nullptr},
      {"node2/DORINFO2.DEF", nullptr},
      {"DORINFO2.DEF ", nullptr},
      {"DOOR.SYS", nullptr},
      {"DORINFO2.TXT", nullptr},
  };
  for (const Case& c : cases) {
    Text name;
    const int code = code_of([&] { name = dorinfo_name_setting(c.value); });
    EXPECT_EQ(code, c.name == nullptr ? 5 : 0) << "'" << c.value << "'";
    if (c.name != nullptr) {
      EXPECT_EQ(name, c.name) << "'" << c.value << "'";
    }
  }
}

}  // namespace
}  // namespace quilmar::testing
