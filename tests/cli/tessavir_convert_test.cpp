// tessavir-convert end to end: the real program, run in a fresh folder.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/utf8_path.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_parts.h"

namespace tv {
namespace {

using testing::MiniWorkbook;
using testing::readBytes;
using testing::row;
using testing::TempDir;
using testing::workbookOf;
using testing::writeBytes;

using Ran = testing::ProgramRun;

// A workbook whose D2 is `d2` ("-": none), and nothing else to warn about.
std::string workbook(const std::string& d2) {
  // The dates are spreadsheet serial numbers: 45536 is 2024-09-01 and 45565 is 2024-09-30.
  std::vector<std::pair<std::string, std::string>> cells = {
      {"A", "n:175110801"}, {"B", "d:45536"}, {"C", "d:45565"}};
  // Added between C and F to keep the cells in column order. With "-" the cell is absent
  // altogether, and as E2 is never filled either, the workbook is then refused for having neither
  // Instellingsnummer nor Referentie.
  if (d2 != "-") cells.emplace_back("D", d2);
  cells.insert(cells.end(), {{"F", "n:7"}, {"G", "s:R"}, {"H", "s:000123"}});
  return workbookOf(row(2, cells) + row(6, {{"A", "s:85073003328"}, {"D", "s:Arbeider"}}));
}

// Made with a spreadsheet program's defaults: the national number of someone
// born in 2005 typed as a number, "arbeider" in lower case, a sender number
// without its zeros, a mistyped national number, and one person twice.
std::string defaultsWorkbook() {
  // Rows 6 and 8 are the same person only once the lost zero is back: 5031512367 typed as a number
  // becomes 05031512367. In row 7 the check number is wrong: 850730033 modulo 97 is 69, and 97 -
  // 69 = 28, not 29. The lower-case "arbeider" of row 6 is declared as bediende, so the three
  // persons count as 1 arbeider (row 8) and 2 bedienden (rows 6 and 7).
  return workbookOf(row(2, {{"A", "n:175110801"},
                            {"B", "d:45536"},
                            {"C", "d:45565"},
                            {"D", "s:INST"},
                            {"F", "n:7"},
                            {"G", "s:R"},
                            {"H", "n:123"}}) +
                    row(6, {{"A", "n:5031512367"}, {"B", "s:Peeters"}, {"D", "s:arbeider"}}) +
                    row(7, {{"A", "s:85073003329"}, {"B", "s:Janssens"}, {"D", "s:Bediende"}}) +
                    row(8, {{"A", "s:05031512367"}, {"B", "s:Peeters"}, {"D", "s:Arbeider"}}));
}

// A regular expression, hence the escaped brackets and full stops. The five warnings follow the
// sheet: row 2 first, then A6 before D6, then rows 7 and 8. The cases below expect this same text
// on standard error when converting and on standard output with --check.
const std::string kDefaultsProblems =
    "waarschuwing: Cel H2 bevat \"123\" als afzender in de bestandsnamen; Dimona verwacht 6 "
    "cijfers, zoals 000123 \\(vul het in als tekst\\)\\.\n"
    "waarschuwing: Cel A6 bevat het rijksregisternummer 5031512367 als getal, zonder de 0 "
    "vooraan; het wordt aangegeven als 05031512367\\.\n"
    "waarschuwing: Cel D6 bevat \"arbeider\" en niet precies \"Arbeider\" of \"Bediende\"; de "
    "persoon is aangegeven als bediende \\(EMPLOYEE\\)\\.\n"
    "waarschuwing: Cel A7 bevat het rijksregisternummer 85073003329, maar het controlegetal "
    "\\(de laatste 2 cijfers\\) klopt niet; Dimona zal deze aangifte weigeren\\.\n"
    "waarschuwing: Op lijn 8 staat hetzelfde rijksregisternummer 05031512367 als op lijn 6; "
    "Dimona zal de tweede aangifte weigeren\\.\n";

// A workbook with five mistakes that refuse it, and one that does not.
std::string fiveMistakes() {
  // The five errors are the empty A2, D2 and E2 both empty, the text in C2, the missing number in
  // row 7 and the formula without a value in D9. D6 and D8 add two warnings, which gives the
  // closing count of 5 and 2. The national numbers typed as numbers here have all 11 digits, so no
  // zero is lost and none of them is warned about.
  return workbookOf(
      row(2, {{"B", "d:45536"}, {"C", "s:30/09"}, {"F", "n:7"}, {"G", "s:R"}, {"H", "s:000123"}}) +
      row(6, {{"A", "n:85073003328"}, {"D", "s:arbeider"}}) + row(7, {{"B", "s:Janssens"}}) +
      row(8, {{"A", "n:90122445820"}}) + row(9, {{"A", "n:78031521227"}, {"D", "f:B9"}}));
}

// The indented lines belong to the error above them and are not counted themselves. A conversion
// tells the first error without its "fout: " and continues with this text from "fout: Op lijn 2"
// on, so the case for it cuts the string there; changing those words breaks that case too.
const std::string kFiveMistakes =
    "fout: Er zijn 1 of meerdere velden leeg op lijn 2 van het Excel-bestand, gelieve te "
    "verbeteren\\.\n"
    "  Cel A2 \\(RSZ-nummer werkgever\\) is leeg\\.\n"
    "fout: Op lijn 2 van het Excel-bestand mogen Instellingsnummer en Referentie niet beiden "
    "tegelijkertijd leeg zijn, gelieve te verbeteren\\.\n"
    "  Cel D2 \\(Instellingsnummer\\) is leeg\\.\n"
    "  Cel E2 \\(Referentie\\) is leeg\\.\n"
    "fout: Cel C2 bevat \"30/09\" als tekst en geen datum\\.\n"
    "waarschuwing: Cel D6 bevat \"arbeider\" en niet precies \"Arbeider\" of \"Bediende\"; de "
    "persoon is aangegeven als bediende \\(EMPLOYEE\\)\\.\n"
    "fout: Op lijn 7 van het Excel-bestand ontbreekt het rijksregisternummer in kolom A, gelieve "
    "te verbeteren\\.\n"
    "waarschuwing: Cel D8 is leeg; de persoon is aangegeven als bediende \\(EMPLOYEE\\)\\.\n"
    "fout: Cel D9 bevat een formule zonder berekende waarde; open het bestand in Excel, bewaar "
    "het en probeer opnieuw\\.\n";

// The data file's name of the standard workbook on the day `daysAhead` from now.
std::string dataNameOn(int daysAhead) {
  // The date is the local one, moved on by whole blocks of 24 hours. On 3 September 2024,
  // dataNameOn(0) gives FI.DIMN.000123.20240903.00007.R.1.1.
  const auto when = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() +
                                                         std::chrono::hours(24 * daysAhead));
  // Eight digits and the closing null fit with room to spare; strftime would leave the contents
  // unspecified if they did not.
  char date[16];
  std::strftime(date, sizeof date, "%Y%m%d", std::localtime(&when));
  // The fixed parts must agree with workbook(): 000123 is its H2, 00007 its F2 filled up to five
  // digits, and R its G2. A change there without one here would put the prepared files under names
  // the program never tries.
  return std::string("FI.DIMN.000123.") + date + ".00007.R.1.1";
}

// How many persons workbook() declares, told under the names.
const std::string kOnePerson = "1 persoon: 1 arbeider, 0 bedienden\n";

// The data file comes first and the go file second, each on a line of its own; Run takes the two
// names apart by that order. The date is left open as eight digits, so a run across midnight still
// matches.
const char* const kNames =
    R"(FI\.DIMN\.000123\.\d{8}\.00007\.R\.1\.1\nGO\.DIMN\.000123\.\d{8}\.00007\.R\.1\n)";
// The same pair one number further on, for a folder where 00007 is taken.
const char* const kNextNames =
    R"(FI\.DIMN\.000123\.\d{8}\.00008\.R\.1\.1\nGO\.DIMN\.000123\.\d{8}\.00008\.R\.1\n)";

// A workbook the checks find nothing in, but that a clerk filling in the
// template gets wrong: persons below two empty rows, an empty column D, a
// fraction in F2.
std::string leftOutWorkbook() {
  // Reading stops at the empty rows 8 and 9, so rows 6 and 7 are declared: 1 arbeider and, for
  // want of a D7, 1 bediende. The persons on rows 10 and 14 are left out, and the warning gives
  // them as one range, 10 to 14, although the rows between are empty. The 1.5 of F2 ends up in the
  // file names as 001.5.
  return workbookOf(row(2, {{"A", "n:175110801"},
                            {"B", "d:45536"},
                            {"C", "d:45565"},
                            {"D", "s:INST"},
                            {"F", "n:1.5"},
                            {"G", "s:R"},
                            {"H", "s:000123"}}) +
                    row(6, {{"A", "s:85073003328"}, {"D", "s:Arbeider"}}) +
                    row(7, {{"A", "s:90122445820"}}) + row(10, {{"A", "s:78031521227"}}) +
                    row(14, {{"A", "s:01020312345"}}));
}

// Three warnings and no error, so both a conversion and a plain --check end with status 0.
const std::string kLeftOut =
    "waarschuwing: Cel F2 bevat \"1\\.5\" en dat is geen geheel getal van minstens 1; de "
    "bestandsnamen krijgen volgnummer 001\\.5\\.\n"
    "waarschuwing: Cel D7 is leeg; de persoon is aangegeven als bediende \\(EMPLOYEE\\)\\.\n"
    "waarschuwing: Onder de lege rijen 8 en 9 staan nog personen \\(lijn 10 tot 14\\); zij zijn "
    "niet aangegeven\\.\n";

// The first worksheet as the template leaves it, the filled-in one second.
std::string wrongSheetFirst() {
  // The first sheet has a heading on row 1 and nothing on row 2, so the check finds the required
  // fields empty and no persons. The second sheet is filled in but must not be read in its place:
  // the expected answer is a refusal that advises putting it first.
  MiniWorkbook book;
  book.sheetData = row(1, {{"A", "s:RSZ-nummer werkgever"}});
  book.moreSheets = {"Ingevuld"};
  book.moreSheetData = row(2, {{"A", "n:175110801"}}) + row(6, {{"A", "s:85073003328"}});
  return book.bytes();
}

// Where the program is started: in the workbook's own folder or one above it. Starting from the
// parent shows that the pair lands beside the workbook and not in the working directory.
enum class Folder { kWorkbooks, kParent };
// With kNothing the names in the folder must be the same after the run as before; with kPair
// exactly two are added.
enum class Written { kNothing, kPair };

// One run of the program and all that is expected of it. The fields from folderInTheWay on have
// defaults, so a case names them only when it needs them, but as they are set by position, a case
// that needs a later one must also give those before it.
struct CliCase {
  const char* name;
  std::string bytes;              // the workbook "dimona.xlsx"; none when empty
  std::vector<std::string> args;  // "WORKBOOK" stands for the workbook's full path
  Folder cwd;
  int status;
  // Both expressions must match the whole stream, so an empty one demands that nothing at all is
  // printed there.
  std::string out;  // a regular expression
  std::string err;  // a regular expression
  Written written;
  bool folderInTheWay = false;  // a folder with the data file's name
  // Left empty it checks nothing, since an empty text is found in every string.
  std::string inDataFile = {};  // a text the data file holds
  bool dataFileThere = false;   // a data file of F2's number, from an earlier run
};

// Without this, GoogleTest would print a failing case as a dump of its bytes.
void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

// What a wrong command line gets after its reason.
const std::string kUsage =
    R"(gebruik: tessavir-convert \[--check \| --dry-run\] \[--strict\] \[--\] WERKMAP\n)"
    R"(meer uitleg: tessavir-convert --help\n)";
// The two usage lines are fixed and the explanation below them is free. [^] matches line breaks as
// well, which a dot does not, so the expression can reach the end of the help.
const std::string kHelp =
    R"(gebruik: tessavir-convert \[--check \| --dry-run\] \[--strict\] \[--\] WERKMAP\n)"
    R"(         tessavir-convert -h \| --help \| --version\n\n[^]*)";

// The strings used here must be defined above this array: objects in one source file are
// initialised from top to bottom, and a string further down would not exist yet. Exit statuses
// expected: 0 for done, 1 for a workbook refused or, under --strict, warned about, 2 for a wrong
// command line, 3 for output that cannot be written. A conversion keeps standard output for the
// two file names and tells the rest on standard error, while --check puts its findings on standard
// output.
const CliCase kCases[] = {
    {"converts", workbook("s:INST"), {"WORKBOOK"}, Folder::kParent, 0, kNames, kOnePerson,
     Written::kPair},
    {"relative path from another folder",
     workbook("s:INST"),
     {"workbooks/dimona.xlsx"},
     Folder::kParent,
     0,
     kNames,
     kOnePerson,
     Written::kPair},
    {"bare name after the end of options",
     workbook("s:INST"),
     {"--", "dimona.xlsx"},
     Folder::kWorkbooks,
     0,
     kNames,
     kOnePerson,
     Written::kPair},
    {"dry run",
     workbook("s:INST"),
     {"--dry-run", "WORKBOOK"},
     Folder::kParent,
     0,
     kNames,
     kOnePerson,
     Written::kNothing},
    {"dry run named last",
     workbook("s:INST"),
     {"WORKBOOK", "--dry-run"},
     Folder::kParent,
     0,
     kNames,
     kOnePerson,
     Written::kNothing},
    {"refused",
     workbook("-"),
     {"WORKBOOK"},
     Folder::kParent,
     1,
     "",
     "Op lijn 2 van het Excel-bestand mogen Instellingsnummer en Referentie niet beiden "
     "tegelijkertijd leeg zijn, gelieve te verbeteren\\.\n"
     "Cel D2 \\(Instellingsnummer\\) is leeg\\.\nCel E2 \\(Referentie\\) is leeg\\.\n",
     Written::kNothing},
    {"not a workbook: the window's Dutch reason, then the technical detail",
     "plain text",
     {"WORKBOOK"},
     Folder::kParent,
     1,
     "",
     R"(Het gekozen bestand is geen geldig Excel-bestand \(\.xlsx\), programma stopt\.\n)"
     R"(het bestand is geen Excel-werkmap\ntechnische details: .*dimona\.xlsx.*\n)",
     Written::kNothing},
    {"no such workbook",
     "",
     {"WORKBOOK"},
     Folder::kParent,
     1,
     "",
     R"(Het gekozen bestand is geen geldig Excel-bestand \(\.xlsx\), programma stopt\.\n)"
     R"(het bestand bestaat niet of kan niet geopend worden\ntechnische details: .+\n)",
     Written::kNothing},
    {"a password-protected workbook",
     std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + std::string(504, '\0'),
     {"WORKBOOK"},
     Folder::kParent,
     1,
     "",
     R"(Het gekozen bestand is geen geldig Excel-bestand \(\.xlsx\), programma stopt\.\n)"
     R"(het bestand is met een wachtwoord beveiligd of is een oud \.xls-bestand; bewaar het in )"
     R"(Excel als \.xlsx zonder wachtwoord\ntechnische details: .+\n)",
     Written::kNothing},
    {"output cannot be written: the window's Dutch reason, then the technical detail",
     workbook("s:INST"),
     {"WORKBOOK"},
     Folder::kParent,
     3,
     "",
     R"(Het bestand FI\.DIMN\.000123\.\d{8}\.00007\.R\.1\.1 kon niet aangemaakt worden: er )"
     R"(bestaat al een map met die naam\ntechnische details: Is a directory\n)",
     Written::kNothing,
     true},
    {"the number moved on past an existing data file, said on standard error",
     workbook("s:INST"),
     {"WORKBOOK"},
     Folder::kParent,
     0,
     kNextNames,
     kOnePerson + "Volgnummer 00008 gebruikt: een bestand met volgnummer 00007 bestond al\\.\n",
     Written::kPair,
     false,
     {},
     true},
    {"strict: the number moving on is no warning",
     workbook("s:INST"),
     {"--strict", "--dry-run", "WORKBOOK"},
     Folder::kParent,
     0,
     kNextNames,
     kOnePerson + "Volgnummer 00008 gebruikt: een bestand met volgnummer 00007 bestond al\\.\n",
     Written::kNothing,
     false,
     {},
     true},
    {"persons left out, an empty column D, a fraction in F2: warned about",
     leftOutWorkbook(),
     {"WORKBOOK"},
     Folder::kParent,
     0,
     R"(FI\.DIMN\.000123\.\d{8}\.001\.5\.R\.1\.1\nGO\.DIMN\.000123\.\d{8}\.001\.5\.R\.1\n)",
     "2 personen: 1 arbeider, 1 bediende\n" + kLeftOut,
     Written::kPair},
    {"check: persons left out, an empty column D, a fraction in F2",
     leftOutWorkbook(),
     {"--check", "WORKBOOK"},
     Folder::kParent,
     0,
     kLeftOut + "2 personen: 1 arbeider, 1 bediende\n0 fouten en 3 waarschuwingen gevonden\\.\n",
     "",
     Written::kNothing},
    {"check: the filled-in worksheet is not the first",
     wrongSheetFirst(),
     {"--check", "WORKBOOK"},
     Folder::kParent,
     1,
     "fout: Er zijn 1 of meerdere velden leeg[^\n]*\n(  Cel [A-H]2 \\([^)]*\\) is leeg\\.\n){6}"
     "fout: Op lijn 2[^\n]*\n(  Cel [DE]2 \\([^)]*\\) is leeg\\.\n){2}"
     "waarschuwing: Vanaf lijn 6 staat geen enkele persoon[^\n]*\n"
     "fout: Het eerste werkblad, \"Blad1\", is het enige dat gelezen wordt, en het is leeg "
     "\\(niets op lijn 2, geen personen\\); de werkmap heeft 2 werkbladen, dus zet het "
     "ingevulde werkblad vooraan\\.\n"
     "3 fouten en 1 waarschuwing gevonden\\.\n",
     "",
     Written::kNothing},
    {"warnings on standard error, the pair written with the lost zero restored",
     defaultsWorkbook(),
     {"WORKBOOK"},
     Folder::kParent,
     0,
     R"(FI\.DIMN\.123\.\d{8}\.00007\.R\.1\.1\nGO\.DIMN\.123\.\d{8}\.00007\.R\.1\n)",
     "3 personen: 1 arbeider, 2 bedienden\n" + kDefaultsProblems,
     Written::kPair,
     false,
     "<INSS>05031512367</INSS>"},
    {"check: every problem in sheet order, then the counts",
     defaultsWorkbook(),
     {"--check", "WORKBOOK"},
     Folder::kParent,
     0,
     kDefaultsProblems + "3 personen: 1 arbeider, 2 bedienden\n0 fouten en 5 waarschuwingen gevonden\\.\n",
     "",
     Written::kNothing},
    {"check: every refusal at once",
     fiveMistakes(),
     {"--check", "WORKBOOK"},
     Folder::kParent,
     1,
     kFiveMistakes + "5 fouten en 2 waarschuwingen gevonden\\.\n",
     "",
     Written::kNothing},
    {"check without problems",
     workbook("s:INST"),
     {"WORKBOOK", "--check"},
     Folder::kParent,
     0,
     kOnePerson + "0 fouten en 0 waarschuwingen gevonden\\.\n",
     "",
     Written::kNothing},
    {"check: strict makes warnings count",
     defaultsWorkbook(),
     {"--check", "--strict", "WORKBOOK"},
     Folder::kParent,
     1,
     kDefaultsProblems + "0 fouten en 5 waarschuwingen gevonden\\.\n",
     "",
     Written::kNothing},
    {"check: an unreadable workbook, the reader's account on standard error",
     "plain text",
     {"--check", "WORKBOOK"},
     Folder::kParent,
     1,
     R"(fout: Het gekozen bestand is geen geldig Excel-bestand \(\.xlsx\), programma stopt\. )"
     R"(\(het bestand is geen Excel-werkmap\)\n1 fout en 0 waarschuwingen gevonden\.\n)",
     R"(technische details: .*dimona\.xlsx.*\n)",
     Written::kNothing},
    {"refused: the first message, then the further problems",
     fiveMistakes(),
     {"WORKBOOK"},
     Folder::kParent,
     1,
     "",
     "Er zijn 1 of meerdere velden leeg op lijn 2 van het Excel-bestand, gelieve te "
     "verbeteren\\.\n"
     "Cel A2 \\(RSZ-nummer werkgever\\) is leeg\\.\n" +
         kFiveMistakes.substr(kFiveMistakes.find("fout: Op lijn 2")),
     Written::kNothing},
    {"strict: warnings refuse and nothing is written",
     defaultsWorkbook(),
     {"--strict", "WORKBOOK"},
     Folder::kParent,
     1,
     "",
     kDefaultsProblems +
         "tessavir-convert: met --strict weigeren de waarschuwingen de werkmap; er is niets "
         "geschreven\n",
     Written::kNothing},
    {"strict without warnings writes",
     workbook("s:INST"),
     {"--strict", "WORKBOOK"},
     Folder::kParent,
     0,
     kNames,
     kOnePerson,
     Written::kPair},
    {"no workbook",
     workbook("s:INST"),
     {},
     Folder::kParent,
     2,
     "",
     "tessavir-convert: geen werkmap gegeven\n" + kUsage,
     Written::kNothing},
    {"unknown option",
     workbook("s:INST"),
     {"--fast", "WORKBOOK"},
     Folder::kParent,
     2,
     "",
     "tessavir-convert: onbekende optie --fast\n" + kUsage,
     Written::kNothing},
    {"two workbooks",
     workbook("s:INST"),
     {"WORKBOOK", "WORKBOOK"},
     Folder::kParent,
     2,
     "",
     "tessavir-convert: één werkmap tegelijk\n" + kUsage,
     Written::kNothing},
    {"check and dry run contradict each other",
     workbook("s:INST"),
     {"--check", "--dry-run", "WORKBOOK"},
     Folder::kParent,
     2,
     "",
     "tessavir-convert: --check en --dry-run gaan niet samen \\(--check schrijft al niets\\)\n" +
         kUsage,
     Written::kNothing},
    {"help", workbook("s:INST"), {"--help"}, Folder::kParent, 0, kHelp, "", Written::kNothing},
    {"-h is --help", workbook("s:INST"), {"-h"}, Folder::kParent, 0, kHelp, "", Written::kNothing},
    {"help answers alone",
     workbook("s:INST"),
     {"--check", "--dry-run", "--help", "WORKBOOK"},
     Folder::kParent,
     0,
     kHelp,
     "",
     Written::kNothing},
    {"an unknown single-dash option",
     workbook("s:INST"),
     {"-x", "WORKBOOK"},
     Folder::kParent,
     2,
     "",
     "tessavir-convert: onbekende optie -x\n" + kUsage,
     Written::kNothing},
    {"version",
     workbook("s:INST"),
     {"--version"},
     Folder::kParent,
     0,
     std::regex_replace("tessavir-convert " TESSAVIR_VERSION "\n", std::regex(R"(\.)"), R"(\.)"),
     "",
     Written::kNothing},
};

// Holds no state: each case builds its own folders, so the cases do not depend on their order.
class TessavirConvert : public ::testing::TestWithParam<CliCase> {};

TEST_P(TessavirConvert, Run) {
  const CliCase& c = GetParam();
  TempDir parent, scratch;
  const std::filesystem::path folder = parent / "workbooks";
  std::filesystem::create_directory(folder);
  const std::filesystem::path book = folder / "dimona.xlsx";
  // A case without bytes gets no file at all, which is how the missing workbook is tested.
  if (!c.bytes.empty()) writeBytes(book, c.bytes);
  // A folder that already bears the data file's name keeps the file from being created, whatever
  // rights the test runs with. The run must then end with status 3 and leave nothing new behind.
  if (c.folderInTheWay) {
    // For today and tomorrow: the program may start just after midnight.
    std::filesystem::create_directory(folder / dataNameOn(0));
    std::filesystem::create_directory(folder / dataNameOn(1));
  }
  // A file without persons takes the number 00007 but gives no cause for a warning that someone
  // was declared before. That matters for the --strict case, which would otherwise be refused
  // instead of moving on to 00008.
  if (c.dataFileThere) {
    // Earlier data files that declare no one.
    writeBytes(folder / dataNameOn(0), "<Dimona/>");
    writeBytes(folder / dataNameOn(1), "<Dimona/>");
  }
  // Taken after all preparations, so the workbook and any folder or data file put in the way count
  // as already there.
  std::set<std::string> before;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    before.insert(utf8FromPath(entry.path().filename()));
  }

