#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "ChildProgramSupport.h"
#include "platform/native/desktop/XdgMailComposer.h"
#include "platform/testing/LogCapture.h"

using child_programs::script;
using platform::native::XdgMailComposer;

namespace {

// Polls until the composer reports, as the main loop would; none after five seconds.
std::optional<bool> composeAndWait(XdgMailComposer& composer, const std::string& subject, const std::string& body) {
  std::optional<bool> result;
  composer.compose(subject, body, [&](bool ok) { result = ok; });
  EXPECT_FALSE(result) << "the result must wait for poll()";
  return child_programs::pollUntilKnown(result, [&] { composer.poll(); });
}

}  // namespace

TEST(XdgMailComposer, SubjectAndBodyReachTheProgramAsSingleUntouchedArguments) {
  const std::string subject = "Let's play \"Sudoku\"; $(id) `uname` & more";
  const std::string body = "Come play Sudoku with me!\n--help http://127.0.0.1:8080/site/share/sudoku?a=1&b='2'";
  ::setenv("EXPECTED_SUBJECT", subject.c_str(), 1);
  ::setenv("EXPECTED_BODY", body.c_str(), 1);
  XdgMailComposer composer(script(
      "expect-mail-arguments.sh",
      "[ \"$#\" -eq 4 ] && [ \"$1\" = --subject ] && [ \"$2\" = \"$EXPECTED_SUBJECT\" ] && [ \"$3\" = --body ] && "
      "[ \"$4\" = \"$EXPECTED_BODY\" ]"));
  EXPECT_EQ(composeAndWait(composer, subject, body), true);
  EXPECT_EQ(composeAndWait(composer, subject, "another body"), false);
  ::unsetenv("EXPECTED_SUBJECT");
  ::unsetenv("EXPECTED_BODY");
  EXPECT_EQ(composer.running(), 0u);
}

TEST(XdgMailComposer, AFailingOrMissingProgramReportsNotOpenedWithTheReason) {
  platform::testing::LogCapture log{platform::log::level()};
  XdgMailComposer failing("/bin/false");
  EXPECT_EQ(composeAndWait(failing, "S", "B"), false);
  EXPECT_TRUE(log.contains("[MailComposer] '/bin/false' could not open a mail (exit code 1)"));

  XdgMailComposer missing("/nonexistent/xdg-email");
  EXPECT_EQ(composeAndWait(missing, "S", "B"), false);
  EXPECT_TRUE(log.contains("[MailComposer] cannot start '/nonexistent/xdg-email'"));
}
