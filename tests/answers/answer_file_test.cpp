/*
 * Writes XML, or other bytes, to a file in a temporary directory and checks what readAnswerFile()
 * and lookAtFile() make of it. A successful read holds one of three types, for a notification, an
 * acknowledgement or another root element, so the tests check first that the read succeeded and
 * then which type it holds. Looking at a file only sorts it into answer or no answer.
 */
#include "answers/answer_file.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "tests/answers/answer_texts.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace tv {

// googletest finds PrintTo by argument-dependent lookup, so it stands in namespace tv and not in
// the unnamed one below. Anomalies are only counted: two declarations that differ just in the text
// of an anomaly print alike.
void PrintTo(const Declaration& d, std::ostream* os) {
  *os << "{file " << d.fileName << ", employer " << d.employer << ", inss " << d.inss
      << ", result " << d.resultCode << ", period " << d.periodId << ", " << d.anomalies.size()
      << " anomalies}";
}

namespace {

using testing::acknowledgementXml;
using testing::AcrfForm;
using testing::kDataName;
using testing::kEmployer;
using testing::kMaes;
using testing::kPeeters;
using testing::notificationXml;
using testing::NotiForm;
using testing::TempDir;
using testing::writeBytes;

// `most` is the number of declarations accepted, far above what the tests need unless they set it.
// The file is read before `dir` goes out of scope.
Result<AnswerFile> readBytes(const std::string& bytes, std::size_t most = 1000) {
  TempDir dir;
  writeBytes(dir / "antwoord", bytes);
  return readAnswerFile(dir / "antwoord", most);
}

// ASSERT macros return without a value and cannot be used in a function that returns one, so a
// failure is recorded and an empty Notification returned. Callers that pick a declaration use
// at(0), which then throws instead of reading past the end.
Notification notificationOf(const std::string& bytes) {
  auto read = readBytes(bytes);
  EXPECT_TRUE(read.ok()) << read.error().describe();
  if (!read.ok() || !std::holds_alternative<Notification>(*read)) {
    ADD_FAILURE() << "not read as a notification";
    return {};
  }
  return std::get<Notification>(*read);
}

TEST(AnswerFile, ReadsANotificationsValuesAsReceived) {
  const Notification read = notificationOf(notificationXml({
      {kPeeters, "1", "123456789012"},
      {kMaes, "0", "", {{"00024-003", "B", "INSZ ongeldig"}, {"90017-151", "", ""}}},
  }));
  // The order of the fields differs from the input above: there the period comes before the
  // anomalies, here after them. An anomaly without class and label keeps both empty; the reader
  // fills in nothing.
  const Notification expected{{
      {kDataName, kEmployer, kPeeters, "1", {}, "123456789012"},
      {kDataName, kEmployer, kMaes, "0",
       {{"00024-003", "B", "INSZ ongeldig"}, {"90017-151", "", ""}}, ""},
  }};
  EXPECT_EQ(read, expected);
}

// The same names elsewhere in a Form, and elements of a later version: only
// the values at their own place are read.
TEST(AnswerFile, ReadsEachValueAtItsOwnPlaceOnly) {
  // The first INSS in the document, 11111111111, sits under an unknown element and must be passed
  // over. Where an element is repeated at the right place, the first counts: 85073003328 and not
  // 22222222222, result 0 and not 1.
  const std::string xml =
      "<NOTIFICATION><Form><Future><INSS>11111111111</INSS></Future>"
      "<FileReference><FileName> " + std::string(kDataName) + "\n</FileName></FileReference>"
      "<EmployerId><NOSSRegistrationNbr>175110801</NOSSRegistrationNbr></EmployerId>"
      "<NaturalPerson><INSS>85073003328</INSS><INSS>22222222222</INSS></NaturalPerson>"
      "<CBSSInformation><HandledCBSSInformation><ResultCode>0</ResultCode>"
      "</HandledCBSSInformation></CBSSInformation>"
      "<HandlingResult><ResultCode>0</ResultCode><ResultCode>1</ResultCode>"
      "<AnomalyReport><ErrorID>90373-333</ErrorID><Path><INSS>33333333333</INSS></Path>"
      "<AnomalyComplInformation><DimonaPeriod><DimonaPeriodId>999999999999</DimonaPeriodId>"
      "<ErrorID>00024-001</ErrorID><AnomalyClass>X</AnomalyClass></DimonaPeriod>"
      "</AnomalyComplInformation></AnomalyReport>"
      "<Extra>unknown</Extra></HandlingResult></Form></NOTIFICATION>";
  // The file name comes out without the blank and line end around it. The period stays empty,
  // because 999999999999 occurs only inside the anomaly report, and the second ErrorID there adds
  // no anomaly.
  const Notification expected{
      {{kDataName, kEmployer, kPeeters, "0", {{"90373-333", "", ""}}, ""}}};
  EXPECT_EQ(notificationOf(xml), expected);
}

TEST(AnswerFile, ReadsElementsByTheirLocalNameAndAnyEncodingExpatKnows) {
  const std::string prefixed =
      "<a:NOTIFICATION xmlns:a=\"urn:dimona\"><a:Form><a:NaturalPerson><a:INSS>85073003328"
      "</a:INSS></a:NaturalPerson><a:HandlingResult><a:ResultCode>1</a:ResultCode>"
      "</a:HandlingResult></a:Form></a:NOTIFICATION>";
  EXPECT_EQ(notificationOf(prefixed).declarations.at(0).inss, kPeeters);

  const std::string latin1 =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><NOTIFICATION><Form><HandlingResult>"
      "<AnomalyReport><ErrorID>00062-009</ErrorID><AnomalyLabel>Leeftijd te verifi\xEBren"
      "</AnomalyLabel></AnomalyReport></HandlingResult></Form></NOTIFICATION>";
  // The single byte EB of ISO-8859-1 comes out as the two bytes C3 AB: values are UTF-8 whatever
  // the encoding of the file.
  EXPECT_EQ(notificationOf(latin1).declarations.at(0).anomalies.at(0).label,
            "Leeftijd te verifi\xC3\xABren");

  // The length is given because the text contains NUL bytes, at which a plain C string would end:
  // 2 bytes of byte-order mark and 7 characters of 2 bytes make 16.
  const std::string utf16 = std::string("\xFF\xFE<\0A\0C\0R\0F\0/\0>\0", 16);
  auto read = readBytes(utf16);
  ASSERT_TRUE(read.ok()) << read.error().describe();
  EXPECT_TRUE(std::holds_alternative<Acknowledgement>(*read));
}

TEST(AnswerFile, ReadsAnAcknowledgement) {
  auto read = readBytes(acknowledgementXml(
      {{kDataName, "0", {"90059-134", "00108-003"}}, {"FI.DIMN.000123.20240903.00008.R.1.1"}}));
  ASSERT_TRUE(read.ok()) << read.error().describe();
  // The second form gives only a file name, so its code "1" and empty error list come from the
  // defaults of the helper's form.
  const Acknowledgement expected{{{kDataName, "0", {"90059-134", "00108-003"}},
                                  {"FI.DIMN.000123.20240903.00008.R.1.1", "1", {}}}};
  EXPECT_EQ(std::get<Acknowledgement>(*read), expected);
}

// A well-formed document with another root is a successful read that gives the root's name, not an
// error.
TEST(AnswerFile, AnotherRootIsNoAnswer) {
  auto read = readBytes(testing::dataFileXml({kPeeters}));
  ASSERT_TRUE(read.ok()) << read.error().describe();
  EXPECT_EQ(std::get<OtherDocument>(*read), OtherDocument{"Dimona"});
}

TEST(AnswerFile, MoreDeclarationsThanASheetTakesAreTooMany) {
  auto read = readBytes(notificationXml({{kPeeters, "1"}, {kMaes, "1"}, {kPeeters, "1"}}), 2);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.error().kind, Error::Kind::kLimit);
  // Exactly the limit is still accepted. Above, the third declaration repeats a person and counts
  // all the same.
  EXPECT_TRUE(readBytes(notificationXml({{kPeeters, "1"}, {kMaes, "1"}}), 2).ok());
}

