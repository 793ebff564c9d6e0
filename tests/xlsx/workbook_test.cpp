/*
 * Builds small workbook packages in memory, sometimes damages them, and checks what the reader
 * returns: the cells as describe() prints them, or an error with its kind, place and message. Most
 * tests start from a MiniWorkbook or a list of parts, zip it, and pass the bytes to
 * readWorkbookBytes. The package tests swap or drop one part, the container tests patch zip
 * headers at fixed offsets, and the limit tests lower one ReaderOptions value or make a part very
 * large. The last group opens a Worksheet itself and pulls rows one at a time, to check what
 * happens between two calls.
 */
#include "xlsx/workbook.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/xlsx/xlsx_test_support.h"

namespace tv {
namespace {

using testing::describe;
using testing::MiniWorkbook;
using testing::Parts;
using testing::readWorkbookBytes;
using testing::zipParts;

// The sheet part of a MiniWorkbook package. It serves both as the zip entry name that findEntry
// searches for and as the `where` expected in errors.
constexpr const char* kSheetPart = "xl/worksheets/sheet1.xml";
constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Used in two roles: as the namespace of the r:id attribute in the workbook part, and as the
// prefix of each relationship Type, which relsXml completes with a slash and the kind.
constexpr const char* kRelNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

struct Rel {
  std::string id;
  std::string kind;  // "worksheet", "officeDocument", ...
  std::string target;
};

// Joins the values into the XML without escaping them, so ids and targets must not hold quotes,
// ampersands or angle brackets. An empty list gives a well-formed part without relationships.
std::string relsXml(const std::vector<Rel>& rels) {
  std::string out =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
  for (const Rel& r : rels) {
    out += "<Relationship Id=\"" + r.id + "\" Type=\"" + kRelNs + "/" + r.kind + "\" Target=\"" +
           r.target + "\"/>";
  }
  return out + "</Relationships>";
}

// A workbook part listing sheets by relationship id, in this order.
std::string workbookXml(const std::vector<std::string>& sheetIds) {
  std::string out =
      std::string("<workbook xmlns=\"") + kMainNs + "\" xmlns:r=\"" + kRelNs + "\"><sheets>";
  // Names follow the position in the list, not the relationship id: {"rId7", "rId1"} makes rId7
  // "Blad1" and rId1 "Blad2". An empty list leaves an empty sheets element, which the NoSheets
  // case relies on.
  int n = 0;
  for (const std::string& id : sheetIds) {
    ++n;
    out += "<sheet name=\"Blad" + std::to_string(n) + "\" sheetId=\"" + std::to_string(n) +
           "\" r:id=\"" + id + "\"/>";
  }
  return out + "</sheets></workbook>";
}

// A worksheet whose A1 holds the inline text `marker`.
std::string sheetXml(const std::string& marker) {
  // The text is stored in the cell itself, so a package built with this needs neither a shared
  // strings part nor a styles part. The marker goes in unescaped.
  return std::string("<worksheet xmlns=\"") + kMainNs + "\"><sheetData><row r=\"1\">" +
         "<c r=\"A1\" t=\"inlineStr\"><is><t>" + marker + "</t></is></c></row></sheetData>" +
         "</worksheet>";
}

// Works on its own copy of the parts, so the caller's list stays as it was. A part found by exact
// name keeps its position; a name not found is added at the end.
Parts replaced(Parts parts, const std::string& name, const std::string& text) {
  for (auto& [partName, partText] : parts) {
    if (partName == name) {
      partText = text;
      return parts;
    }
  }
  parts.emplace_back(name, text);
  return parts;
}

// A name that is not in the list changes nothing, so a misspelt name would leave the package
// intact and a test expecting a refusal would fail.
Parts without(Parts parts, const std::string& name) {
  std::erase_if(parts, [&](const auto& p) { return p.first == name; });
  return parts;
}

// The intact workbook that the refusal and container tests start from. It has a sheet, a shared
// strings table and styles, so each of these parts can be dropped or damaged in turn while the
// rest of the package stays readable.
MiniWorkbook smallBook() {
  MiniWorkbook book;
  book.sheetData = testing::row(1, {{"A", "s:eerste"}, {"B", "d:45536"}});
  book.sharedStrings = "<si><t>gedeeld</t></si>";
  book.cellXfs = testing::kDateStyles;
  return book;
}

struct WalkCase {
  const char* name;
  Parts parts;
  std::string expected;  // describe() of the sheet read
};

// Runs once for each entry of walkCases, each of which is a complete package of its own.
class WorkbookPackageWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WorkbookPackageWalk, FindsTheFirstWorksheetInSheetOrder) {
  EXPECT_EQ(describe(readWorkbookBytes(zipParts(GetParam().parts))), GetParam().expected);
}

// Shared by most of the cases below. Namespace-scope objects in one source file are initialised in
// order of definition, and walkCases copies this string, so it has to stay above that table.
const std::string kFirst = "1: A1=Text(\"eerste\")\nlast row 1\n";

// Targets are resolved against the folder of the part that names them: from boek/map.xml,
// "../bladen/eerste.xml" leads to bladen/eerste.xml. In the first case the workbook lists rId7
// before rId1, so sheet3.xml is read although sheet1.xml comes first by name. The prefix case also
// sets date1904, which turns serial 0 into 1904-01-01. In the last case the workbook gives id 14
// the code 0.00, so 45536 stays a number; with the built-in meaning, as in the case before it, the
// same serial shows as 2024-09-01.
WalkCase walkCases[] = {
    {"OrderOfSheetsNotNamesOfParts",
     {{"_rels/.rels", relsXml({{"rId1", "officeDocument", "xl/workbook.xml"}})},
      {"xl/workbook.xml", workbookXml({"rId7", "rId1"})},
      {"xl/_rels/workbook.xml.rels", relsXml({{"rId1", "worksheet", "worksheets/sheet1.xml"},
                                              {"rId7", "worksheet", "worksheets/sheet3.xml"}})},
      {"xl/worksheets/sheet1.xml", sheetXml("tweede")},
      {"xl/worksheets/sheet3.xml", sheetXml("eerste")}},
     kFirst},
    {"AbsoluteTargets",
     {{"_rels/.rels", relsXml({{"rId1", "officeDocument", "/xl/workbook.xml"}})},
      {"xl/workbook.xml", workbookXml({"rId2"})},
      {"xl/_rels/workbook.xml.rels", relsXml({{"rId2", "worksheet", "/xl/worksheets/sheet3.xml"}})},
      {"xl/worksheets/sheet3.xml", sheetXml("eerste")}},
     kFirst},
    {"WorkbookElsewhere",
     {{"_rels/.rels", relsXml({{"rId9", "officeDocument", "boek/map.xml"}})},
      {"boek/map.xml", workbookXml({"a"})},
      {"boek/_rels/map.xml.rels", relsXml({{"a", "worksheet", "../bladen/eerste.xml"}})},
      {"bladen/eerste.xml", sheetXml("eerste")}},
     kFirst},
    {"PartNamesInAnotherCase",
     {{"_RELS/.RELS", relsXml({{"rId1", "officeDocument", "xl/workbook.xml"}})},
      {"XL/Workbook.XML", workbookXml({"rId1"})},
      {"xl/_rels/WORKBOOK.xml.rels", relsXml({{"rId1", "worksheet", "Worksheets/Sheet1.xml"}})},
      {"xl/worksheets/sheet1.XML", sheetXml("eerste")}},
     kFirst},
    {"ChartSheetFirst",
     {{"_rels/.rels", relsXml({{"rId1", "officeDocument", "xl/workbook.xml"}})},
      {"xl/workbook.xml", workbookXml({"rId1", "rId2"})},
      {"xl/_rels/workbook.xml.rels", relsXml({{"rId1", "chartsheet", "chartsheets/sheet1.xml"},
                                              {"rId2", "worksheet", "worksheets/sheet1.xml"}})},
      {"xl/chartsheets/sheet1.xml", "<chartsheet/>"},
      {"xl/worksheets/sheet1.xml", sheetXml("eerste")}},
     kFirst},
    {"OtherRelationshipsAround",
     {{"_rels/.rels", relsXml({{"rId3", "extended-properties", "docProps/app.xml"},
                               {"rId1", "officeDocument", "xl/workbook.xml"}})},
      {"xl/workbook.xml", workbookXml({"rId1"})},
      {"xl/_rels/workbook.xml.rels",
       relsXml({{"rId4", "theme", "theme/theme1.xml"}, {"rId1", "worksheet", "worksheets/s.xml"}})},
      {"xl/worksheets/s.xml", sheetXml("eerste")}},
     kFirst},
    {"SharedStringsUnderAnyName",
     {{"_rels/.rels", relsXml({{"rId1", "officeDocument", "xl/workbook.xml"}})},
      {"xl/workbook.xml", workbookXml({"rId1"})},
      {"xl/_rels/workbook.xml.rels", relsXml({{"rId1", "worksheet", "worksheets/sheet1.xml"},
                                              {"rId2", "sharedStrings", "tabellen/teksten.xml"}})},
      {"xl/tabellen/teksten.xml",
       std::string("<sst xmlns=\"") + kMainNs + "\"><si><t>eerste</t></si></sst>"},
      {"xl/worksheets/sheet1.xml",
       std::string("<worksheet xmlns=\"") + kMainNs +
           "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row></sheetData>"
           "</worksheet>"}},
     kFirst},
    {"PrefixesEverywhere",
     {{"_rels/.rels",
       R"(<p:Relationships xmlns:p="http://schemas.openxmlformats.org/package/2006/relationships">)"
       R"(<p:Relationship Id="rId1" Type=")" +
           std::string(kRelNs) +
           R"(/officeDocument" Target="xl/workbook.xml"/></p:Relationships>)"},
      {"xl/workbook.xml",
       std::string("<x:workbook xmlns:x=\"") + kMainNs + "\" xmlns:rel=\"" + kRelNs +
           "\"><x:workbookPr date1904=\"true\"/><x:sheets><x:sheet name=\"A\" sheetId=\"1\" "
           "rel:id=\"rId1\"/></x:sheets></x:workbook>"},
      {"xl/_rels/workbook.xml.rels", relsXml({{"rId1", "worksheet", "worksheets/sheet1.xml"},
                                              {"rId2", "sharedStrings", "sharedStrings.xml"},
                                              {"rId3", "styles", "styles.xml"}})},
      {"xl/sharedStrings.xml",
       std::string("<x:sst xmlns:x=\"") + kMainNs +
           "\"><x:si><x:r><x:t>eer</x:t></x:r><x:r><x:t>ste</x:t></x:r></x:si></x:sst>"},
      {"xl/styles.xml",
       std::string("<x:styleSheet xmlns:x=\"") + kMainNs +
           "\"><x:numFmts><x:numFmt numFmtId=\"170\" formatCode=\"d/m/yyyy\"/></x:numFmts>"
           "<x:cellXfs><x:xf numFmtId=\"0\"/><x:xf numFmtId=\"170\"/></x:cellXfs>"
           "</x:styleSheet>"},
      {"xl/worksheets/sheet1.xml",
       std::string("<x:worksheet xmlns:x=\"") + kMainNs +
           "\"><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c>"
           "<x:c r=\"B1\" s=\"1\"><x:v>0</x:v></x:c></x:row></x:sheetData></x:worksheet>"}},
     "1: A1=Text(\"eerste\") B1=DateTime(\"1904-01-01\")\nlast row 1\n"},
    {"StylesOnlyInCellXfs",
     // cellStyleXfs also holds <xf>; only cellXfs counts for the cells' "s".
     replaced(
         MiniWorkbook{testing::row(1, {{"A", "d:45536"}}), "", "<xf numFmtId=\"0\"/>", ""}.parts(),
         "xl/styles.xml",
         std::string("<styleSheet xmlns=\"") + kMainNs +
             "\"><cellStyleXfs><xf numFmtId=\"0\"/><xf numFmtId=\"0\"/></cellStyleXfs>"
             "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>"),
     "1: A1=DateTime(\"2024-09-01\")\nlast row 1\n"},
    {"CustomFormatOverridesBuiltInId",
     replaced(
         MiniWorkbook{testing::row(1, {{"A", "d:45536"}}), "", "<xf numFmtId=\"0\"/>", ""}.parts(),
         "xl/styles.xml",
         std::string("<styleSheet xmlns=\"") + kMainNs +
             "\"><numFmts><numFmt numFmtId=\"14\" formatCode=\"0.00\"/></numFmts>"
             "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>"),
     "1: A1=WholeNumber(\"45536\")\nlast row 1\n"},
};