  // A copy, because the case itself is const. The full path is not known until the folder exists,
  // so the placeholder is filled in here; an argument is replaced only when it is exactly
  // "WORKBOOK".
  std::vector<std::string> args = c.args;
  for (std::string& arg : args) {
    if (arg == "WORKBOOK") arg = utf8FromPath(book);
  }
  const Ran ran =
      testing::runConvert(args, c.cwd == Folder::kParent ? parent.path() : folder, scratch.path());

  EXPECT_EQ(ran.status, c.status);
  // regex_match wants the whole text, unlike regex_search, so an extra line before or after the
  // expected ones fails the case.
  EXPECT_TRUE(std::regex_match(ran.out, std::regex(c.out))) << "stdout: " << ran.out;
  EXPECT_TRUE(std::regex_match(ran.err, std::regex(c.err))) << "stderr: " << ran.err;

  std::set<std::string> after;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    after.insert(utf8FromPath(entry.path().filename()));
  }
  // This compares names and not contents: a new, renamed or forgotten temporary file shows up
  // here.
  if (c.written == Written::kNothing) {
    EXPECT_EQ(after, before);
  } else {
    // Exactly the two names printed, beside the workbook.
    std::set<std::string> expected = before;
    const auto lineBreak = ran.out.find('\n');
    expected.insert(ran.out.substr(0, lineBreak));
    // Leaves out the first line with its break and the last break. For "ab\ncd\n" the size is 6
    // and lineBreak is 2, so 2 characters are taken from position 3: "cd".
    expected.insert(ran.out.substr(lineBreak + 1, ran.out.size() - lineBreak - 2));
    EXPECT_EQ(after, expected);
    // The go file must exist and be empty.
    EXPECT_EQ(readBytes(folder / ran.out.substr(lineBreak + 1, ran.out.size() - lineBreak - 2)),
              "");
    const std::string data = readBytes(folder / ran.out.substr(0, lineBreak));
    EXPECT_NE(data.find(c.inDataFile), std::string::npos) << data;
  }
  // In most cases the program runs in the parent folder, so a file written to the working
  // directory by mistake is caught here.
  EXPECT_EQ(parent.names(), std::set<std::string>{"workbooks"}) << "nothing beside the folder";
}

