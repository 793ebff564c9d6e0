#include "conversion/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "tests/conversion/conversion_test_support.h"

namespace tv {
namespace {

TEST(Messages, WriteFailuresGiveTheirReasonInDutch) {
  const struct {
    std::errc code;
    std::string reason;
  } cases[] = {
      {std::errc::permission_denied, "geen toestemming om het bestand in deze map te schrijven"},
      {std::errc::operation_not_permitted,
       "geen toestemming om het bestand in deze map te schrijven"},
      {std::errc::no_space_on_device, "de schijf is vol"},
      {std::errc::read_only_file_system, "de schijf is alleen-lezen"},
      {std::errc::is_a_directory, "er bestaat al een map met die naam"},
      {std::errc::io_error, "the system's own words"},  // no Dutch reason: the system's
  };
  for (const auto& c : cases) {
    const std::error_code code = std::make_error_code(c.code);
    SCOPED_TRACE(code.message());
    const Message message = writeFailureMessage("GO.DIMN.X.20240903.00001.T.1",
                                                writeFailureOf(code), "the system's own words");
    EXPECT_EQ(message.title, "Fout bij aanmaken bestanden");
    EXPECT_EQ(message.text,
              "Het bestand GO.DIMN.X.20240903.00001.T.1 kon niet aangemaakt worden: " + c.reason);
  }
  EXPECT_EQ(writeFailureOf(std::error_code()), WriteFailure::kOther);
}

TEST(Messages, ProblemCount) {
  const struct {
    std::size_t fouten;
    std::size_t waarschuwingen;
    std::string text;
  } cases[] = {
      {0, 0, "0 fouten en 0 waarschuwingen gevonden."},
      {1, 1, "1 fout en 1 waarschuwing gevonden."},
      {2, 12, "2 fouten en 12 waarschuwingen gevonden."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(problemCountText(c.fouten, c.waarschuwingen), c.text);
  }
  EXPECT_EQ(problemKindText(Problem::Kind::kFout), "fout");
  EXPECT_EQ(problemKindText(Problem::Kind::kWaarschuwing), "waarschuwing");
}

// A quoted value stays on the problem's one line and is cut after 40 characters.
TEST(Messages, QuotedValuesStayOnOneShortLine) {
  const struct {
    std::string value;
    std::string shown;
  } cases[] = {
      {"Arbeider\n", "Arbeider "},
      {"a\tb\rc\x7F"
       "d\xC2\x85",
       "a b c d "},
      {std::string(40, 'x'), std::string(40, 'x')},
      {std::string(41, 'x'), std::string(40, 'x') + "\u2026"},
      {std::string(39, 'x') + "\xC3\xA9\xC3\xA9", std::string(39, 'x') + "\xC3\xA9\u2026"},
      {"\xC3", "\xEF\xBF\xBD"},  // broken UTF-8: the replacement character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.value));
    const Problem problem =
        warningProblem(Warning::atCell(WarningId::AardVanTewerkstelling, "D7", c.value));
    EXPECT_EQ(problem.kind, Problem::Kind::kWaarschuwing);
    EXPECT_EQ(problem.text, "Cel D7 bevat \"" + c.shown +
                                "\" en niet precies \"Arbeider\" of \"Bediende\"; de persoon is "
                                "aangegeven als bediende (EMPLOYEE).");
  }
}

TEST(Messages, AnUnreadableWorkbookOnOneLine) {
  const Refusal refusal =
      Refusal::unreadableWorkbook(Unreadable::kCannotOpen, "/x/dimona.xlsx: no such file");
  EXPECT_EQ(refusalProblem(refusal),
            (Problem{Problem::Kind::kFout,
                     "Het gekozen bestand is geen geldig Excel-bestand (.xlsx), programma stopt. "
                     "(het bestand bestaat niet of kan niet geopend worden)"}));
}

}  // namespace
}  // namespace tv