// The case name becomes part of the test name, so GoogleTest needs it to be unique in the table
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Workbook, WorkbookPackageWalk, ::testing::ValuesIn(walkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The worksheet read is named as the workbook lists it; the other worksheets
// are counted, so a user can be told that the first one is read.
TEST(Workbook, NamesTheWorksheetReadAndCountsTheWorksheets) {
  // The parts that the cases have in common. The workbook part and its relationships are added in
  // the loop, because the sheet order differs from case to case.
  const Parts package = {{"_rels/.rels", relsXml({{"rId1", "officeDocument", "xl/workbook.xml"}})},
                         {"xl/worksheets/sheet1.xml", sheetXml("eerste")},
                         {"xl/worksheets/sheet2.xml", sheetXml("tweede")},
                         {"xl/chartsheets/sheet1.xml", "<chartsheet/>"}};
  // The same relationships serve each case. There is no rId9 here, so the last case lists a sheet
  // that leads nowhere.
  const std::string rels = relsXml({{"rId1", "worksheet", "worksheets/sheet1.xml"},
                                    {"rId2", "worksheet", "worksheets/sheet2.xml"},
                                    {"rId3", "chartsheet", "chartsheets/sheet1.xml"}});
  // Names come from workbookXml by position. With {"rId3", "rId2", "rId1"} the chart sheet takes
  // "Blad1", so the first worksheet is rId2 under the name "Blad2", and two worksheets are
  // counted.
  const struct {
    const char* name;
    std::vector<std::string> sheetIds;
    std::string sheetName;
    std::size_t worksheets;
  } cases[] = {
      {"one worksheet", {"rId1"}, "Blad1", 1},
      {"two worksheets", {"rId1", "rId2"}, "Blad1", 2},
      {"a chart sheet first is neither read nor counted", {"rId3", "rId2", "rId1"}, "Blad2", 2},
      {"a later sheet that leads nowhere is not counted", {"rId2", "rId9"}, "Blad1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case; adding to the shared list would leave the workbook parts of
    // earlier cases in the package.
    Parts parts = package;
    parts.emplace_back("xl/workbook.xml", workbookXml(c.sheetIds));
    parts.emplace_back("xl/_rels/workbook.xml.rels", rels);
    // The sheet below is declared after this directory and so is destroyed before it, which ends
    // the use of the file before the directory object goes.
    testing::TempDir dir;
    testing::writeBytes(dir / "werkmap.xlsx", zipParts(parts));
    const Result<Worksheet> sheet = openWorkbook(dir / "werkmap.xlsx");
    // Stops the test on an error, since the lines after it reach into the result as if it held a
    // worksheet.
    ASSERT_TRUE(sheet.ok()) << sheet.error().describe();
    EXPECT_EQ(sheet->name(), c.sheetName);
    EXPECT_EQ(sheet->worksheetCount(), c.worksheets);
  }
}

// One package that must be refused, with the error expected. The place is compared whole, while
// the message need only contain the given words, so its wording can grow without changing the
// table.
struct BadCase {
  const char* name;
  std::string bytes;
  Error::Kind kind;
  std::string where;    // the error's exact `where`
  std::string message;  // a part of its message
};

// Stands for the workbook file's own path as `where`.
const std::string kPath = "(path)";

// Runs once for each entry of kBadCases.
class WorkbookRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(WorkbookRefuses, WithAClearError) {
  const BadCase& c = GetParam();
  const auto contents = readWorkbookBytes(c.bytes);
  // The text after << is evaluated only when the assertion fails. That is when contents does hold
  // a sheet, so dereferencing it there is valid.
  ASSERT_FALSE(contents.ok()) << describe(*contents);
  EXPECT_EQ(contents.error().kind, c.kind) << contents.error().describe();
  // The file lies in a directory that differs from run to run, so only the end of its path can be
  // compared.
  if (c.where == kPath) {
    EXPECT_TRUE(contents.error().where.ends_with("werkmap.xlsx")) << contents.error().where;
  } else {
    EXPECT_EQ(contents.error().where, c.where) << contents.error().describe();
  }
  EXPECT_NE(contents.error().message.find(c.message), std::string::npos)
      << contents.error().message;
}

// Changes one part of an otherwise intact package, so that the error found can be traced to that
// part. The part name must match an existing one exactly, or the text is added as an extra part.
std::string bookWith(const std::string& part, const std::string& text) {
  return zipParts(replaced(smallBook().parts(), part, text));
}
std::string bookWithout(const std::string& part) {
  return zipParts(without(smallBook().parts(), part));
}

// Declares an entity that nothing uses, so a refusal comes from the declaration itself and not
// from an expansion. The cases put it in front of a root element.
const std::string kDoctype = "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"b\">]>";
// Each entity repeats the one before it ten times: a is 10 characters, b 100, c 1,000, d 10,000
// and e 100,000. The cell refers to e four times and would hold 400,000 characters if expanded.
// The expected error names the declaration, which comes before any of this text.
const std::string kLaughs =
    "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\">"
    "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
    "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
    "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&e;&e;&e;&e;</t></is></c></row>"
    "</sheetData></worksheet>";
// Short names that keep the table below readable. As namespace-scope constants they stand above
// the table that uses them.
const auto kDamaged = Error::Kind::kDamaged;
const auto kNotAWorkbook = Error::Kind::kNotAWorkbook;

// The kind tells how far the walk came. A package that leads to no workbook part is kNotAWorkbook;
// a fault found in a part along the way, or a sheet that cannot be reached, is kDamaged. Faults
// tied to a spot in the XML carry its line after the part name: "\n\n&" fails at ":3", because two
// line breaks come before the ampersand. Missing parts and wrong root elements carry no line.
// NotAZip and EmptyFile have no part to name, so their place is the file's path.
const BadCase kBadCases[] = {
    {"NotAZip", "Dit is een tekst, geen werkmap.", kNotAWorkbook, kPath, "Not a zip"},
    {"EmptyFile", "", kNotAWorkbook, kPath, "Not a zip"},
    {"NoPackageRelationships", bookWithout("_rels/.rels"), kNotAWorkbook, "_rels/.rels",
     "names no workbook part"},
    {"NoOfficeDocument", bookWith("_rels/.rels", relsXml({{"rId1", "styles", "xl/workbook.xml"}})),
     kNotAWorkbook, "_rels/.rels", "names no workbook part"},
    {"NoWorkbookPart", bookWithout("xl/workbook.xml"), kNotAWorkbook, "xl/workbook.xml",
     "workbook part is missing"},
    {"WorkbookTargetLeavesPackage",
     bookWith("_rels/.rels", relsXml({{"rId1", "officeDocument", "../workbook.xml"}})),
     kNotAWorkbook, "../workbook.xml", "workbook part is missing"},
    {"WorkbookPartIsSomethingElse", bookWith("xl/workbook.xml", sheetXml("x")), kNotAWorkbook,
     "xl/workbook.xml", "not a workbook"},
    {"NoSheets", bookWith("xl/workbook.xml", workbookXml({})), kDamaged, "xl/workbook.xml",
     "no worksheet"},
    {"OnlyChartSheets",
     bookWith("xl/_rels/workbook.xml.rels",
              relsXml({{"rId1", "chartsheet", "chartsheets/sheet1.xml"}})),
     kDamaged, "xl/workbook.xml", "no worksheet"},
    {"SheetNotRelated", bookWith("xl/workbook.xml", workbookXml({"rId5"})), kDamaged,
     "xl/_rels/workbook.xml.rels", "rId5 is not related"},
    {"SheetWithoutRelationshipId",
     bookWith("xl/workbook.xml", std::string("<workbook xmlns=\"") + kMainNs +
                                     "\"><sheets><sheet name=\"A\" id=\"rId1\"/></sheets>"
                                     "</workbook>"),
     kDamaged, "xl/workbook.xml:1", "no relationship id"},
    {"NoSheetPart", bookWithout(kSheetPart), kDamaged, kSheetPart,
     "named by relationship rId1 is missing"},
    {"SheetTargetLeavesPackage",
     bookWith("xl/_rels/workbook.xml.rels", relsXml({{"rId1", "worksheet", "../../s.xml"}})),
     kDamaged, "xl/_rels/workbook.xml.rels", "unusable target \"../../s.xml\""},
    {"NoSharedStringsPart", bookWithout("xl/sharedStrings.xml"), kDamaged, "xl/sharedStrings.xml",
     "is missing"},
    {"NoStylesPart", bookWithout("xl/styles.xml"), kDamaged, "xl/styles.xml", "is missing"},
    {"RelationshipWithoutTarget",
     bookWith(
         "_rels/.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="x"/></Relationships>)"),
     kDamaged, "_rels/.rels:1", "lacks Id, Type or Target"},
    {"Date1904NotATruthValue",
     bookWith("xl/workbook.xml", std::string("<workbook xmlns=\"") + kMainNs + "\" xmlns:r=\"" +
                                     kRelNs + "\">\n<workbookPr date1904=\"ja\"/></workbook>"),
     kDamaged, "xl/workbook.xml:2", "date1904 \"ja\""},
    {"NumberFormatIdNotANumber",
     bookWith("xl/styles.xml", std::string("<styleSheet xmlns=\"") + kMainNs +
                                   "\"><cellXfs><xf numFmtId=\"veertien\"/></cellXfs>"
                                   "</styleSheet>"),
     kDamaged, "xl/styles.xml:1", "\"veertien\""},
    {"SheetPartIsNoWorksheet", bookWith(kSheetPart, "<chartsheet/>"), kDamaged, kSheetPart,
     "not a worksheet"},
    // Malformed XML in each part, with its line.
    {"MalformedPackageRelationships", bookWith("_rels/.rels", "<Relationships>\n<a></b>"), kDamaged,
     "_rels/.rels:2", "malformed XML"},
    {"MalformedWorkbook", bookWith("xl/workbook.xml", "<workbook"), kDamaged, "xl/workbook.xml:1",
     "malformed XML"},
    {"MalformedWorkbookRelationships", bookWith("xl/_rels/workbook.xml.rels", "\n\n&"), kDamaged,
     "xl/_rels/workbook.xml.rels:3", "malformed XML"},
    {"MalformedSharedStrings", bookWith("xl/sharedStrings.xml", "<sst><si></sst>"), kDamaged,
     "xl/sharedStrings.xml:1", "malformed XML"},
    {"MalformedStyles", bookWith("xl/styles.xml", ""), kDamaged, "xl/styles.xml:1",
     "malformed XML"},
    {"MalformedSheet",
     bookWith(kSheetPart, std::string("<worksheet xmlns=\"") + kMainNs +
                              "\">\n<sheetData>\n<row r=\"1\"><c r=\"A1\"><v>1</c></row>"),
     kDamaged, std::string(kSheetPart) + ":3", "malformed XML"},
    {"SheetEndsEarly",
     bookWith(kSheetPart, std::string("<worksheet xmlns=\"") + kMainNs + "\"><sheetData>"),
     kDamaged, std::string(kSheetPart) + ":1", "malformed XML"},
    {"InvalidUtf8", bookWith(kSheetPart, "<worksheet>\xFF\xFE</worksheet>"), kDamaged,
     std::string(kSheetPart) + ":1", "malformed XML"},
    // No document type declaration anywhere: no entity is ever expanded.
    {"DoctypeInPackageRelationships", bookWith("_rels/.rels", kDoctype + "<Relationships/>"),
     kDamaged, "_rels/.rels:1", "document type declaration"},
    {"DoctypeInWorkbook", bookWith("xl/workbook.xml", kDoctype + "<workbook/>"), kDamaged,
     "xl/workbook.xml:1", "document type declaration"},
    {"DoctypeInSharedStrings", bookWith("xl/sharedStrings.xml", kDoctype + "<sst/>"), kDamaged,
     "xl/sharedStrings.xml:1", "document type declaration"},
    {"DoctypeInStyles", bookWith("xl/styles.xml", kDoctype + "<styleSheet/>"), kDamaged,
     "xl/styles.xml:1", "document type declaration"},
    {"DoctypeInSheet", bookWith(kSheetPart, kDoctype + "<worksheet/>"), kDamaged,
     std::string(kSheetPart) + ":1", "document type declaration"},
    {"EntityExpansion", bookWith(kSheetPart, kLaughs), kDamaged, std::string(kSheetPart) + ":1",
     "document type declaration"},
    {"ExternalEntity",
     bookWith(kSheetPart,
              "<!DOCTYPE worksheet SYSTEM \"file:///etc/passwd\"><worksheet>&x;</worksheet>"),
     kDamaged, std::string(kSheetPart) + ":1", "document type declaration"},
};

INSTANTIATE_TEST_SUITE_P(Workbook, WorkbookRefuses, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Workbook, ReportsFilesThatCannotBeOpened) {
  testing::TempDir dir;
  // One path where nothing was created and one that exists but is a directory. Both must give kIo,
  // apart from the kinds used for a file that can be read but holds no usable workbook.
  const struct {
    const char* name;
    std::filesystem::path path;
  } cases[] = {
      {"missing", dir / "bestaat-niet.xlsx"},
      {"folder", dir.path()},
  };
  for (const auto& c : cases) {
    const auto contents = testing::readSheet(c.path);
    ASSERT_FALSE(contents.ok()) << c.name;
    EXPECT_EQ(contents.error().kind, Error::Kind::kIo) << c.name;
    // Here the test chooses the path itself, so it can compare the whole of it.
    EXPECT_EQ(contents.error().where, c.path.string()) << c.name;
  }
}

// --- The zip container damaged ---

// Where the named entry's local header and central directory record lie.
struct EntryHeaders {
  // Offset of the signature that starts the header, or npos if the entry was not found. The field
  // offsets in the tests below are added to it.
  std::size_t local;
  // The same for the record in the central directory, which repeats the method, CRC and sizes at
  // offsets of its own.
  std::size_t central;
};

// Looks at each place where the name occurs and checks whether a header signature stands just
// before it. The name follows 30 fixed bytes in a local header and 46 in a central record. A later
// match replaces an earlier one, so the name should not be the beginning of another entry's name.
EntryHeaders findEntry(const std::string& zip, const std::string& name) {
  EntryHeaders found{std::string::npos, std::string::npos};
  for (std::size_t at = zip.find(name); at != std::string::npos; at = zip.find(name, at + 1)) {
    // The comparison with 30 comes first, because the subtraction would wrap around for a name
    // found near the start of the bytes. The next line guards its 46 in the same way.
    if (at >= 30 && zip.compare(at - 30, 4, "PK\x03\x04") == 0) found.local = at - 30;
    if (at >= 46 && zip.compare(at - 46, 4, "PK\x01\x02") == 0) found.central = at - 46;
  }
  return found;
}

// Zip fields are little-endian, so the lowest byte goes first: 100 is written as 64 00 00 00 in
// hexadecimal. It overwrites in place, and four bytes must exist from `at` on.
void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Reads what put32 writes, taking the highest byte first and shifting it up. Without the cast to
// unsigned char, a byte of 0x80 or more could be sign-extended and set all the bits above it.
std::uint32_t get32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

TEST(Workbook, RefusesEveryTruncation) {
  const std::string bytes = smallBook().bytes();
  // Starts with an empty file and stops short of the full length. A zip keeps its closing record
  // at the end, so each cut loses at least part of it. The step of 13 keeps the number of files
  // written modest while the cuts still fall in many different places.
  for (std::size_t length = 0; length < bytes.size(); length += 13) {
    const auto contents = readWorkbookBytes(bytes.substr(0, length));
    EXPECT_FALSE(contents.ok()) << "cut to " << length << " of " << bytes.size() << " bytes";
  }
  // The counterpart: the uncut bytes are read, so the refusals above are due to the cutting.
  EXPECT_TRUE(readWorkbookBytes(bytes).ok());
}

TEST(Workbook, RefusesCrcDamage) {
  for (const char* part : {kSheetPart, "xl/sharedStrings.xml", "xl/styles.xml"}) {
    std::string bytes = smallBook().bytes();
    const EntryHeaders entry = findEntry(bytes, part);
    // A missing header gives npos, and adding a field offset to that would wrap around and patch
    // unrelated bytes.
    ASSERT_NE(entry.local, std::string::npos);
    ASSERT_NE(entry.central, std::string::npos);
    // Flips a single bit of the stated CRC and leaves the data alone, so the part still inflates
    // to well-formed XML and nothing but the checksum can give it away.
    const std::uint32_t crc = get32(bytes, entry.central + 16) ^ 0x00010000u;
    // The CRC lies at offset 14 of the local header and 16 of the central record. Both get the
    // same wrong value, so the two headers still agree and the mismatch is with the data.
    put32(bytes, entry.local + 14, crc);
    put32(bytes, entry.central + 16, crc);
    const auto contents = readWorkbookBytes(bytes);
    ASSERT_FALSE(contents.ok()) << part;
    EXPECT_EQ(contents.error().kind, Error::Kind::kDamaged) << part;
    EXPECT_EQ(contents.error().where, part);
    EXPECT_NE(contents.error().message.find("CRC"), std::string::npos) << contents.error().message;
  }
}

TEST(Workbook, RefusesAPartNotKeepingToTheSizeItsEntryStates) {
  // One byte too few, one too many, and far too many. The stated size must match exactly, in both
  // directions.
  for (const std::int64_t off : {-1, 1, 1000}) {
    std::string bytes = smallBook().bytes();
    const EntryHeaders entry = findEntry(bytes, kSheetPart);
    // The addition is done in 64 bits with a sign, so that -1 really lowers the size: 500 becomes
    // 499. Only the result is narrowed to the width of the field.
    const auto size = static_cast<std::uint32_t>(get32(bytes, entry.central + 24) + off);
    // The uncompressed size lies at offset 22 of the local header and 24 of the central record.
    // Again both are changed alike, and the compressed data stays as it was.
    put32(bytes, entry.local + 22, size);
    put32(bytes, entry.central + 24, size);
    const auto contents = readWorkbookBytes(bytes);
    ASSERT_FALSE(contents.ok()) << off;
    EXPECT_EQ(contents.error().kind, Error::Kind::kDamaged) << off;
    EXPECT_EQ(contents.error().where, kSheetPart) << off;
    EXPECT_NE(contents.error().message.find("its entry states"), std::string::npos)
        << contents.error().message;
  }
}

TEST(Workbook, ReadsOnlyDeflatedAndStoredParts) {
  const std::string intact = smallBook().bytes();
  const EntryHeaders entry = findEntry(intact, kSheetPart);
  // bzip2, LZMA, Zstandard, XZ: deflate is what spreadsheet applications write.
  for (const std::uint32_t method : {12u, 14u, 93u, 95u}) {
    std::string bytes = intact;
    // The method is a two-byte little-endian field, at offset 8 here and 10 in the central record.
    // The numbers tried fit in the low byte, and the high byte is already zero for deflate, so
    // writing one byte is enough.
    bytes[entry.local + 8] = static_cast<char>(method);
    bytes[entry.central + 10] = static_cast<char>(method);
    const auto contents = readWorkbookBytes(bytes);
    ASSERT_FALSE(contents.ok()) << method;
    EXPECT_EQ(contents.error().kind, Error::Kind::kDamaged) << method;
    // Compared whole, so the method's number has to appear in the message and the data is not
    // handed to the inflater first, which would report something else.
    EXPECT_EQ(contents.error().describe(), std::string(kSheetPart) +
                                               ": the part is compressed by method " +
                                               std::to_string(method) + "; only deflate is read");
  }
  // Parts stored as they are: read, and their CRC checked.
  const std::string stored = testing::zipStoredParts(smallBook().parts());
  // How a part is packed must make no difference to what is read from it.
  EXPECT_EQ(describe(readWorkbookBytes(stored)), describe(readWorkbookBytes(intact)));
  // Stored parts lie in the zip as plain text, so a letter of a cell can be changed in place. The
  // length stays the same, which keeps offsets and sizes valid and leaves the CRC as the one thing
  // that no longer fits.
  std::string damaged = stored;
  const std::size_t text = damaged.find("eerste");  // still well-formed: "derste"
  ASSERT_NE(text, std::string::npos);
  damaged[text] = 'd';
  const auto contents = readWorkbookBytes(damaged);
  ASSERT_FALSE(contents.ok());
  EXPECT_EQ(contents.error().kind, Error::Kind::kDamaged);
  EXPECT_NE(contents.error().message.find("CRC"), std::string::npos) << contents.error().message;
}

TEST(Workbook, RefusesDamagedCompressedData) {
  MiniWorkbook book = smallBook();
  // Adds 198 rows with differing numbers, so that the compressed data is long enough for the
  // offsets below to fall in clearly different places.
  for (int r = 2; r < 200; ++r)
    book.sheetData += testing::row(r, {{"A", "n:" + std::to_string(r * 7919)}});
  const std::string intact = book.bytes();
  const EntryHeaders entry = findEntry(intact, kSheetPart);
  const std::size_t nameLength = std::strlen(kSheetPart);
  // The compressed bytes begin after the 30 fixed bytes and the name. This counts on a local
  // header without an extra field, whose length would otherwise have to be added.
  const std::size_t data = entry.local + 30 + nameLength;
  // The compressed size lies at offset 20 of the central record.
  const std::size_t compressed = get32(intact, entry.central + 20);
  // The first byte, two places in the middle, and one near the end. Depending on the place, the
  // damage may upset the inflating, the XML or the CRC, so the test fixes only the kind and the
  // part.
  for (std::size_t offset : {std::size_t{0}, compressed / 3, compressed / 2, compressed - 2}) {
    std::string bytes = intact;
    bytes[data + offset] = static_cast<char>(bytes[data + offset] ^ 0x5A);
    const auto contents = readWorkbookBytes(bytes);
    ASSERT_FALSE(contents.ok()) << "byte " << offset << " of " << compressed;
    EXPECT_EQ(contents.error().kind, Error::Kind::kDamaged) << contents.error().describe();
    // Only the beginning is compared, because an error found while parsing adds a line number to
    // the part name.
    EXPECT_EQ(contents.error().where.substr(0, nameLength), kSheetPart);
  }
}

// --- Limits ---

TEST(Workbook, CapsTheInflatedSizeOfEachPart) {
  // A row of blanks compresses to almost nothing.
  MiniWorkbook book = smallBook();
  // The blanks stand inside a row, where they are ignorable white space. The sheet thus stays
  // valid and differs from the small one in size alone.
  book.sheetData += "<row r=\"2\">" + std::string(400'000, ' ') + "</row>";
  const std::string bytes = book.bytes();
  // The size of the XML before zipping, which is what the cap is measured against. The index
  // depends on the order in which parts() lists the package, so the next line checks that it is
  // the sheet.
  const std::uint64_t sheetSize = book.parts()[4].second.size();
  ASSERT_EQ(book.parts()[4].first, kSheetPart);

  const struct {
    std::uint64_t cap;
    bool ok;
  } cases[] = {{sheetSize, true}, {sheetSize - 1, false}, {100'000, false}, {1, false}};
  // The cap is inclusive: a part of exactly sheetSize bytes is read, and one byte less refuses it.
  for (const auto& c : cases) {
    ReaderOptions options;
    options.maxPartSize = c.cap;
    // Small parts stay below the cap; the sheet part alone crosses it.
    const auto contents = readWorkbookBytes(bytes, options);
    // With a cap of 1 a part read before the sheet already crosses it. The kind is still certain,
    // but the place is not, so it is left unchecked.
    if (c.cap < 1000) {
      ASSERT_FALSE(contents.ok());
      EXPECT_EQ(contents.error().kind, Error::Kind::kLimit);
      continue;
    }
    EXPECT_EQ(contents.ok(), c.ok) << "cap " << c.cap << ": " << describe(contents);
    // Asks for the error only if there is one. The expectation above does not stop the test, so a
    // case that wrongly succeeds must not get here.
    if (!c.ok && !contents.ok()) {
      EXPECT_EQ(contents.error().kind, Error::Kind::kLimit);
      EXPECT_EQ(contents.error().where, kSheetPart);
    }
  }
}

TEST(Workbook, CountsInflatedBytesWhateverTheEntryDeclares) {
  MiniWorkbook book = smallBook();
  book.sheetData += "<row r=\"2\">" + std::string(400'000, ' ') + "</row>";
  std::string bytes = book.bytes();
  // The entry claims 100 bytes; it inflates to over 400 000.
  const EntryHeaders entry = findEntry(bytes, kSheetPart);
  // Both headers state 100 bytes, which is below the cap set further down. A check of the stated
  // size alone would let the part through.
  put32(bytes, entry.local + 22, 100);
  put32(bytes, entry.central + 24, 100);
  ReaderOptions options;
  options.maxPartSize = 200'000;
  const auto contents = readWorkbookBytes(bytes, options);
  ASSERT_FALSE(contents.ok());
  // The cap of 200,000 is crossed while inflating, and that is reported as kLimit rather than as
  // the kDamaged that a wrong stated size gives elsewhere.
  EXPECT_EQ(contents.error().kind, Error::Kind::kLimit);
  EXPECT_EQ(contents.error().where, kSheetPart);
}

TEST(Workbook, RefusesAPartInflatingFarBeyondItsCompressedBytes) {
  // Blanks deflate to a thousandth (a zip bomb's way); the rows a
  // spreadsheet application leaves below a list to a twelfth or so.
  const std::string blanks(1'000'000, ' ');
  // Rows 2 to 3999 with eight styled but empty cells each, about 32,000 cells in all. The changing
  // row numbers keep them from compressing as far as plain blanks do.
  std::string formattedRows;
  for (int r = 2; r < 4000; ++r) {
    const std::string n = std::to_string(r);
    formattedRows += "<row r=\"" + n + "\" spans=\"1:8\" s=\"1\" customFormat=\"1\">";
    // Looping over a std::string visits the eight letters; looping over the literal itself would
    // also visit its closing zero byte.
    for (const char column : std::string("ABCDEFGH")) {
      formattedRows += std::string("<c r=\"") + column + n + "\" s=\"1\"/>";
    }
    formattedRows += "</row>";
  }
  const std::string first = testing::row(1, {{"A", "s:eerste"}});
  const std::string strings = "xl/sharedStrings.xml";
  // Fills a MiniWorkbook from the pieces a case needs; pieces left out stay empty strings.
  const auto book = [](std::string sheetData, std::string sharedStrings = {},
                       std::string cellXfs = {}) {
    MiniWorkbook b;
    b.sheetData = std::move(sheetData);
    b.sharedStrings = std::move(sharedStrings);
    b.cellXfs = std::move(cellXfs);
    return b;
  };
  // The blanks are tried in different parts, and both between elements and inside text, since the
  // ratio must hold wherever they are. The last two cases must be read: one compresses less
  // strongly, the other stays small.
  const struct {
    const char* name;
    std::string part;  // the part refused, "" when none is
    MiniWorkbook workbook;
  } cases[] = {
      {"blanks between the rows", kSheetPart, book(first + blanks)},
      {"blanks in a cell's text", kSheetPart,
       book("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + blanks + "</t></is></c></row>")},
      {"blanks between the shared strings", strings, book(first, "<si/>" + blanks)},
      {"blanks in a shared string", strings, book(first, "<si><t>" + blanks + "</t></si>")},
      {"blanks in the styles", "xl/styles.xml", book(first, {}, testing::kDateStyles + blanks)},
      {"formatted rows below a list", "", book(first + formattedRows, {}, testing::kDateStyles)},
      {"blanks that inflate to no more than the threshold", "",
       book(first + blanks.substr(0, 60'000))},
  };
  ReaderOptions options;
  // The ratio starts to count beyond 65,536 inflated bytes. The case with 60,000 blanks and one
  // short row stays below that and is read, although blanks alone compress far more than 200
  // times.
  options.inflationRatioFrom = 64 * 1024;
  for (const auto& c : cases) {
    const auto contents = readWorkbookBytes(c.workbook.bytes(), options);
    if (c.part.empty()) {
      EXPECT_TRUE(contents.ok()) << c.name << ": " << describe(contents);
      continue;
    }
    ASSERT_FALSE(contents.ok()) << c.name;
    EXPECT_EQ(contents.error().kind, Error::Kind::kLimit) << c.name;
    // The whole message is compared. It names the part without a line, as the limit concerns the
    // bytes of the part and not a spot in its XML.
    EXPECT_EQ(contents.error().describe(),
              c.part + ": the part inflates to more than 200 times its compressed size")
        << c.name;
  }
}

TEST(Workbook, RefusesMarkupLongerThanAnyWorkbookWrites) {
  // Expat would read such a tag or comment again from its start with every chunk.
  const std::string blanks(5 << 20, ' ');
  // Blanks within a tag and within a comment yield neither an element nor text, however long they
  // go on. In the sheet they lie between the row's last attribute and its closing bracket.
  const struct {
    const char* name;
    std::string part;
    std::string text;
  } cases[] = {
      {"a row's start tag", kSheetPart,
       std::string("<worksheet xmlns=\"") + kMainNs + "\"><sheetData><row r=\"1\"" + blanks +
           "><c r=\"A1\"><v>1</v></c></row></sheetData></worksheet>"},
      {"a comment in the styles", "xl/styles.xml",
       std::string("<styleSheet xmlns=\"") + kMainNs + "\"><!--" + blanks + "--></styleSheet>"},
  };
  for (const auto& c : cases) {
    const auto contents = readWorkbookBytes(bookWith(c.part, c.text));
    ASSERT_FALSE(contents.ok()) << c.name;
    EXPECT_EQ(contents.error().kind, Error::Kind::kLimit) << c.name;
    EXPECT_EQ(contents.error().describe(),
              c.part + ":1: more than 4194304 bytes of markup without an element or text")
        << c.name;
  }
  // A tag of some megabytes is read all the same (by Expat: the fast scanner leaves it).
  MiniWorkbook book;
  // 3 MiB is 3,145,728 bytes, below the limit, so the row is read and its cell comes out
  // unchanged.
  book.sheetData = "<row r=\"1\"" + blanks.substr(0, 3 << 20) + "><c r=\"A1\"><v>1</v></c></row>";
  EXPECT_EQ(describe(readWorkbookBytes(book.bytes())), "1: A1=WholeNumber(\"1\")\nlast row 1\n");
}

TEST(Workbook, CapsTheSharedStringsTable) {
  // The budget covers more than the characters. A thousand strings of ten hold 10,000 bytes of
  // text, which would fit in 16,384, yet that case must be refused while 32,768 is enough.
  // Likewise 100,000 empty strings have no text at all and still exceed 262,144.
  const struct {
    const char* name;
    int count;
    std::string text;
    std::uint64_t budget;
    bool ok;
  } cases[] = {
      {"thousand short strings within", 1000, "0123456789", 32 * 1024, true},
      {"thousand short strings beyond", 1000, "0123456789", 16 * 1024, false},
      {"many empty strings beyond", 100'000, "", 256 * 1024, false},
      {"one long string beyond", 1, std::string(100'000, 'x'), 64 * 1024, false},
  };
  for (const auto& c : cases) {
    MiniWorkbook book;
    // The cell refers to string 0, so the sheet itself is the same and valid in each case and the
    // outcome depends on the table.
    book.sheetData = R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)";
    for (int i = 0; i < c.count; ++i) book.sharedStrings += "<si><t>" + c.text + "</t></si>";
    ReaderOptions options;
    options.sharedStringsBudget = c.budget;
    const auto contents = readWorkbookBytes(book.bytes(), options);
    EXPECT_EQ(contents.ok(), c.ok) << c.name << ": " << describe(contents);
    if (!contents.ok()) {
      EXPECT_EQ(contents.error().kind, Error::Kind::kLimit) << c.name;
      // The first 20 characters are exactly the part name; what may follow it, such as a line
      // number, is left open.
      EXPECT_EQ(contents.error().where.substr(0, 20), "xl/sharedStrings.xml") << c.name;
    }
  }
}

TEST(Workbook, CapsTheTextOfOneCell) {
  const std::string hundred(100, 'x');
  // The cap is 100 and inclusive, and pieces of one cell add up: two runs of 50 make 100 and pass,
  // while two values of 41 and 60 make 101 and fail. The last case passes although its shared
  // string has 200 characters, because the cell itself holds just the index "0".
  const struct {
    const char* name;
    std::string cell;
    bool ok;
  } cases[] = {
      {"value at the cap", "<c r=\"A1\" t=\"str\"><v>" + hundred + "</v></c>", true},
      {"value beyond", "<c r=\"A1\" t=\"str\"><v>" + hundred + "y</v></c>", false},
      {"number beyond", "<c r=\"A1\"><v>" + std::string(101, '9') + "</v></c>", false},
      {"inline runs at the cap",
       "<c r=\"A1\" t=\"inlineStr\"><is><r><t>" + hundred.substr(50) + "</t></r><r><t>" +
           hundred.substr(50) + "</t></r></is></c>",
       true},
      {"inline runs beyond",
       "<c r=\"A1\" t=\"inlineStr\"><is><r><t>" + hundred + "</t></r><r><t>y</t></r></is></c>",
       false},
      {"repeated values beyond",
       "<c r=\"A1\"><v>" + hundred.substr(59) + "</v><v>" + hundred.substr(40) + "</v></c>", false},
      {"shared string beyond", "<c r=\"A1\" t=\"s\"><v>0</v></c>", true},
  };
  for (const auto& c : cases) {
    MiniWorkbook book;
    book.sheetData = "<row r=\"1\">" + c.cell + "</row>";
    book.sharedStrings = "<si><t>" + hundred + hundred + "</t></si>";
    ReaderOptions options;
    options.maxCellText = 100;
    const auto contents = readWorkbookBytes(book.bytes(), options);
    EXPECT_EQ(contents.ok(), c.ok) << c.name << ": " << describe(contents);
    if (!contents.ok()) {
      EXPECT_EQ(contents.error().kind, Error::Kind::kLimit) << c.name;
      // The error names the cell as well as the line, since a sheet written on one line would
      // otherwise give no hint of where to look.
      EXPECT_EQ(contents.error().where, std::string(kSheetPart) + ":1, cell A1") << c.name;
    }
  }
}

TEST(Workbook, RefusesElementsNestedWithoutEnd) {
  // A few kilobytes of zip that would make the parser hold millions of open elements.
  std::string nested;
  // Two million start tags without a single end tag, 6 MB before zipping. The document is never
  // completed, so the depth limit has to stop it before the missing end tags are noticed.
  for (int i = 0; i < 2'000'000; ++i) nested += "<a>";
  const std::string sheet =
      std::string("<worksheet xmlns=\"") + kMainNs + "\"><sheetData>" + nested;
  // The same text goes into all three parts, though its root element suits only the sheet. In each
  // of them the error expected is the one about nesting.
  for (const std::string& part : {std::string(kSheetPart), std::string("xl/sharedStrings.xml"),
                                  std::string("xl/styles.xml")}) {
    const auto contents = readWorkbookBytes(bookWith(part, sheet));
    ASSERT_FALSE(contents.ok()) << part;
    EXPECT_EQ(contents.error().kind, Error::Kind::kLimit) << part;
    EXPECT_EQ(contents.error().where, part + ":1") << part;
    EXPECT_NE(contents.error().message.find("nested deeper"), std::string::npos);
  }
  // Ordinary nesting is far below the cap.
  std::string deep = "<row r=\"1\"><c r=\"A1\"><v>1</v>";
  // 900 levels inside a cell, after its value. Each level declares the prefix anew, so namespace
  // declarations pile up along with the elements. They belong to a foreign namespace and must
  // leave the value 1 as it is.
  for (int i = 0; i < 900; ++i) deep += "<x:a xmlns:x=\"urn:x\">";
  for (int i = 0; i < 900; ++i) deep += "</x:a>";
  MiniWorkbook book;
  book.sheetData = deep + "</c></row>";
  EXPECT_EQ(describe(readWorkbookBytes(book.bytes())), "1: A1=WholeNumber(\"1\")\nlast row 1\n");
}

TEST(Workbook, CapsTheNumberOfCellFormats) {
  // One count just below a million and one just above it. Exactly 1,000,000 is not tried, so the
  // table leaves open on which side it falls.
  for (const int count : {999'999, 1'000'001}) {
    std::string styles = std::string("<styleSheet xmlns=\"") + kMainNs + "\"><cellXfs>";
    // Each element takes five characters, so six per element plus 100 for the surrounding tags
    // avoids growing the string again and again.
    styles.reserve(static_cast<std::size_t>(count) * 6 + 100);
    for (int i = 0; i < count; ++i) styles += "<xf/>";
    styles += "</cellXfs></styleSheet>";
    const auto contents = readWorkbookBytes(bookWith("xl/styles.xml", styles));
    EXPECT_EQ(contents.ok(), count < 1'000'000) << count << ": " << describe(contents);
    if (!contents.ok()) {
      EXPECT_EQ(contents.error().kind, Error::Kind::kLimit);
    }
  }
}

// --- Workbooks saved by a spreadsheet application (tests/data/make_workbooks.sh) ---

TEST(Workbook, ReadsWorkbooksSavedByASpreadsheetApplication) {
  // The expected texts also fix what is left out: rows 3, 4 and 10 of the first file have no line.
  // Row 12 holds a cell without a value, which is listed as Empty and counts for the last row. In
  // the second file serial dates count from 1904, while the plain number 45536 stays as it is.
  const struct {
    const char* file;
    std::string rows;
  } cases[] = {
      {"ingevuld.xlsx",
       "1: A1=Text(\"Stamnummer\") B1=Text(\"Van\") C1=Text(\"Tot\") "
       "D1=Text(\"Instellingsnummer\") E1=Text(\"Referentie\") F1=Text(\"Volgnummer\") "
       "G1=Text(\"Type\") H1=Text(\"Verzender\")\n"
       "2: A2=WholeNumber(\"123456789\") B2=DateTime(\"2024-09-01\") "
       "C2=DateTime(\"2024-09-30\") D2=WholeNumber(\"12\") E2=Text(\"REF 7\") "
       "F2=WholeNumber(\"7\") G2=Text(\"t\") H2=Text(\"S00123\")\n"
       "5: A5=Text(\"INSZ\") B5=Text(\"Voornaam\") C5=Text(\"Naam\") D5=Text(\"Statuut\")\n"
       "6: A6=Text(\"85073003328\") B6=Text(\"Ren\xC3\xA9\") C6=Text(\"  Dupr\xC3\xA9  \") "
       "D6=Text(\"Arbeider\")\n"
       "7: A7=WholeNumber(\"85073003328\") B7=Text(\"Jan\") C7=Text(\"Peeters\") "
       "D7=Text(\"Bediende\")\n"
       // The application stores a truth value without its own format as 1, and
       // a time of day as a day-0 serial, which no date shows.
       "8: A8=WholeNumber(\"85073003329\") B8=WholeNumber(\"1\") C8=FractionalNumber(\"12.5\") "
       "D8=FractionalNumber(\"0.333333333333333\")\n"
       "9: A9=Text(\"twee\nlijnen _x000D_\") B9=FractionalNumber(\"0.25\") "
       "C9=DateTime(\"2024-09-01T08:00:00\") D9=Text(\"Ren\xC3\xA9   Dupr\xC3\xA9  \")\n"
       "11: A11=Text(\"#DIV/0!\") B11=WholeNumber(\"10000000000000000\") "
       "C11=FractionalNumber(\"-1.5e-05\")\n"
       "12: C12=Empty(\"\")\n"
       "last row 12\n"},
      {"datum1904.xlsx",
       "1: A1=DateTime(\"2024-09-01\") B1=DateTime(\"1904-01-01\") C1=WholeNumber(\"45536\")\n"
       "last row 1\n"},
  };
  for (const auto& c : cases) {
    // Built from the source directory set at compile time, so the test finds its files whatever
    // directory it runs from.
    const std::filesystem::path path =
        std::filesystem::path(TESSAVIR_SOURCE_DIR) / "tests" / "data" / c.file;
    EXPECT_EQ(describe(testing::readSheet(path)), c.rows) << c.file;
    ReaderOptions options;
    // Chunks of three bytes cut through tags, attribute values and characters of more than one
    // byte. The result must be the same as with the default size, so nothing may depend on where a
    // chunk ends.
    options.chunkSize = 3;
    EXPECT_EQ(describe(testing::readSheet(path, options)), c.rows) << c.file << ", 3-byte chunks";
  }
}

// --- Reading row by row ---

class WorkbookStream : public ::testing::Test {
 protected:
  // Writes to the same path at each call, so a sheet opened earlier in the same test should be
  // finished with before the next is opened.
  Worksheet open(const MiniWorkbook& book, const ReaderOptions& options = {}) {
    testing::writeBytes(path_, book.bytes());
    Result<Worksheet> sheet = openWorkbook(path_, options);
    EXPECT_TRUE(sheet.ok()) << sheet.error().describe();
    // Worksheet is handed over by moving it out of the result, so the caller owns it and the open
    // file behind it.
    return std::move(sheet).value();
  }

  // The number of the next row, or its error's description, or "end".
  static std::string next(Worksheet& sheet) {
    // There are three outcomes: an error, a row, or an empty optional at the end of the sheet. The
    // error is tested first, as there is no optional to look into when the call failed.
    Result<std::optional<Row>> row = sheet.nextRow();
    if (!row) return "error: " + row.error().describe();
    return row->has_value() ? std::to_string((*row)->number) : "end";
  }

  // Must stay above path_: members are initialised in order of declaration, and path_ is built
  // from this directory.
  testing::TempDir dir_;
  std::filesystem::path path_ = dir_ / "werkmap.xlsx";
};

TEST_F(WorkbookStream, ParsesNoFurtherThanTheCallerReads) {
  // Everything after row 3 is broken; a caller that stops at row 3 never sees it.
  MiniWorkbook book;
  // Two things are wrong after the first row 4: a second row with the same number, and an element
  // that is never closed. Both must stay unnoticed until the caller asks for the row after 4.
  book.sheetData = testing::row(1, {{"A", "n:1"}}) + testing::row(3, {{"A", "n:3"}}) +
                   "<row r=\"4\"><c r=\"A4\"><v>4</v></c></row><row r=\"4\"><oops</row>";
  Worksheet sheet = open(book);
  EXPECT_EQ(next(sheet), "1");
  EXPECT_EQ(next(sheet), "3");
  EXPECT_EQ(next(sheet), "4");
  const std::string error = next(sheet);
  // The 37 characters are "error: ", the part name, ":1: " and the first two letters of the
  // message. Those letters rule out "malformed XML", so the repeated row is reported ahead of the
  // unclosed element.
  EXPECT_EQ(error.substr(0, 37), "error: xl/worksheets/sheet1.xml:1: ro") << error;
  // Asking again after an error must give the same error, not a further row or the end.
  EXPECT_EQ(next(sheet), error) << "an error stays";
}

TEST_F(WorkbookStream, InflatesNoFurtherThanTheCallerReads) {
  // The sheet part crosses the cap far below its first rows.
  MiniWorkbook book;
  // Row 7 has no cells and is passed over, so the calls give 2, 6 and 8. The million blanks in row
  // 9 lie behind these and exceed the cap ten times over.
  book.sheetData = testing::row(2, {{"A", "s:kop"}}) + testing::row(6, {{"A", "n:1"}}) +
                   testing::row(7, {}) + testing::row(8, {{"A", "n:2"}}) + "<row r=\"9\">" +
                   std::string(1'000'000, ' ') + "</row>";
  ReaderOptions options;
  // Chunks well below the cap let the first rows come out before it is crossed. Were the whole
  // part inflated at one go, the limit would be met before row 2 could be returned.
  options.chunkSize = 1024;
  options.maxPartSize = 100'000;
  Worksheet sheet = open(book, options);
  EXPECT_EQ(next(sheet), "2");
  EXPECT_EQ(next(sheet), "6");
  EXPECT_EQ(next(sheet), "8");
  EXPECT_EQ(next(sheet),
            "error: xl/worksheets/sheet1.xml: the part inflates to more than 100000 bytes");
}

TEST_F(WorkbookStream, KeepsReadingAfterAMove) {
  MiniWorkbook book;
  for (int r = 1; r <= 5; ++r) book.sheetData += testing::row(r, {{"B", "n:" + std::to_string(r)}});
  ReaderOptions options;
  // With seven bytes at a time the document is still half read at each move, so the parser's
  // state, its pending input and the file must all go along.
  options.chunkSize = 7;
  Worksheet first = open(book, options);
  EXPECT_EQ(next(first), "1");
  // First a move into a new object, then an assignment back into the one that was moved from.
  // Anything inside that still pointed to the old object would go wrong at the next row.
  Worksheet second = std::move(first);
  EXPECT_EQ(next(second), "2");
  first = std::move(second);
  EXPECT_EQ(next(first), "3");
  EXPECT_EQ(next(first), "4");
  EXPECT_EQ(next(first), "5");
  EXPECT_EQ(next(first), "end");
  EXPECT_EQ(next(first), "end") << "the end stays";
  EXPECT_EQ(first.lastRow(), 5u);
}

// The last row is the highest one holding a cell, with or without a value. A styled cell D12 makes
// it 12, a row 30 with just a height leaves it at 2, and a sheet without rows gives 0.
TEST_F(WorkbookStream, TheLastRowCountsFormattedCellsAndNotEmptyRows) {
  const struct {
    const char* name;
    std::string sheetData;
    std::uint32_t lastRow;
  } cases[] = {
      {"values", testing::row(2, {{"A", "n:1"}}) + testing::row(9, {{"C", "s:x"}}), 9},
      {"formatting only",
       testing::row(2, {{"A", "n:1"}}) + R"(<row r="12"><c r="D12" s="1"/></row>)", 12},
      {"rows without cells after", testing::row(2, {{"A", "n:1"}}) + R"(<row r="30" ht="12"/>)", 2},
      {"no rows", "", 0},
  };
  for (const auto& c : cases) {
    MiniWorkbook book;
    book.sheetData = c.sheetData;
    // The cell in the formatting case has s="1", which needs a second cell format in the styles to
    // refer to.
    book.cellXfs = testing::kDateStyles;
    Worksheet sheet = open(book);
    // Reads to the end before asking for the last row, because rows are parsed only as they are
    // requested.
    while (true) {
      Result<std::optional<Row>> row = sheet.nextRow();
      ASSERT_TRUE(row.ok()) << c.name;
      if (!row->has_value()) break;
    }
    EXPECT_EQ(sheet.lastRow(), c.lastRow) << c.name;
  }
}

}  // namespace
}  // namespace tv