struct LookCase {
  const char* name;
  std::string bytes;
  FileLook look;
};

TEST(AnswerFile, LooksAtAFileUpToItsRoot) {
  // None of these is an error: bytes that are not XML, or no bytes at all, give kNotAnswer. The
  // damage after <ACRF> does not matter, since the root has been seen by then.
  const LookCase cases[] = {
      {"a notification", notificationXml({{kPeeters, "1"}}), FileLook::kAnswer},
      {"an acknowledgement, its rest damaged", "<ACRF><Form><<<", FileLook::kAnswer},
      {"a document type naming an answer", "<!DOCTYPE NOTIFICATION []><NOTIFICATION/>",
       FileLook::kAnswer},
      {"a data file", testing::dataFileXml({kPeeters}), FileLook::kNotAnswer},
      {"a workbook", std::string("PK\x03\x04", 4), FileLook::kNotAnswer},
      {"empty", "", FileLook::kNotAnswer},
  };
  for (const LookCase& c : cases) {
    TempDir dir;
    writeBytes(dir / "bestand", c.bytes);
    auto look = lookAtFile(dir / "bestand");
    ASSERT_TRUE(look.ok()) << c.name;
    EXPECT_EQ(*look, c.look) << c.name;
  }
  TempDir dir;
  // No file of this name was written, and that does fail.
  EXPECT_FALSE(lookAtFile(dir / "weg").ok());
}

}  // namespace
}  // namespace tv