// A test name may hold letters, digits and underscores, so every other character of the case's
// name becomes an underscore. The names must still differ after that, because GoogleTest refuses
// two parameters with the same name.
INSTANTIATE_TEST_SUITE_P(Cli, TessavirConvert, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (char ch : std::string_view(info.param.name)) {
    // The cast is needed because isalnum is undefined for negative values, which a plain char may
    // have.
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  }
  return name;
});

// The same workbook converted again: each person is told of, with the
// earlier data file that declares them already; the conversion still writes.
TEST(TessavirConvertAgain, TellsOfEachPersonDeclaredInAnEarlierDataFile) {
  TempDir folder, scratch;
  writeBytes(folder / "dimona.xlsx", workbook("s:INST"));
  const Ran first = testing::runConvert({"dimona.xlsx"}, folder.path(), scratch.path());
  ASSERT_EQ(first.status, 0) << first.err;
  // The first line printed is the data file's name, which the warnings below must cite exactly.
  const std::string earlier = first.out.substr(0, first.out.find('\n'));
  const std::string warning = "waarschuwing: Lijn 6: 85073003328 staat al in " + earlier +
                              " voor een overlappende periode; Dimona zal de tweede aangifte "
                              "weigeren.\n";

  // The check comes while there is just one earlier data file. Neither this run nor the strict one
  // writes anything, so the last conversion still finds 00007 as the only number taken and uses
  // 00008.
  const Ran check = testing::runConvert({"--check", "dimona.xlsx"}, folder.path(), scratch.path());
  EXPECT_EQ(check.status, 0);
  // Compared as plain text and not as a regular expression, so the full stops are not escaped
  // here.
  EXPECT_EQ(check.out, warning + kOnePerson + "0 fouten en 1 waarschuwing gevonden.\n");
  EXPECT_EQ(check.err, "");

  const Ran strict = testing::runConvert({"--strict", "dimona.xlsx"}, folder.path(), scratch.path());
  // That earlier declaration counts as a warning, and --strict refuses on any warning; without it
  // the last run goes through.
  EXPECT_EQ(strict.status, 1);

  const Ran again = testing::runConvert({"dimona.xlsx"}, folder.path(), scratch.path());
  EXPECT_EQ(again.status, 0);
  // "FI.DIMN.000123." and the date: a run after midnight numbers its day anew.
  if (again.out.compare(0, 23, earlier, 0, 23) != 0) GTEST_SKIP() << "midnight passed";
  EXPECT_TRUE(std::regex_match(again.out, std::regex(kNextNames))) << again.out;
  // The order on standard error is fixed: the persons counted, then the number moved on, then the
  // warnings.
  EXPECT_EQ(again.err,
            kOnePerson + "Volgnummer 00008 gebruikt: een bestand met volgnummer 00007 bestond al.\n" +
                warning);
}

