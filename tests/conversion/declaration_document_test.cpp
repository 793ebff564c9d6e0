/*
 * Compares the XML that DeclarationDocument writes into a StringSink with expected text, first as
 * whole documents and then line by line for a table of awkward cell values. render() makes the
 * calls in their order: start, one appendForm per person, renderDocument, and then the sink's text
 * is read. The stamp and the header are fixed, so the same rows give the same bytes on every run.
 * The table's cases replace the referentie and the cells of columns A and D, and lineOf() cuts out
 * the line each of them ends up on.
 */
#include "conversion/declaration_document.h"

#include <gtest/gtest.h>

#include "tests/conversion/conversion_test_support.h"

namespace tv {
namespace {

using testing::crlf;
using testing::text;
using testing::whole;

// The small values show the padding: 8, 5, 9 and 42 must come out as 08:05:09.042, and month 9,
// day 3 as 2024-09-03.
RunStamp stamp() { return RunStamp{2024, 9, 3, 8, 5, 9, 42}; }

// Filled by position, so reordering the members of HeaderFields would shift the values, and the
// compiler would not notice between two strings. The 7, the R and SENDER appear nowhere in the
// expected documents; the employer, the two dates and INST42 do.
HeaderFields header() {
  return {whole("123456789"), "2024-09-01", "2024-09-30", "INST42", whole("7"), "R", "SENDER"};
}

// All persons share one stamp and one header, so the Forms of a document differ only in what their
// rows supply. With no `people` the loop is skipped and the bare root remains.
std::string render(const HeaderFields& fields, const std::vector<PersonRow>& people) {
  StringSink sink;
  DeclarationDocument document(sink);
  document.start();
  for (const PersonRow& person : people) document.appendForm(stamp(), fields, person);
  document.renderDocument();
  return sink.text;
}

TEST(DeclarationDocument, WithoutPersonsTheRootStandsOnLine2) {
  // Without a Form the end tag follows the start tag directly; the line break before it appears
  // only once there are Forms.
  EXPECT_EQ(render(header(), {}), crlf(R"(<?xml version="1.0" encoding="UTF-8"?>
<Dimona xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="Dimona_20241.xsd"></Dimona>)"));
}

TEST(DeclarationDocument, OneFormPerPersonInRowOrder) {
  // One national number is a whole number, the other a text whose leading zero must survive; both
  // end up as plain digits in INSS. The text in column B has no element of its own.
  const std::vector<PersonRow> people = {
      {6, whole("85073003328"), text("Jan"), Empty{}, text("Arbeider")},
      {7, text("01020312345"), Empty{}, Empty{}, text("Bediende")},
  };
  EXPECT_EQ(render(header(), people), crlf(R"(<?xml version="1.0" encoding="UTF-8"?>
<Dimona xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="Dimona_20241.xsd">
  <Form>
    <Identification>DIMONA</Identification>
    <FormCreationDate>2024-09-03</FormCreationDate>
    <FormCreationHour>08:05:09.042</FormCreationHour>
    <AttestationStatus>0</AttestationStatus>
    <TypeForm>SU</TypeForm>
    <Reference>
      <ReferenceType>1</ReferenceType>
      <ReferenceOrigin>1</ReferenceOrigin>
      <ReferenceNbr>INST42</ReferenceNbr>
    </Reference>
    <DimonaIn>
      <StartingDate>2024-09-01</StartingDate>
      <EndingDate>2024-09-30</EndingDate>
      <EmployerId>
        <NOSSRegistrationNbr>123456789</NOSSRegistrationNbr>
      </EmployerId>
      <NaturalPerson>
        <INSS>85073003328</INSS>
      </NaturalPerson>
      <DimonaFeatures>
        <JointCommissionNbr>XXX</JointCommissionNbr>
        <WorkerType>STG</WorkerType>
      </DimonaFeatures>
      <SmallStatutesInformation>
        <EmploymentNature>WORKER</EmploymentNature>
        <WorkerStatus>F2</WorkerStatus>
      </SmallStatutesInformation>
    </DimonaIn>
  </Form>
  <Form>
    <Identification>DIMONA</Identification>
    <FormCreationDate>2024-09-03</FormCreationDate>
    <FormCreationHour>08:05:09.042</FormCreationHour>
    <AttestationStatus>0</AttestationStatus>
    <TypeForm>SU</TypeForm>
    <Reference>
      <ReferenceType>1</ReferenceType>
      <ReferenceOrigin>1</ReferenceOrigin>
      <ReferenceNbr>INST42</ReferenceNbr>
    </Reference>
    <DimonaIn>
      <StartingDate>2024-09-01</StartingDate>
      <EndingDate>2024-09-30</EndingDate>
      <EmployerId>
        <NOSSRegistrationNbr>123456789</NOSSRegistrationNbr>
      </EmployerId>
      <NaturalPerson>
        <INSS>01020312345</INSS>
      </NaturalPerson>
      <DimonaFeatures>
        <JointCommissionNbr>XXX</JointCommissionNbr>
        <WorkerType>STG</WorkerType>
      </DimonaFeatures>
      <SmallStatutesInformation>
        <EmploymentNature>EMPLOYEE</EmploymentNature>
        <WorkerStatus>F2</WorkerStatus>
      </SmallStatutesInformation>
    </DimonaIn>
  </Form>
</Dimona>)"));
}

// The one line of `document` that holds `<name>`.
std::string lineOf(const std::string& document, const std::string& name) {
  // Searches back from the tag to the line break before it. On the first line rfind gives npos,
  // and npos + 1 wraps to 0. If the tag is absent the search starts at the end and yields the last
  // line, so the comparison fails instead of throwing.
  const auto start = document.rfind('\n', document.find("<" + name + ">")) + 1;
  // The last line has no CRLF after it; npos then serves as the length and takes the rest.
  const auto end = document.find("\r\n", start);
  return document.substr(start, end == std::string::npos ? end : end - start);
}

// The three expected lines are given without indentation, which the test puts in front.
struct TextCase {
  const char* name;
  std::string referentie;
  CellValue columnA;
  CellValue columnD;
  std::string referenceLine;
  std::string inssLine;
  std::string natureLine;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of TextCase;
// without it a failure would print the raw bytes of the case.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// WORKER needs exactly Arbeider or Ouvrier in column D: lower case, a trailing space, a number or
// an empty cell all give EMPLOYEE.
const TextCase kTextCases[] = {
    {"three characters escaped, quotes kept", "A&B<C>'\"", whole("1"), text("Arbeider"),
     "<ReferenceNbr>A&amp;B&lt;C&gt;'\"</ReferenceNbr>", "<INSS>1</INSS>",
     "<EmploymentNature>WORKER</EmploymentNature>"},
    {"white space alone is dropped", " \t\r\n ", text("85.07.30-033.28"), text("arbeider"),
     "<ReferenceNbr></ReferenceNbr>", "<INSS>85.07.30-033.28</INSS>",
     "<EmploymentNature>EMPLOYEE</EmploymentNature>"},
    {"white space around a text is kept", " R 1 ", text(" 85073003328"), text("Arbeider "),
     "<ReferenceNbr> R 1 </ReferenceNbr>", "<INSS> 85073003328</INSS>",
     "<EmploymentNature>EMPLOYEE</EmploymentNature>"},
    {"a fractional national number as its text", "été", testing::fractional(85073003328.0), Empty{},
     "<ReferenceNbr>été</ReferenceNbr>", "<INSS>85073003328.0</INSS>",
     "<EmploymentNature>EMPLOYEE</EmploymentNature>"},
    {"D only counts as the exact text", "1", text("1"), whole("1"),
     "<ReferenceNbr>1</ReferenceNbr>", "<INSS>1</INSS>",
     "<EmploymentNature>EMPLOYEE</EmploymentNature>"},
    {"the French template's worker", "1", text("1"), text("Ouvrier"),
     "<ReferenceNbr>1</ReferenceNbr>", "<INSS>1</INSS>",
     "<EmploymentNature>WORKER</EmploymentNature>"},
    {"the French template's employee", "1", text("1"), text("Employ\xc3\xa9"),
     "<ReferenceNbr>1</ReferenceNbr>", "<INSS>1</INSS>",
     "<EmploymentNature>EMPLOYEE</EmploymentNature>"},
    {"ouvrier in lower case is no worker", "1", text("1"), text("ouvrier"),
     "<ReferenceNbr>1</ReferenceNbr>", "<INSS>1</INSS>",
     "<EmploymentNature>EMPLOYEE</EmploymentNature>"},
};

class DeclarationDocumentTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(DeclarationDocumentTexts, WritesEachTextAsItsElement) {
  HeaderFields fields = header();
  fields.referentie = GetParam().referentie;
  const std::string document =
      render(fields, {{6, GetParam().columnA, Empty{}, Empty{}, GetParam().columnD}});
  // Two spaces per level: ReferenceNbr is three levels below the root, hence six, and the other
  // two are four levels below it, hence eight. Comparing the whole line also shows that nothing
  // else shares it.
  EXPECT_EQ(lineOf(document, "ReferenceNbr"), "      " + GetParam().referenceLine);
  EXPECT_EQ(lineOf(document, "INSS"), "        " + GetParam().inssLine);
  EXPECT_EQ(lineOf(document, "EmploymentNature"), "        " + GetParam().natureLine);
}

// gtest wants unique test names made of letters, digits and underscores, so the prose names of the
// cases cannot be used as they stand.
INSTANTIATE_TEST_SUITE_P(DeclarationDocument, DeclarationDocumentTexts,
                         ::testing::ValuesIn(kTextCases),
                         testing::caseName<::testing::TestParamInfo<TextCase>>);

}  // namespace
}  // namespace tv
