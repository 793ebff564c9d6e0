/*
 * Compares the Dutch sentences shown to the user as whole strings, so one changed word, space or
 * full stop fails a case. Problems start as a Warning or a Refusal, which warningProblem and
 * refusalProblem turn into a kind, a sentence and optional detail lines; refusalMessage makes the
 * text of the message box from the same Refusal. Write failures, counts, sequence numbers and
 * unread files get their texts straight from plain arguments. The tests share no state and can run
 * in any order.
 */
#include "conversion/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "tests/conversion/conversion_test_support.h"

namespace tv {
namespace {

// The path has two steps: writeFailureOf sorts a std::error_code into a WriteFailure, and
// writeFailureMessage puts the reason for it behind a fixed sentence. Two error codes lead to the
// same words about permission. The system's own text is passed in for each case but may show up
// just for io_error; the five cases with a Dutch reason must leave it out.
TEST(Messages, WriteFailuresGiveTheirReasonInDutch) {
  const struct {
    std::errc code;
    std::string reason;
  } cases[] = {
      {std::errc::permission_denied, ": geen toestemming om het bestand in deze map te schrijven"},
      {std::errc::operation_not_permitted,
       ": geen toestemming om het bestand in deze map te schrijven"},
      {std::errc::no_space_on_device, ": de schijf is vol"},
      {std::errc::read_only_file_system, ": de schijf is alleen-lezen"},
      {std::errc::is_a_directory, ": er bestaat al een map met die naam"},
      // No Dutch reason: the system's own words, marked as such.
      {std::errc::io_error, "; technische details: the system's own words"},
  };
  for (const auto& c : cases) {
    // This gives a code of the generic category, so the cases don't depend on the error numbers of
    // one platform.
    const std::error_code code = std::make_error_code(c.code);
    SCOPED_TRACE(code.message());
    const Message message = writeFailureMessage("GO.DIMN.X.20240903.00001.T.1",
                                                writeFailureOf(code), "the system's own words");
    EXPECT_EQ(message.title, "Fout bij aanmaken bestanden");
    EXPECT_EQ(message.text,
              "Het bestand GO.DIMN.X.20240903.00001.T.1 kon niet aangemaakt worden" + c.reason);
  }
  // A default error_code has the value 0, which stands for no error; it still has to land on the
  // catch-all and not on one of the specific reasons.
  EXPECT_EQ(writeFailureOf(std::error_code()), WriteFailure::kOther);
}

TEST(Messages, ProblemCount) {
  // Exactly 1 takes the singular; 0 takes the plural, just as 2 and 12 do.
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
  EXPECT_EQ(problemPrefix(Problem::Kind::kFout), "fout: ");
  EXPECT_EQ(problemPrefix(Problem::Kind::kWaarschuwing), "waarschuwing: ");
}

// A quoted value stays on the problem's one line and is cut after 40 characters.
TEST(Messages, QuotedValuesStayOnOneShortLine) {
  // A control character becomes one space, also when it takes two bytes, as C2 85 (U+0085) does.
  // The second literal is split after \x7F because the d that follows is a hex digit and would
  // join the escape. The limit counts characters, not bytes: 39 x's and two accented letters are
  // 41 characters in 43 bytes, so the first accented letter is kept as number 40 and the second
  // gives way to the ellipsis. Exactly 40 characters stay whole, without an ellipsis.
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
    // PrintToString escapes control characters, which keeps a failing value readable in the trace.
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
  // The path and "no such file" go into the refusal but are absent from the expected problem; the
  // words between brackets are the Dutch reason for kCannotOpen.
  const Refusal refusal =
      Refusal::unreadableWorkbook(Unreadable::kCannotOpen, "/x/dimona.xlsx: no such file");
  EXPECT_EQ(refusalProblem(refusal),
            (Problem{Problem::Kind::kFout,
                     "Het gekozen bestand is geen geldig Excel-bestand (.xlsx), programma stopt. "
                     "(het bestand bestaat niet of kan niet geopend worden)"}));
}

// What a refused cell holds is shown as the user sees it in the spreadsheet,
// and a user's text is never read as a placeholder.
TEST(Messages, RefusalsShowWhatTheCellHolds) {
  // The wording follows the type of the value: text is quoted and called text, a fractional number
  // comes after "het getal", and a date is written day first with two digits for each part of the
  // time, so 8, 30, 5 becomes 08:30:05. Braces in a cell or in a sheet name must come out
  // unchanged, which filling in the placeholders a second time would break.
  const struct {
    Refusal refusal;
    std::string text;
  } cases[] = {
      {Refusal::atCell(MessageId::GeenDatum, "B2", Text{"16/12/2024"}),
       "Cel B2 bevat \"16/12/2024\" als tekst en geen datum."},
      {Refusal::atCell(MessageId::GeenDatum, "C2", FractionalNumber{45642.5}),
       "Cel C2 bevat het getal 45642.5 en geen datum."},
      {Refusal::atCell(MessageId::DatumInPlaatsVanRszNummer, "A2",
                       DateTime{2024, 12, 16, 8, 30, 5}),
       "Cel A2 bevat de datum 16/12/2024 08:30:05 in plaats van het RSZ-nummer, gelieve te "
       "verbeteren."},
      {Refusal::atCell(MessageId::GeenDatum, "B2", Text{"{cel} {waarde} {lijn}"}),
       "Cel B2 bevat \"{cel} {waarde} {lijn}\" als tekst en geen datum."},
      {Refusal::atCell(MessageId::GeenDatum, "B2", Text{std::string(50, 'x')}),
       "Cel B2 bevat \"" + std::string(40, 'x') + "\u2026\" als tekst en geen datum."},
      {Refusal::emptySheet("Blad {1}", 3),
       "Het eerste werkblad, \"Blad {1}\", is het enige dat gelezen wordt, en het is leeg "
       "(niets op lijn 2, geen personen); de werkmap heeft 3 werkbladen, dus zet het ingevulde "
       "werkblad vooraan."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(refusalMessage(c.refusal).text, c.text);
    // The expected problem has no detail lines, so for these refusals the box and the problem
    // carry the same single sentence.
    EXPECT_EQ(refusalProblem(c.refusal), (Problem{Problem::Kind::kFout, c.text}));
  }
}

// The refusal's own sentence stays the box's first line; the lines that say
// where follow it in the box, and stand as the problem's details.
TEST(Messages, RefusalsSayWhereUnderTheirSentence) {
  // Two empty cells give one general sentence and two detail lines, in the order of the list, with
  // the name of the field added to the cell.
  const Refusal refusal = Refusal::emptyFields({"B2", "H2"});
  const std::string sentence =
      "Er zijn 1 of meerdere velden leeg op lijn 2 van het Excel-bestand, gelieve te verbeteren.";
  EXPECT_EQ(refusalMessage(refusal).text,
            sentence + "\nCel B2 (Begindatum) is leeg.\nCel H2 (Afzender) is leeg.");
  EXPECT_EQ(refusalProblem(refusal),
            (Problem{Problem::Kind::kFout,
                     sentence,
                     {"Cel B2 (Begindatum) is leeg.", "Cel H2 (Afzender) is leeg."}}));
}

TEST(Messages, PersonsBelowTheListAndTheNumberMovingOn) {
  // The arguments are the two empty rows, then the first and the last row below them with a
  // person. Rows 12 to 16 give a plural and a range; 12 and 12 mean one person, so the verb and
  // the pronoun become singular too.
  EXPECT_EQ(warningProblem(Warning::personsBelow({10, 11}, 12, 16)).text,
            "Onder de lege rijen 10 en 11 staan nog personen (lijn 12 tot 16); zij zijn niet "
            "aangegeven.");
  EXPECT_EQ(warningProblem(Warning::personsBelow({7, 9}, 12, 12)).text,
            "Onder de lege rijen 7 en 9 staat nog een persoon (lijn 12); die is niet aangegeven.");
  Warning noPersonAbove = Warning::of(WarningId::GeenPersonen);
  noPersonAbove.emptyRows = {7, 9};
  EXPECT_EQ(warningProblem(noPersonAbove).text,
            "Boven de lege rijen 7 en 9 staat geen enkele persoon; Dimona weigert een bestand "
            "zonder aangiften.");
  // The number used comes first, then the first and last number already taken. When those two are
  // equal the sentence speaks of one file, otherwise of a range. The numbers are strings, which
  // keeps their leading zeros.
  EXPECT_EQ(sequenceMovedText("00002", "00001", "00001"),
            "Volgnummer 00002 gebruikt: een bestand met volgnummer 00001 bestond al.");
  EXPECT_EQ(sequenceMovedText("00010", "00007", "00009"),
            "Volgnummer 00010 gebruikt: bestanden met volgnummer 00007 tot en met 00009 bestonden "
            "al.");
  EXPECT_EQ(technicalDetail("Is a directory"), "technische details: Is a directory");
}

TEST(Messages, PersonCounts) {
  // Whoever is not an arbeider counts as a bediende: 12 persons with 7 arbeiders leave 5. Singular
  // and plural are chosen per count, as in "1 persoon: 0 arbeiders, 1 bediende". The counts are
  // unsigned, so arbeiders must not exceed personen.
  const struct {
    std::size_t personen, arbeiders;
    const char* text;
  } cases[] = {
      {12, 7, "12 personen: 7 arbeiders, 5 bedienden"},
      {1, 1, "1 persoon: 1 arbeider, 0 bedienden"},
      {1, 0, "1 persoon: 0 arbeiders, 1 bediende"},
      {2, 1, "2 personen: 1 arbeider, 1 bediende"},
      {0, 0, "0 personen: 0 arbeiders, 0 bedienden"},
  };
  for (const auto& c : cases) EXPECT_EQ(personCountText(c.personen, c.arbeiders), c.text);
}

TEST(Messages, AnEarlierDataFileDeclaringAPersonAndOneThatCannotBeRead) {
  EXPECT_EQ(warningProblem(Warning::declaredBefore(8, "85073003328",
                                                   "FI.DIMN.000123.20261216.00001.T.1.1"))
                .text,
            "Lijn 8: 85073003328 staat al in FI.DIMN.000123.20261216.00001.T.1.1 voor een "
            "overlappende periode; Dimona zal de tweede aangifte weigeren.");
  // kDamaged and kNotAWorkbook share one reason, because the file concerned is an earlier
  // declaration and not a workbook.
  const struct {
    Error::Kind why;
    const char* reason;
  } cases[] = {
      {Error::Kind::kIo, "het kan niet geopend worden"},
      {Error::Kind::kLimit, "het is te groot om te lezen"},
      {Error::Kind::kDamaged, "het is beschadigd of is geen Dimona-aangifte"},
      {Error::Kind::kNotAWorkbook, "het is beschadigd of is geen Dimona-aangifte"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unreadFileText("FI.DIMN.X.20240903.00001.T.1.1", c.why),
              std::string("Het bestand FI.DIMN.X.20240903.00001.T.1.1 kon niet gelezen worden (") +
                  c.reason + "); wie erin staat, is niet nagekeken op een dubbele aangifte.");
  }
}

}  // namespace
}  // namespace tv
