/*
 * Feeds byte strings through readXmlFile by way of a temporary file and compares the whole run as
 * one text. Recorder writes a line for each event it is handed, and read() adds ok or the error
 * after them, so a test sees both what was reported and where reading ended. The cases cover chunk
 * edges, an early stop, malformed or forbidden input, the limits, and paths that are not regular
 * files.
 */
#include "answers/xml_file.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace tv {
namespace {

using testing::TempDir;
using testing::writeBytes;

// Every event as a line; the text of elements named "keep" (any namespace)
// and of leaves in general is kept.
class Recorder final : public XmlFileHandler {
 public:
  // Reading ends at the first element with the name stopAt.
  explicit Recorder(std::string stopAt = {}) : stopAt_(std::move(stopAt)) {}

  // The return value steers the reader: kStop ends the reading, kSkipText makes the element's text
  // arrive empty at its end, kKeepText has it collected. The event is recorded first, so the
  // element that stops the reading still shows.
  Next startElement(std::string_view local, int depth) override {
    events += "start " + std::string(local) + "@" + std::to_string(depth) + "\n";
    if (local == stopAt_) return Next::kStop;
    return local == "skip" ? Next::kSkipText : Next::kKeepText;
  }
  void endElement(std::string_view local, int depth, std::string_view text) override {
    events += "end " + std::string(local) + "@" + std::to_string(depth) + "=" + std::string(text) +
              "\n";
  }
  void documentType(std::string_view root) override {
    events += "doctype " + std::string(root) + "\n";
  }

  std::string events;