// --- In French ---

// The language each way asks for it: the option, the override, the locale's
// variables in their order; Dutch for any other language, and the option
// refusing a language the program does not speak.
TEST(TessavirConvertLanguage, SpeaksTheLanguageAskedFor) {
  const std::string dutch = "0 fouten en 0 waarschuwingen gevonden.\n";
  const std::string french = "0 erreur et 0 avertissement trouvés.\n";
  // Each case sets a weaker source against a stronger one, so a wrong order shows as the wrong
  // language. For example, LC_ALL asks for Dutch and LANGUAGE for French, and French must win;
  // --taal=nl must win from TESSAVIR_TAAL=fr. Both spellings of the option occur, with a space and
  // with an equals sign. The closing line alone tells the languages apart.
  const struct {
    const char* name;
    std::vector<std::string> args;
    testing::Environment environment;
    std::string closing;
    bool localeVariables = false;  // POSIX's: Windows asks its display language
  } cases[] = {
      {"the C locale", {}, {{"LC_ALL", "C"}}, dutch, true},
      {"an English locale", {}, {{"LANG", "en_GB.UTF-8"}}, dutch, true},
      {"a Dutch locale", {}, {{"LANG", "nl_BE.UTF-8"}}, dutch, true},
      {"a French locale", {}, {{"LANG", "fr_BE.UTF-8"}}, french, true},
      {"LC_MESSAGES before LANG", {}, {{"LANG", "nl_BE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}},
       french, true},
      {"LANGUAGE first", {}, {{"LC_ALL", "nl_BE.UTF-8"}, {"LANGUAGE", "fr"}}, french, true},
      {"the override", {}, {{"LANG", "nl_BE.UTF-8"}, {"TESSAVIR_TAAL", "fr"}}, french},
      {"the override back to Dutch", {}, {{"LANG", "fr_BE.UTF-8"}, {"TESSAVIR_TAAL", "nl"}}, dutch},
      {"the option", {"--taal", "fr"}, {{"LANG", "nl_BE.UTF-8"}}, french},
      {"the option before the override", {"--taal=nl"}, {{"TESSAVIR_TAAL", "fr"}}, dutch},
  };
  TempDir folder, scratch;
  writeBytes(folder / "dimona.xlsx", workbook("s:INST"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
#ifdef _WIN32
    // These cases would test nothing on Windows, where the locale's variables do not choose the
    // language. The cases for the override and the option run everywhere.
    if (c.localeVariables) continue;
#endif
    // Blanks every variable that could choose a language, so the settings of the machine running
    // the tests do not decide the outcome. An empty value has to count as not set: with LC_ALL
    // blank, LANG must still be heard.
    testing::Environment environment = {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""},
                                        {"LANG", ""}, {"TESSAVIR_TAAL", ""}};
    // Added after the blanks, so a variable the case sets appears twice, and the later entry is
    // the one that has to count.
    environment.insert(environment.end(), c.environment.begin(), c.environment.end());
    std::vector<std::string> args = c.args;
    // The check stands after the language option and writes nothing, so all cases can share one
    // folder without a file from one run causing a warning in the next.
    args.insert(args.end(), {"--check", "dimona.xlsx"});
    const Ran ran = testing::runConvert(args, folder.path(), scratch.path(), environment);
    EXPECT_EQ(ran.status, 0) << ran.err;
    // The count of persons comes before the closing line, so the end of the output is compared and
    // not the whole.
    EXPECT_TRUE(ran.out.ends_with(c.closing)) << ran.out;
  }
  // A language the program lacks is a wrong command line, status 2, when the option asks for it.
  // The same wish from a locale variable falls back to Dutch, as the English locale above shows.
  const Ran unknown =
      testing::runConvert({"--taal", "de", "dimona.xlsx"}, folder.path(), scratch.path());
  EXPECT_EQ(unknown.status, 2);
  EXPECT_TRUE(unknown.err.starts_with(
      "tessavir-convert: onbekende taal de; kies nl (Nederlands) of fr (Frans)\n"))
      << unknown.err;
  // As the last argument, --taal has nothing after it to take as its language; the workbook before
  // it does not make up for that.
  const Ran missing = testing::runConvert({"dimona.xlsx", "--taal"}, folder.path(), scratch.path());
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(missing.err.starts_with("tessavir-convert: --taal zonder taal\n")) << missing.err;
}

// The same workbooks as the Dutch cases above, checked and converted in
// French: the same problems, naming the same cells and rows.
TEST(TessavirConvertLanguage, InFrenchTheSameProblemsNameTheSameCellsAndRows) {
  TempDir parent, scratch;
  const std::filesystem::path book = parent / "dimona.xlsx";
  writeBytes(book, defaultsWorkbook());
  const Ran check =
      testing::runConvert({"--taal", "fr", "--check", "dimona.xlsx"}, parent.path(), scratch.path());
  EXPECT_EQ(check.status, 0);
  // The same five warnings in the same order as kDefaultsProblems, here as plain text. The message
  // for D6 names the French words Ouvrier and Employé, yet the Dutch "Arbeider" in D8 still counts
  // as the 1 ouvrier: the language changes what is said, not how a cell is read.
  EXPECT_EQ(check.out,
            "avertissement : La cellule H2 contient « 123 » comme expéditeur dans les noms de "
            "fichier ; Dimona attend 6 chiffres, par exemple 000123 (saisissez-le comme "
            "texte).\n"
            "avertissement : La cellule A6 contient le numéro NISS 5031512367 sous forme de "
            "nombre, sans le 0 initial ; il est déclaré sous la forme 05031512367.\n"
            "avertissement : La cellule D6 contient « arbeider » et non exactement « Ouvrier » ou "
            "« Employé » ; la personne est déclarée comme employé (EMPLOYEE).\n"
            "avertissement : La cellule A7 contient le numéro NISS 85073003329, mais le nombre de "
            "contrôle (les 2 derniers chiffres) est inexact ; Dimona refusera cette déclaration.\n"
            "avertissement : La ligne 8 porte le même numéro NISS 05031512367 que la ligne 6 ; "
            "Dimona refusera la seconde déclaration.\n"
            "3 personnes : 1 ouvrier, 2 employés\n"
            "0 erreur et 5 avertissements trouvés.\n");

  // Takes the place of the earlier workbook under the same name. The check before it wrote
  // nothing, so no data file has used up a number.
  writeBytes(book, fiveMistakes());
  // This time the language comes from the environment and not from the option, so refusals are
  // covered by that way too.
  const Ran refused = testing::runConvert({"dimona.xlsx"}, parent.path(), scratch.path(),
                                          {{"TESSAVIR_TAAL", "fr"}});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  // The first message stands without "erreur : " and the further ones have it, as in the Dutch
  // refusal. Only the start is compared here; the message for row 7, further on, is looked up
  // separately.
  EXPECT_TRUE(refused.err.starts_with(
      "Un ou plusieurs champs de la ligne 2 du classeur Excel sont vides ; veuillez les "
      "compléter.\nLa cellule A2 (Numéro ONSS de l'employeur) est vide.\nerreur : À la ligne 2 "
      "du classeur Excel, le numéro d'établissement et la référence ne peuvent pas être vides "
      "tous les deux ; veuillez corriger.\n"))
      << refused.err;
  EXPECT_NE(refused.err.find("erreur : À la ligne 7 du classeur Excel, le numéro NISS manque "
                             "dans la colonne A ; veuillez le compléter.\n"),
            std::string::npos)
      << refused.err;

  writeBytes(book, workbook("s:INST"));
  const Ran converted = testing::runConvert({"--taal", "fr", "dimona.xlsx"}, parent.path(),
                                            scratch.path());
  EXPECT_EQ(converted.status, 0);
  // File names do not change with the language, so the Dutch cases' expression serves here. The
  // number is still 00007 because neither run before this one wrote a pair.
  EXPECT_TRUE(std::regex_match(converted.out, std::regex(kNames))) << converted.out;
  // French takes the singular after zero, "0 employé", where the Dutch line has the plural, "0
  // bedienden".
  EXPECT_EQ(converted.err, "1 personne : 1 ouvrier, 0 employé\n");
}

// The documents are the same, byte for byte, in every language.
TEST(TessavirConvertLanguage, TheDataFileIsTheSameInEveryLanguage) {
  std::vector<std::string> documents;
  for (const char* language : {"nl", "fr"}) {
    // A fresh folder for each language: in a shared one the second run would find the first one's
    // data file and move on to number 00008.
    TempDir folder, scratch;
    // This workbook brings out all five warnings, so the two runs differ widely in what they say
    // while their documents must not differ at all.
    writeBytes(folder / "dimona.xlsx", defaultsWorkbook());
    const Ran ran = testing::runConvert({"--taal", language, "dimona.xlsx"}, folder.path(),
                                        scratch.path());
    ASSERT_EQ(ran.status, 0) << ran.err;
    std::string document = readBytes(folder / ran.out.substr(0, ran.out.find('\n')));
    // The hour of the run is the one thing that differs.
    document = std::regex_replace(document, std::regex("<FormCreationHour>[^<]*"),
                                  "<FormCreationHour>");
    documents.push_back(std::move(document));
  }
  // A failed run leaves the test at the ASSERT in the loop, so both documents are present when
  // this line is reached.
  EXPECT_EQ(documents[0], documents[1]);
}

}  // namespace
}  // namespace tv
