/*
 * Checks which persons the data files already in a folder declare for the same employer and an
 * overlapping period. couldBeDataFileOf decides from the name alone whether a file belongs to the
 * batch, and findDeclaredBefore reads the files of the batch and gathers the national numbers they
 * declare. The result then tells which file declares a number, which files could not be read and
 * whether the folder itself could not be listed. Each test that reads files fills a temporary
 * folder and keeps batch() as the fixed side of the comparison.
 */
#include "conversion/declared_before.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/conversion/conversion_test_support.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace tv {
namespace {

using testing::crlf;
using testing::FormHeader;
using testing::formText;
using testing::kDocumentHead;
using testing::TempDir;
using testing::writeBytes;

// The batch: employer 123456789, September 2024, sender SENDER, type R.
HeaderFields batch() {
  // The filenr does not limit which earlier files count: names with other sequence numbers are
  // accepted below.
  HeaderFields header;
  header.stamnr = WholeNumber{"123456789"};
  header.van = "2024-09-01";
  header.tot = "2024-09-30";
  header.referentie = "INST42";
  header.filenr = WholeNumber{"7"};
  header.Bestandstype = "R";
  header.IdVerzender = "SENDER";
  return header;
}

// A data file declaring `persons` as an earlier run writes it.
std::string dataFile(const std::vector<std::string>& persons, const FormHeader& header = {}) {
  // Every person gets the same header, so `header` decides for the whole file whether it matches.
  // Left at its default it matches the employer and the period of batch().
  std::string document = kDocumentHead;
  for (const std::string& inss : persons) document += formText(inss, "WORKER", header);
  return crlf(document + "\n</Dimona>");
}

constexpr std::uint64_t kJan = 85073003328;
constexpr std::uint64_t kEls = 90122445820;
constexpr std::uint64_t kPiet = 78031521227;
// Writing the zero in the literal would make it octal. All its digits are below 8, so it would
// compile without an error and stand for another number.
constexpr std::uint64_t kMil = 5031512367;  // 05031512367: a leading zero

TEST(DeclaredBefore, KnowsTheNamesOfTheDataFilesARunCouldHaveWritten) {
  // The sequence part may itself hold a dot or a minus sign, but may not be empty. The date needs
  // eight digits: 2024090 is one short, and 2024O903 has the letter O for a zero. Upper and lower
  // case differ.
  const struct {
    const char* name;
    bool could;
  } cases[] = {
      {"FI.DIMN.SENDER.20240903.00007.R.1.1", true},
      {"FI.DIMN.SENDER.20231231.100000.R.1.1", true},
      {"FI.DIMN.SENDER.20240903.001.5.R.1.1", true},  // a fraction in F2
      {"FI.DIMN.SENDER.20240903.-0001.R.1.1", true},
      {"FI.DIMN.SENDER.20240903.00007.T.1.1", false},  // another type
      {"FI.DIMN.OTHER.20240903.00007.R.1.1", false},   // another sender
      {"FI.DIMN.SENDERX.20240903.00007.R.1.1", false},
      {"GO.DIMN.SENDER.20240903.00007.R.1", false},  // a go file
      {"FI.DIMN.SENDER.2024090.00007.R.1.1", false},
      {"FI.DIMN.SENDER.2024O903.00007.R.1.1", false},
      {"FI.DIMN.SENDER.20240903..R.1.1", false},  // no sequence
      {"FI.DIMN.SENDER.20240903.00007.R.1.1.bak", false},
      {"fi.dimn.SENDER.20240903.00007.R.1.1", false},
      {".tessavir-A1B2C3D4.tmp", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(couldBeDataFileOf(c.name, batch()), c.could) << c.name;
  }
  // A sender may contain a dot, so the name cannot simply be split at its dots: 12.3 has to match
  // as a whole, and 12 alone must not pass for it.
  HeaderFields dotted = batch();
  dotted.IdVerzender = "12.3";
  EXPECT_TRUE(couldBeDataFileOf("FI.DIMN.12.3.20240903.00007.R.1.1", dotted));
  EXPECT_FALSE(couldBeDataFileOf("FI.DIMN.12.20240903.00007.R.1.1", dotted));
}

// Who counts as declared: the same employer and a period that overlaps the
// batch's September 2024, whatever else the Form says.
TEST(DeclaredBefore, FindsThePersonsOfTheSameEmployerInAnOverlappingPeriod) {
  // The header's values are reference, start, end and employer. Both ends of a period count, so a
  // file ending on 2024-09-01 still overlaps a batch starting that day. An empty end leaves the
  // period open: from 2024-01-01 it reaches September, from 2024-10-01 it starts too late.
  // Employers compare as numbers, which makes 0123456789 equal to 123456789, and the reference X
  // shows that the reference plays no part.
  const struct {
    const char* name;
    FormHeader header;
    bool found;
  } cases[] = {
      {"the same period", {}, true},
      {"ending on the first day", {"X", "2024-08-01", "2024-09-01", "123456789"}, true},
      {"starting on the last day", {"X", "2024-09-30", "2024-10-31", "123456789"}, true},
      {"around it", {"X", "2024-01-01", "2024-12-31", "123456789"}, true},
      {"without end", {"X", "2024-01-01", "", "123456789"}, true},
      {"before it", {"X", "2024-08-01", "2024-08-31", "123456789"}, false},
      {"after it", {"X", "2024-10-01", "2024-10-31", "123456789"}, false},
      {"without end, after it", {"X", "2024-10-01", "", "123456789"}, false},
      {"another employer", {"X", "2024-09-01", "2024-09-30", "175110801"}, false},
      {"the employer with a leading zero", {"X", "2024-09-01", "2024-09-30", "0123456789"}, true},
      {"a start that is no date", {"X", "1/9/2024", "2024-09-30", "123456789"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, or the file of one case would still be found in the next.
    TempDir folder;
    writeBytes(folder / "FI.DIMN.SENDER.20240801.00001.R.1.1", dataFile({"85073003328"}, c.header));
    const DeclaredBefore before = findDeclaredBefore(folder.path(), batch(), 1 << 20);
    EXPECT_EQ(before.fileDeclaring(kJan).has_value(), c.found);
    if (c.found) {
      EXPECT_EQ(*before.fileDeclaring(kJan), "FI.DIMN.SENDER.20240801.00001.R.1.1");
    }
    EXPECT_FALSE(before.fileDeclaring(kEls).has_value());
    // A file whose Forms do not match, even one with a start that is no date, has still been read
    // and is not listed.
    EXPECT_TRUE(before.unread().empty());
  }
}

TEST(DeclaredBefore, NamesTheFirstFileInNameOrderAndReadsOnlyThoseOfTheBatch) {
  TempDir folder;
  // The later name is written first, so the answer cannot come from the order of creation. Both
  // files declare kJan, and 20240801 sorts before 20240902.
  writeBytes(folder / "FI.DIMN.SENDER.20240902.00002.R.1.1", dataFile({"85073003328"}));
  writeBytes(folder / "FI.DIMN.SENDER.20240801.00001.R.1.1",
             dataFile({"85073003328", "05031512367"}));
  // Three files declare kEls, and each name fails in one place: the type, the sender, the ending.
  // Finding kEls would mean that one of them had been read.
  writeBytes(folder / "FI.DIMN.SENDER.20240801.00001.T.1.1", dataFile({"90122445820"}));
  writeBytes(folder / "FI.DIMN.OTHER.20240801.00001.R.1.1", dataFile({"90122445820"}));
  writeBytes(folder / "FI.DIMN.SENDER.20240801.00001.R.1.1.txt", dataFile({"90122445820"}));
  // A folder with a data file's name is no file.
  std::filesystem::create_directory(folder / "FI.DIMN.SENDER.20240901.00009.R.1.1");

  const DeclaredBefore before = findDeclaredBefore(folder.path(), batch(), 1 << 20);
  // Comparing the optional itself makes an empty one a plain failure, with nothing dereferenced.
  EXPECT_EQ(before.fileDeclaring(kJan), "FI.DIMN.SENDER.20240801.00001.R.1.1");
  EXPECT_EQ(before.fileDeclaring(kMil), "FI.DIMN.SENDER.20240801.00001.R.1.1");
  EXPECT_FALSE(before.fileDeclaring(kEls).has_value());
  EXPECT_FALSE(before.fileDeclaring(kPiet).has_value());
  // The folder carrying a data file's name is passed over, not reported as unread.
  EXPECT_TRUE(before.unread().empty());
  EXPECT_FALSE(before.folderUnread());
}

// Files from outside are untrusted: whatever cannot be read whole counts for
// nothing and is listed, and the others are read all the same.
TEST(DeclaredBefore, ListsTheFilesThatCannotBeReadAndKeepsNothingOfThem) {
  // About 15,000 bytes, far below the cap of 100'000 used here, so the kLimit expected for it
  // comes from the depth and not from the size.
  const std::string nested = [] {
    std::string text = "<Dimona>";
    for (int i = 0; i < 5000; ++i) text += "<a>";
    return text;
  }();
  // kDamaged stands for content that is not a usable Dimona document, kLimit for a file that goes
  // beyond a bound. The 200 Forms of the last case pass the size cap once each takes more than 500
  // bytes.
  const struct {
    const char* name;
    std::string bytes;
    Error::Kind why;
  } cases[] = {
      {"empty", "", Error::Kind::kDamaged},
      {"not XML", "earlier", Error::Kind::kDamaged},
      {"cut short", dataFile({"85073003328"}).substr(0, 900), Error::Kind::kDamaged},
      {"another root", "<NOTIFICATION><Form><INSS>85073003328</INSS></Form></NOTIFICATION>",
       Error::Kind::kDamaged},
      {"the root in a namespace", "<Dimona xmlns=\"urn:x\"/>", Error::Kind::kDamaged},
      {"entities", "<!DOCTYPE Dimona [<!ENTITY a \"aaaa\">]><Dimona>&a;</Dimona>",
       Error::Kind::kDamaged},
      {"nested without end", nested, Error::Kind::kLimit},
      {"beyond the size cap", dataFile(std::vector<std::string>(200, "85073003328")),
       Error::Kind::kLimit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    // Whatever it declares before the fault counts for nothing; the other
    // file declares Els.
    writeBytes(folder / "FI.DIMN.SENDER.20240801.00001.R.1.1", c.bytes);
    writeBytes(folder / "FI.DIMN.SENDER.20240802.00001.R.1.1", dataFile({"90122445820"}));
    const DeclaredBefore before = findDeclaredBefore(folder.path(), batch(), 100'000);
    // Has to be an ASSERT, since the next lines index the first entry. A failure here ends the
    // whole test, including the cases still to come.
    ASSERT_EQ(before.unread().size(), 1u);
    EXPECT_EQ(before.unread()[0].name, "FI.DIMN.SENDER.20240801.00001.R.1.1");
    EXPECT_EQ(before.unread()[0].why, c.why);
    EXPECT_FALSE(before.fileDeclaring(kJan).has_value());
    EXPECT_EQ(before.fileDeclaring(kEls), "FI.DIMN.SENDER.20240802.00001.R.1.1");
  }
}

TEST(DeclaredBefore, TakesOnlyElevenDigitsAndTheElementsWhereTheyStand) {
  TempDir folder;
  const FormHeader header;
  std::string document = kDocumentHead;
  // Ten digits, twelve digits, ten and a letter, and eleven behind a space: the text is not
  // trimmed before its digits are counted. The default header matches the batch, so only the
  // number can keep these persons out.
  for (const char* inss : {"8507300332", "850730033280", "8507300332X", " 85073003328"}) {
    document += formText(inss, "WORKER", header);
  }
  // An INSS outside NaturalPerson, and a Form outside the root's children.
  document += "<Form><DimonaIn><StartingDate>2024-09-01</StartingDate><EmployerId>"
              "<NOSSRegistrationNbr>123456789</NOSSRegistrationNbr></EmployerId>"
              "<INSS>90122445820</INSS></DimonaIn></Form>"
              "<Other><Form><DimonaIn><StartingDate>2024-09-01</StartingDate><EmployerId>"
              "<NOSSRegistrationNbr>123456789</NOSSRegistrationNbr></EmployerId><NaturalPerson>"
              "<INSS>78031521227</INSS></NaturalPerson></DimonaIn></Form></Other>";
  // Both handwritten Forms name the batch's employer and a start within its period, so only the
  // place of their elements keeps kEls and kPiet out.
  writeBytes(folder / "FI.DIMN.SENDER.20240801.00001.R.1.1", document + "</Dimona>");
  const DeclaredBefore before = findDeclaredBefore(folder.path(), batch(), 1 << 20);
  // A number of the wrong shape is skipped without making the file count as unread.
  EXPECT_TRUE(before.unread().empty());
  EXPECT_FALSE(before.fileDeclaring(kJan).has_value());
  // The ten digits must not have been stored as a smaller number either.
  EXPECT_FALSE(before.fileDeclaring(8507300332).has_value());
  EXPECT_FALSE(before.fileDeclaring(kEls).has_value());
  EXPECT_FALSE(before.fileDeclaring(kPiet).has_value());
}

TEST(DeclaredBefore, AFolderThatCannotBeListedIsSaidSo) {
  TempDir folder;
  // The subfolder was never created, so listing it fails. folderUnread keeps this apart from a
  // folder that was listed and held no earlier declaration.
  const DeclaredBefore before = findDeclaredBefore(folder / "gone", batch(), 1 << 20);
  EXPECT_TRUE(before.folderUnread());
  EXPECT_TRUE(before.unread().empty());
}

}  // namespace
}  // namespace tv
