/*
 * Compares the findAny search with a plain loop, then runs short XML documents through
 * XmlTokenizer at many chunk sizes. tokensOf stores a document as a zip part, opens it through
 * XlsxPackage and PartReader, and writes the tokens as lines to compare with the expected ones.
 * Whether an element comes as one leaf can depend on the chunk size, so asTokens first splits
 * leaves on both sides when documents are read in small chunks. Each read opens its own package
 * and tokenizer, so no state carries over from one chunk size to the next.
 */
#include "xlsx/xml_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/zip_parts.h"
#include "xlsx/workbook.h"

namespace tv {
namespace {

// findAny against the plain definition: the first byte outside printable
// ASCII or among the stops.
const char* plainFindAny(const char* first, const char* last, StopBytes stops) {
  for (; first != last; ++first) {
    // The cast gives bytes 0x80 to 0xFF their values above 0x7F whether or not char is signed. Tab
    // and newline lie below 0x20, so they stop the search too.
    const auto byte = static_cast<unsigned char>(*first);
    if (byte < 0x20 || byte >= 0x7F || *first == stops.a || *first == stops.b ||
        *first == stops.c || *first == stops.d) {
      return first;
    }
  }
  return last;
}

// findAny<stops> at every start (alignment), length and position of every byte value.
template <StopBytes stops>
void checkFindAny() {
  // 64 plain bytes, plus room to start at every alignment.
  std::vector<char> buffer(96, 'x');
  {
    for (int byte = 0; byte < 256; ++byte) {
      // Sixteen starts in a row cover each alignment to 16 bytes, wherever the vector's memory
      // begins. The highest index written is 15 + 48 = 63, well inside the buffer.
      for (std::size_t start = 0; start < 16; ++start) {
        for (std::size_t length = 0; length <= 48; ++length) {
          for (std::size_t at = 0; at <= length; at += 7) {
            // When `at` equals `length`, as for 7 of 7, no byte is planted and the range holds
            // only plain bytes: the search must then run to `last`.
            if (at < length) buffer[start + at] = static_cast<char>(byte);
            // A stop just past the end must not be found.
            buffer[start + length] = '<';
            const char* first = buffer.data() + start;
            const char* last = first + length;
            // Offsets rather than pointers are compared, so a failure prints where each search
            // stopped. ASSERT returns from this function at the first mismatch, which spares a
            // message for each later combination; the test still goes on to its next set of stops.
            ASSERT_EQ(findAny<stops>(first, last) - first, plainFindAny(first, last, stops) - first)
                << "byte " << byte << " at " << at << " of " << length << " from " << start;
            // Both changed bytes go back to 'x', or they would stop the searches of later rounds.
            buffer[start + at] = 'x';
            buffer[start + length] = 'x';
          }
        }
      }
    }
  }
}

TEST(FindAny, StopsWhereThePlainLoopStopsAtEveryOffsetLengthAndByte) {
  // StopBytes has four places, so a set with fewer stops repeats one of them, as '<' here. The
  // last set has a single letter in all four.
  checkFindAny<StopBytes{'<', '&', ']', '<'}>();
  checkFindAny<StopBytes{'<', '&', '"', '\''}>();
  checkFindAny<StopBytes{'a', 'a', 'a', 'a'}>();
}

// Every token of `xml` read in `chunkSize` steps, one line each; adjacent
// text pieces joined, as the pieces depend on where chunks end. Reads the
// attributes "a" (index 0) and "b" (1); names http://example.org/one
// (and .../one-strict) 1 and http://example.org/two 2.
std::string tokensOf(const std::string& xml, std::size_t chunkSize, bool keepText = true) {
  // Locals are destroyed in reverse order, so the directory outlives the package, the part and the
  // tokenizer that read from the file in it.
  testing::TempDir dir;
  const auto path = dir / "parts.zip";
  testing::writeBytes(path, testing::zipStoredParts({{"part.xml", xml}}));
  Result<XlsxPackage> package = XlsxPackage::open(path);
  if (!package) return "open: " + package.error().describe();
  Result<PartReader> part = package->openPart("part.xml", ReaderOptions().partLimits());
  if (!part) return "part: " + part.error().describe();
  XmlTokenizer tokenizer(*part, chunkSize);
  // The number given here is what token.ns reports. Two URIs may share one, as the plain and
  // strict forms do. The expected tokens show 0 for a name in no namespace and 255 for a namespace
  // not named here, such as urn:other.
  tokenizer.nameNamespace("http://example.org/one", 1);
  tokenizer.nameNamespace("http://example.org/one-strict", 1);
  tokenizer.nameNamespace("http://example.org/two", 2);
  // The index returned is the one token.attribute and token.isPlain take below. These are EXPECT
  // checks because ASSERT needs a function returning void.
  EXPECT_EQ(tokenizer.readAttribute("a"), 0u);
  EXPECT_EQ(tokenizer.readAttribute("b"), 1u);
  std::string out;
  bool inText = false;
  for (;;) {
    // What is needed from the token is copied into `out` before next() runs again, so nothing here
    // relies on a token lasting beyond that call.
    const XmlTokenizer::Token& token = tokenizer.next(keepText);
    if (token.kind == XmlTokenizer::Kind::kText) {
      // Only the first piece opens the quote, and the next token of another kind closes it. Pieces
      // "ab" and "c" thus give one line, text 'abc', and text cut short by a fault is still closed
      // before the "unsure" line.
      if (!inText) out += "text '";
      out += token.text;
      inText = true;
      continue;
    }
    if (inText) out += "'\n";
    inText = false;
    switch (token.kind) {
      case XmlTokenizer::Kind::kStart:
      case XmlTokenizer::Kind::kLeaf: {
        out += token.kind == XmlTokenizer::Kind::kStart ? "start " : "leaf ";
        out += std::to_string(token.ns) + ":" + std::string(token.local);
        for (std::size_t i = 0; i < 2; ++i) {
          if (const auto value = token.attribute(i)) {
            // Indexing the literal gives 'a' for 0 and 'b' for 1. Attributes are thus listed in
            // index order, not document order: b="2" a="1" shows as a=1 b=2.
            out += std::string(" ") + "ab"[i] + "=" + std::string(*value);
            // A value that is not plain comes back unresolved: `x &amp; y` keeps its entity and a
            // tab stays a tab. The mark keeps it distinct from a value that needs no further work.
            if (!token.isPlain(i)) out += "(as written)";
          }
        }
        // The quotes are written even around empty text, since asTokens finds the end of the name
        // and attributes by them.
        if (token.kind == XmlTokenizer::Kind::kLeaf) out += " '" + std::string(token.text) + "'";
        out += "\n";
        break;
      }
      case XmlTokenizer::Kind::kEnd:
        out += "end\n";
        break;
      case XmlTokenizer::Kind::kDone:
        return out + "done\n";
      // Unsure ends the reading just as done does, but the lines so far are kept. A case thus also
      // fixes how far the tokenizer gets before it gives up.
      case XmlTokenizer::Kind::kUnsure:
        return out + "unsure\n";
      case XmlTokenizer::Kind::kText:
        break;
    }
  }
}

// The tokens with each leaf as its start, text and end, and adjacent text
// joined: a leaf is reported as one only when it is all at hand.
std::string asTokens(const std::string& tokens) {
  std::string out;
  std::size_t from = 0;
  while (from < tokens.size()) {
    const std::size_t to = tokens.find('\n', from);
    std::string line = tokens.substr(from, to - from);
    from = to + 1;
    if (line.starts_with("leaf ")) {
      // Searching from the end passes over spaces and quotes in attribute values. For "leaf 0:v
      // '1'" the match is at 8 and the size 12, so the text is 1 character from 10 on and the name
      // "0:v". Leaf text in the cases must therefore hold no newline and no space followed by a
      // quote.
      const std::size_t quote = line.rfind(" '");
      const std::string text = line.substr(quote + 2, line.size() - quote - 3);
      line = "start " + line.substr(5, quote - 5) + "\n";
      // An empty leaf gets no text line, as a start directly followed by its end has no text token
      // either.
      if (!text.empty()) line += "text '" + text + "'\n";
      line += "end";
    }
    out += line + "\n";
  }
  // Text pieces that now stand together.
  for (std::size_t at; (at = out.find("'\ntext '")) != std::string::npos;) out.erase(at, 8);
  return out;
}

// The tokens are written as they come when the document is at hand whole, with leaves as leaves.
// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct TokenCase {
  const char* name;
  std::string xml;
  std::string tokens;  // what every chunk size gives
};

// "unsure" is not a verdict that the XML is malformed: a comment or a document type is well-formed
// and gives it too. Faults count even in attributes nobody reads, such as the repeated z. A
// prefixed attribute is a different name from the bare one, so p:a="3" a="4" reports a=4.
const TokenCase kTokenCases[] = {
    {"NamedNamespacesByTheirIds",
     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
     R"(<r xmlns="http://example.org/one" xmlns:t="http://example.org/two"><t:x/><y xmlns="urn:other"><z/></y><q xmlns=""/></r>)",
     "start 1:r\nleaf 2:x ''\nstart 255:y\nleaf 255:z ''\nend\nleaf 0:q ''\nend\ndone\n"},
    {"TwoUrisOneId", R"(<r xmlns="http://example.org/one-strict"><v>1</v></r>)",
     "start 1:r\nleaf 1:v '1'\nend\ndone\n"},
    {"DeclarationsEndWithTheirElement",
     R"(<r><p:a xmlns:p="http://example.org/two"><p:b/></p:a><b xmlns="http://example.org/one"/><c/></r>)",
     "start 0:r\nstart 2:a\nleaf 2:b ''\nend\nleaf 1:b ''\nleaf 0:c ''\nend\ndone\n"},
    {"OnlyTheAttributesRead",
     R"(<r xmlns:p="urn:p"><e z="1" b="22" p:a="3" a="4"/><e b='x &amp; y' a="t	ab"/><e/></r>)",
     "start 0:r\nleaf 0:e a=4 b=22 ''\nleaf 0:e a=t\tab(as written) b=x &amp; y(as written) ''\n"
     "leaf 0:e ''\nend\ndone\n"},
    {"TextKeptAndResolved", "<r>a&lt;b&#x41;&#66;\r\nc]d<i>x</i>\re</r>",
     "start 0:r\ntext 'a<bAB\nc]d'\nleaf 0:i 'x'\ntext '\ne'\nend\ndone\n"},
    {"LeafWithUtf8", "<r><v>\xC3\xA9t\xC3\xA9</v><v></v></r>",
     "start 0:r\nleaf 0:v '\xC3\xA9t\xC3\xA9'\nleaf 0:v ''\nend\ndone\n"},
    {"BlanksInTags", "<r  a = \"1\"\n b\t=\t'2' ><e\n/></r\n>", "start 0:r a=1 b=2\nleaf 0:e ''\nend\ndone\n"},
    // Where the tokenizer is not sure, whatever the caller reads.
    {"DuplicateAttributeNotRead", R"(<r z="1" z="2"/>)", "unsure\n"},
    {"TwoNamesForOneAttribute",
     R"(<r xmlns:p="urn:x" xmlns:q="urn:x"><e p:z="1" q:z="2"/></r>)", "start 0:r\nunsure\n"},
    {"UnboundPrefixOnAnAttributeNotRead", R"(<r><e p:z="1"/></r>)", "start 0:r\nunsure\n"},
    {"UnboundElementPrefix", R"(<r><p:e/></r>)", "start 0:r\nunsure\n"},
    {"LessThanInAValueNotRead", R"(<r z="a<b"/>)", "unsure\n"},
    {"UnknownEntity", "<r>&nbsp;</r>", "start 0:r\nunsure\n"},
    {"CdataEnd", "<r>]]>b</r>", "start 0:r\nunsure\n"},
    {"Comment", "<r><!-- c --></r>", "start 0:r\nunsure\n"},
    {"DocumentType", "<!DOCTYPE r><r/>", "unsure\n"},
    {"OtherEndTag", "<r><a></b></r>", "start 0:r\nstart 0:a\nunsure\n"},
    {"C1Control", "<r>\xC2\x85</r>", "start 0:r\nunsure\n"},
    {"BrokenUtf8", "<r>\xC3(</r>", "start 0:r\nunsure\n"},
    {"ControlInAValue", "<r z=\"\x01\"/>", "unsure\n"},
    {"XmlPrefixDeclared", R"(<r xmlns:xmlfoo="urn:x"/>)", "unsure\n"},
    {"Latin1Declared", R"(<?xml version="1.0" encoding="ISO-8859-1"?><r/>)", "unsure\n"},
    {"TruncatedDocument", "<r><a>", "start 0:r\nstart 0:a\nunsure\n"},
    // Prefixes told apart whole, also where their first eight bytes agree,
    // and each found again after others or after a binding hid it.
    {"LongPrefixesAlike",
     R"(<r xmlns:abcdefghij="http://example.org/one" xmlns:abcdefghik="http://example.org/two">)"
     R"(<abcdefghij:e abcdefghik:z="1" abcdefghij:z="2"/><abcdefghik:e/></r>)",
     "start 0:r\nleaf 1:e ''\nleaf 2:e ''\nend\ndone\n"},
    {"TwoLongPrefixesForOneNamespace",
     R"(<r xmlns:abcdefghij="urn:x" xmlns:abcdefghik="urn:x"><e abcdefghij:z="1" abcdefghik:z="2"/></r>)",
     "start 0:r\nunsure\n"},
    {"PrefixesInTurn",
     R"(<r xmlns:p="urn:p" xmlns:q="http://example.org/two"><e p:x="1" q:y="2" p:z="3" a="4"/>)"
     R"(<q:e p:x="1"/><p:e q:x="1"/></r>)",
     "start 0:r\nleaf 0:e a=4 ''\nleaf 2:e ''\nleaf 255:e ''\nend\ndone\n"},
    {"PrefixHiddenAndBack",
     R"(<r xmlns:p="http://example.org/one"><p:a/><e xmlns:p="http://example.org/two"><p:a/></e><p:a/></r>)",
     "start 0:r\nleaf 1:a ''\nstart 0:e\nleaf 2:a ''\nend\nleaf 1:a ''\nend\ndone\n"},
    {"XmlAndXmlnsPrefixesOnAttributes",
     R"(<r><e xml:lang="nl" p:lang="x" xmlns:p="urn:p" b="2"/></r>)",
     "start 0:r\nleaf 0:e b=2 ''\nend\ndone\n"},
    {"PrefixLikeXmlns", R"(<r xmlns:xmlnt="urn:x"/>)", "unsure\n"},
    {"UnboundPrefixLikeXml", R"(<r><e xmk:z="1"/></r>)", "start 0:r\nunsure\n"},
    // Attributes as most write them, and next to them each way of writing
    // them otherwise: the same tokens and verdicts either way.
    {"AttributesWrittenEachWay",
     R"(<r><e a="1" b='2'/><e a="1"  b="2"/><e b="2" bb="3" a="1"/><e a="1" b="2" >x</e>)"
     R"(<e	a="1"/><e a='"' b="'"/><e a="&amp;" b="2"/><e a="t	x" b="2"/><e a="A" B="b" _="c"/>)"
     R"(<e b="2" a="1" xmlnsa="3" xmln="4"/><e xmlnsa="3" b="2"/></r>)",
     "start 0:r\nleaf 0:e a=1 b=2 ''\nleaf 0:e a=1 b=2 ''\nleaf 0:e a=1 b=2 ''\nleaf 0:e a=1 b=2 'x'\n"
     "leaf 0:e a=1 ''\nleaf 0:e a=\" b=' ''\nleaf 0:e a=&amp;(as written) b=2 ''\n"
     "leaf 0:e a=t\tx(as written) b=2 ''\nleaf 0:e a=A ''\nleaf 0:e a=1 b=2 ''\nleaf 0:e b=2 ''\n"
     "end\ndone\n"},
    {"PrefixedAttributesAmongOthers",
     R"(<r xmlns:p="urn:p" xmlns:q="http://example.org/two"><e p:x="1" a="4" q:y="2" b="5"/>)"
     R"(<q:e b="6" xml:lang="nl" p:b="7"/></r>)",
     "start 0:r\nleaf 0:e a=4 b=5 ''\nleaf 2:e b=6 ''\nend\ndone\n"},
    {"DeclarationAfterAttributesRead", R"(<r a="1" xmlns="http://example.org/one"><e b="2"/></r>)",
     "start 1:r a=1\nleaf 1:e b=2 ''\nend\ndone\n"},
    {"DuplicateAfterOthers", R"(<r><e b="2" a="1" b="2"/></r>)", "start 0:r\nunsure\n"},
    {"TwoNamesForOneAttributeAmongOthers",
     R"(<r xmlns:p="urn:x" xmlns:q="urn:x"><e p:z="1" a="2" q:z="3"/></r>)", "start 0:r\nunsure\n"},
    // Values and leaf text about as long as one block of the search, with
    // what ends them or is not taken on either side of its edge.
    {"ValuesAtTheBlockEdge",
     "<r><e a=\"0123456789abcd\" b=\"0123456789abcde\"/><e a=\"0123456789abcdef\" "
     "b=\"0123456789abcdefg\"/><e a=\"0123456789abcde\xC3\xA9\" b=\"0123456789abcdef\xC3\xA9\"/>"
     "<e a=\"0123456789abcdef&lt;\" b='0123456789abcde\"'/></r>",
     "start 0:r\nleaf 0:e a=0123456789abcd b=0123456789abcde ''\n"
     "leaf 0:e a=0123456789abcdef b=0123456789abcdefg ''\n"
     "leaf 0:e a=0123456789abcde\xC3\xA9 b=0123456789abcdef\xC3\xA9 ''\n"
     "leaf 0:e a=0123456789abcdef&lt;(as written) b=0123456789abcde\" ''\nend\ndone\n"},
    {"DelInAValueAtTheBlockEdge", "<r a=\"0123456789abcdef\x7F\"/>", "unsure\n"},
    {"DelInAValueBeforeTheBlockEdge", "<r a=\"0123456789abcde\x7F\"/>", "unsure\n"},
    {"ByteFFInAValue", "<r a=\"0123456789abcdef\xFF\"/>", "unsure\n"},
    {"LeavesAtTheBlockEdge",
     "<r><v>0123456789abcde</v><v>0123456789abcdef</v><v>0123456789abcdef\tz</v>"
     "<v>0123456789abcde\xC3\xA9</v><v>0123456789abcdef]</v></r>",
     "start 0:r\nleaf 0:v '0123456789abcde'\nleaf 0:v '0123456789abcdef'\n"
     "leaf 0:v '0123456789abcdef\tz'\nleaf 0:v '0123456789abcde\xC3\xA9'\n"
     "start 0:v\ntext '0123456789abcdef]'\nend\nend\ndone\n"},
    {"DelInALeafAtTheBlockEdge", "<r><v>0123456789abcdef\x7F</v></r>",
     "start 0:r\nstart 0:v\ntext '0123456789abcdef'\nunsure\n"},
};

// Holds no state of its own; it exists to run the test below once for each TokenCase.
class XmlTokenizerReads : public ::testing::TestWithParam<TokenCase> {};

TEST_P(XmlTokenizerReads, TheSameTokensAtEveryChunkSize) {
  const TokenCase& c = GetParam();
  // All at hand at once, leaves are read as such.
  EXPECT_EQ(tokensOf(c.xml, c.xml.size() + 1), c.tokens);
  // Chunk size 1 puts an edge between every two bytes, so each tag, entity and multi-byte
  // character is split somewhere. Expected and actual tokens both go through asTokens, as a leaf
  // may arrive here as start, text and end.
  for (std::size_t chunkSize = 1; chunkSize <= c.xml.size(); ++chunkSize) {
    ASSERT_EQ(asTokens(tokensOf(c.xml, chunkSize)), asTokens(c.tokens))
        << "chunk size " << chunkSize;
  }
}

// The lambda names each run after its case instead of its number, so that a failure or a test
// filter shows which document it concerns.
INSTANTIATE_TEST_SUITE_P(Documents, XmlTokenizerReads, ::testing::ValuesIn(kTokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each attribute read is reported at its own index, also where the names
// read share the hash the tokenizer files them by ("b" and "id", "r" and
// "be"), their first letter or their first eight bytes.
TEST(XmlTokenizer, ReportsEachAttributeReadWhateverItsNameHashesTo) {
  // The position in this list is the index each name must get, and the order in which `line` is
  // put together below. The first element has id before b, yet b=3 comes first in the expected
  // line.
  const std::vector<std::string> names = {"b", "id", "r", "be", "abcdefghij", "abcdefghik"};
  // The names abcdefghi, abcdefghijk and i are near misses, a letter shorter or longer than a name
  // read, and must not be reported. The later elements leave out most names, so a value left over
  // from the element before would show.
  const std::string xml =
      R"(<r><e id="1" be="2" b="3" abcdefghik="4" zz="0" r="5" abcdefghij="6"/>)"
      R"(<e r="7" abcdefghi="0" abcdefghijk="0" i="0"/><e be="8" abcdefghik="9"/></r>)";
  const std::vector<std::string> expected = {"b=3 id=1 r=5 be=2 abcdefghij=6 abcdefghik=4 ",
                                             "r=7 ", "be=8 abcdefghik=9 "};
  for (std::size_t chunkSize = 1; chunkSize <= xml.size() + 1; ++chunkSize) {
    testing::TempDir dir;
    const auto path = dir / "parts.zip";
    testing::writeBytes(path, testing::zipStoredParts({{"part.xml", xml}}));
    Result<XlsxPackage> package = XlsxPackage::open(path);
    ASSERT_TRUE(package);
    Result<PartReader> part = package->openPart("part.xml", ReaderOptions().partLimits());
    ASSERT_TRUE(part);
    XmlTokenizer tokenizer(*part, chunkSize);
    for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(tokenizer.readAttribute(names[i]), i);
    std::vector<std::string> seen;
    for (;;) {
      const XmlTokenizer::Token& token = tokenizer.next(false);
      // The loop ends only at kDone, so this check is also what leaves it when the tokenizer
      // becomes unsure.
      ASSERT_NE(token.kind, XmlTokenizer::Kind::kUnsure) << "chunk size " << chunkSize;
      if (token.kind == XmlTokenizer::Kind::kDone) break;
      // Ends are passed over before the name is looked at. An `e` counts whether it comes as a
      // start or as a leaf, so the result does not hang on the chunk size.
      if (token.kind == XmlTokenizer::Kind::kEnd || token.local != "e") continue;
      std::string line;
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (const auto value = token.attribute(i)) line += names[i] + "=" + std::string(*value) + " ";
      }
      seen.push_back(line);
    }
    ASSERT_EQ(seen, expected) << "chunk size " << chunkSize;
  }
}

// With keepText false the text yields no lines, but a bad entity in it must still end in "unsure".
// Chunks of 3 bytes also cut through both entities.
TEST(XmlTokenizer, PassesOverTextNotKeptButStillChecksIt) {
  EXPECT_EQ(tokensOf("<r>a&amp;b<i/>c</r>", 3, false), "start 0:r\nleaf 0:i ''\nend\ndone\n");
  EXPECT_EQ(tokensOf("<r>a&bad;b</r>", 3, false), "start 0:r\nunsure\n");
}

// A run of 5000 is longer than even the largest chunk here, so the value and each stretch of text
// must be carried over at least one edge. The value has to come back whole in one token, while the
// text may come in pieces that tokensOf joins, with &amp; resolved between the two runs.
TEST(XmlTokenizer, LongRunsOfTextAndValuesAcrossChunks) {
  const std::string run(5000, 'x');
  const std::string xml = "<r a=\"" + run + "\">" + run + "&amp;" + run + "</r>";
  for (const std::size_t chunkSize : {1, 7, 16, 17, 4096}) {
    EXPECT_EQ(tokensOf(xml, chunkSize), "start 0:r a=" + run + "\ntext '" + run + "&" + run +
                                            "'\nend\ndone\n")
        << "chunk size " << chunkSize;
  }
}

}  // namespace
}  // namespace tv