 private:
  std::string stopAt_;
};

// Reads `bytes` from a file with `limits`; the events, then "ok" or the
// error's kind and message.
std::string read(const std::string& bytes, const XmlFileLimits& limits = {},
                 std::string stopAt = {}) {
  TempDir dir;
  writeBytes(dir / "antwoord", bytes);
  Recorder recorder(std::move(stopAt));
  const Status status = readXmlFile(dir / "antwoord", recorder, limits);
  if (status.ok()) return recorder.events + "ok";
  // The error's kind is used as an index, so these words must stand in the order of Error::Kind.
  static const char* const kKinds[] = {"not a workbook", "damaged", "limit", "io"};
  return recorder.events + kKinds[static_cast<int>(status.error().kind)] + ": " +
         status.error().describe();
}

// Multi-byte characters, references, CDATA and a namespace prefix, for chunk
// edges to split.
const char* const kRich =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<n:NOTIFICATION xmlns:n=\"urn:x\"><n:Form><Label>Ren&#233; \xE2\x82\xAC &amp; "
    "<![CDATA[<b>]]></Label><skip>weg</skip>"
    "<Mixed>voor<Inner>binnen</Inner>na</Mixed></n:Form></n:NOTIFICATION>";

// Names arrive without their prefix, and the root has depth 0. The references and the CDATA
// section are joined into one text for Label. Mixed ends empty: text around a child element is not
// kept, while Inner, a leaf, keeps its own.
const char* const kRichEvents =
    "start NOTIFICATION@0\n"
    "start Form@1\n"
    "start Label@2\n"
    "end Label@2=Ren\xC3\xA9 \xE2\x82\xAC & <b>\n"
    "start skip@2\n"
    "end skip@2=\n"
    "start Mixed@2\n"
    "start Inner@3\n"
    "end Inner@3=binnen\n"
    "end Mixed@2=\n"
    "end Form@1=\n"
    "end NOTIFICATION@0=\n"
    "ok";

TEST(XmlFile, ReadsTheSameWhateverTheChunkSize) {
  // With size 1 every byte boundary is a chunk edge, so each multi-byte character, reference and
  // tag gets split; larger sizes move the edges along.
  for (std::size_t size = 1; size <= 48; ++size) {
    XmlFileLimits limits;
    limits.chunkSize = size;
    EXPECT_EQ(read(kRich, limits), kRichEvents) << "chunk size " << size;
  }
  EXPECT_EQ(read(kRich), kRichEvents);
}

// The rest of the file is malformed, yet the status is ok: stopping is a success, and what follows
// the stop raises no error.
TEST(XmlFile, EndsEarlyWhenTheHandlerStops) {
  EXPECT_EQ(read("<ACRF><Form>not closed, and then <<< garbage", {}, "ACRF"),
            "start ACRF@0\nok");
}

struct RefusedCase {
  const char* name;
  std::string bytes;
  XmlFileLimits limits;
  std::string expected;  // the end of what read() gives
};

// Without this GoogleTest would describe the parameter by the raw bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

XmlFileLimits withBytes(std::uint64_t bytes) {
  XmlFileLimits limits;
  limits.maxBytes = bytes;
  return limits;
}

XmlFileLimits withText(std::size_t text) {
  XmlFileLimits limits;
  limits.maxText = text;
  return limits;
}

// The deepest element has depth minus one, since the root counts as 0.
std::string nested(int depth) {
  std::string xml;
  for (int i = 0; i < depth; ++i) xml += "<a>";
  for (int i = 0; i < depth; ++i) xml += "</a>";
  return xml;
}

// Both document type cases are refused at the declaration, before the root element starts.
// Expanded, &c; would be 8 times 10 times 10, or 800 characters. The zip gives its length because
// the zero bytes would otherwise end the literal. Too large is 5013 bytes against 4096, a limit on
// the file as a whole, so its message has no line number.
const RefusedCase kRefused[] = {
    {"not XML", "Dit is geen XML.", {}, "damaged: line 1: malformed XML: syntax error"},
    {"empty", "", {}, "damaged: line 1: malformed XML: no element found"},
    {"cut off", "<NOTIFICATION><Form>", {},
     "damaged: line 1: malformed XML: no element found"},
    {"a zip", std::string("PK\x03\x04\x14\0\0\0", 8), {},
     "damaged: line 1: malformed XML: not well-formed (invalid token)"},
    {"an entity bomb",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE NOTIFICATION [\n<!ENTITY a \"aaaaaaaaaa\">\n"
     "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
     "]>\n<NOTIFICATION><Form><INSS>&c;</INSS></Form></NOTIFICATION>",
     {},
     "doctype NOTIFICATION\ndamaged: line 2: a document type declaration is not allowed"},
    {"an external entity",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE ACRF SYSTEM \"file:///etc/passwd\">\n<ACRF>&x;</ACRF>",
     {}, "doctype ACRF\ndamaged: line 2: a document type declaration is not allowed"},
    {"nested too deep", nested(65), {}, "limit: line 1: elements nested deeper than 64"},
    {"too large", "<ACRF>" + std::string(5000, ' ') + "</ACRF>", withBytes(4096),
     "limit: larger than 4096 bytes"},
    {"a kept text too long", "<ACRF><INSS>" + std::string(100, '1') + "</INSS></ACRF>",
     withText(64), "limit: line 1: a text longer than 64 bytes"},
};

class XmlFileRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(XmlFileRefuses, WithItsReason) {
  const RefusedCase& c = GetParam();
  const std::string got = read(c.bytes, c.limits);
  // Only the end is compared, as cases that get past their first element have start events before
  // the error.
  EXPECT_TRUE(got.ends_with(c.expected)) << got;
  // In the cases with an INSS element its text must not reach the handler, not even cut off at the
  // limit.
  EXPECT_EQ(got.find("end INSS"), std::string::npos) << "no entity expanded: " << got;
}

// Test names may hold only letters, digits and underscores, so not XML becomes not_XML. The cast
// is needed because std::isalnum is undefined for negative values.
INSTANTIATE_TEST_SUITE_P(Bad, XmlFileRefuses, ::testing::ValuesIn(kRefused),
                         [](const auto& info) {
                           std::string name;
                           for (char ch : std::string_view(info.param.name)) {
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           }
                           return name;
                         });

// The counterpart of the case with 65 levels: 64 elements, at depths 0 to 63, still pass.
TEST(XmlFile, ANestingAtTheLimitIsRead) {
  EXPECT_TRUE(read(nested(64)).ends_with("end a@0=\nok"));
}

TEST(XmlFile, AMissingFileOrAFolderIsAnIoError) {
  TempDir dir;
  Recorder recorder;
  const Status missing = readXmlFile(dir / "weg", recorder);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().kind, Error::Kind::kIo);
  const Status folder = readXmlFile(dir.path(), recorder);
  ASSERT_FALSE(folder.ok());
  EXPECT_EQ(folder.error().kind, Error::Kind::kIo);
}

#ifndef _WIN32
// Opening a pipe for reading normally blocks until something opens it for writing. Nothing does
// here, so a reader that simply opened the path would hang the test instead of failing it.
TEST(XmlFile, APipeIsNeverWaitedOn) {
  TempDir dir;
  const std::filesystem::path pipe = dir / "pijp";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  Recorder recorder;
  const Status read = readXmlFile(pipe, recorder);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.error().kind, Error::Kind::kIo);
}
#endif

// White space inside the value stays; a value of nothing else becomes empty.
TEST(XmlFile, ValuesLoseTheWhiteSpaceAroundThem) {
  EXPECT_EQ(xmlValue(" \r\n\t85073003328 \n"), "85073003328");
  EXPECT_EQ(xmlValue("a b"), "a b");
  EXPECT_EQ(xmlValue(" \n "), "");
}

}  // namespace
}  // namespace tv
