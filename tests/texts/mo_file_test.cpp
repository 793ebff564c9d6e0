/*
 * Tests the reader of MO translation catalogs on catalogs built in memory. moFile() lays out
 * header, tables and strings with put32() in either byte order; the tests read the result back, or
 * spoil a catalog and expect it to be refused. The positions patched in the tests rest on the
 * layout moFile() uses, so the two must change together.
 */
#include "texts/mo_file.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tv {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Writes over four bytes that must already be there. For 28 the little-endian bytes are 1c 00 00
// 00, the big-endian ones 00 00 00 1c.
void put32(std::string& out, std::size_t at, std::uint32_t value, bool bigEndian) {
  for (int i = 0; i < 4; ++i) {
    const int shift = bigEndian ? 24 - 8 * i : 8 * i;
    out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> shift) & 0xff);
  }
}

// A catalog in the MO format, as msgfmt writes one: `entries` in the order
// given (msgfmt sorts them), each string followed by a NUL.
std::string moFile(const Entries& entries, bool bigEndian = false) {
  const std::size_t count = entries.size();
  // Seven 32-bit header fields take 28 bytes, then each table has 8 bytes per entry. With four
  // entries the originals' table is at 28, the translations' at 60, and the strings start at 92.
  // Header fields not written below stay 0.
  const std::size_t originals = 28;
  const std::size_t translations = originals + 8 * count;
  std::string out(translations + 8 * count, '\0');
  put32(out, 0, 0x950412de, bigEndian);
  put32(out, 8, static_cast<std::uint32_t>(count), bigEndian);
  put32(out, 12, static_cast<std::uint32_t>(originals), bigEndian);
  put32(out, 16, static_cast<std::uint32_t>(translations), bigEndian);
  for (std::size_t i = 0; i < count; ++i) {
    for (const auto& [table, text] : {std::pair{originals, entries[i].first},
                                      std::pair{translations, entries[i].second}}) {
      // Length first, without the closing NUL, then offset. The offset is the present end of
      // `out`, so it must be taken before the text is appended.
      put32(out, table + 8 * i, static_cast<std::uint32_t>(text.size()), bigEndian);
      put32(out, table + 8 * i + 4, static_cast<std::uint32_t>(out.size()), bigEndian);
      out += text;
      out += '\0';
    }
  }
  return out;
}

const std::string kHeader =
    "Language: fr\nContent-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; "
    "plural=(n > 1);\n";

// In byte order, as the reader requires: the brace comes after the letters. The explicit lengths
// 19 and 22 keep the NUL between singular and plural, where a plain literal would end.
const Entries kFrench = {
    {"", kHeader},
    {"Cel {cel} is leeg.", "La cellule {cel} est vide."},
    {"Verlaten", "Quitter"},
    {std::string("{n} fout\0{n} fouten", 19), std::string("{n} erreur\0{n} erreurs", 22)},
};

TEST(MoFile, FindsEachTranslationAndItsPluralForm) {
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    const std::string bytes = moFile(kFrench, bigEndian);
    const std::optional<MoFile> file = MoFile::read(bytes);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->size(), 4u);
    EXPECT_EQ(file->find("Cel {cel} is leeg."), "La cellule {cel} est vide.");
    EXPECT_EQ(file->find("Verlaten"), "Quitter");
    EXPECT_EQ(file->find("{n} fout"), "{n} erreur");
    EXPECT_EQ(file->find("Verlate"), std::nullopt);
    EXPECT_EQ(file->find("Verlaten "), std::nullopt);
    EXPECT_EQ(file->find(""), std::nullopt) << "the header is no message";
    // By n > 1, French takes the singular for 0 as well as 1. Only the singular original is a key,
    // so asking for the plural one finds nothing.
    EXPECT_EQ(file->findPlural("{n} fout", 0), "{n} erreur");
    EXPECT_EQ(file->findPlural("{n} fout", 1), "{n} erreur");
    EXPECT_EQ(file->findPlural("{n} fout", 2), "{n} erreurs");
    EXPECT_EQ(file->findPlural("{n} fouten", 2), std::nullopt);
    EXPECT_EQ(file->header("Language"), "fr");
    EXPECT_EQ(file->header("Plural-Forms"), "nplurals=2; plural=(n > 1);");
    EXPECT_EQ(file->header("Lang"), "");
  }
}

TEST(MoFile, RefusesWhatIsNoCatalog) {
  const std::string good = moFile(kFrench);
  std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"too short", good.substr(0, 27)},
      {"another magic", "\x12\x34" + good.substr(2)},
      {"cut short", good.substr(0, good.size() - 1)},
      {"not sorted", moFile({{"", kHeader}, {"b", "x"}, {"a", "y"}})},
      {"twice the same", moFile({{"", kHeader}, {"a", "x"}, {"a", "y"}})},
      {"a rule that is none", moFile({{"", "Plural-Forms: nplurals=2; plural=n+;\n"}})},
  };
  std::string huge = good;
  // The count field. 0x10000000 entries at 16 bytes each in the two tables make 2^32 bytes, which
  // is 0 in 32-bit arithmetic.
  put32(huge, 8, 0x10000000, false);
  cases.emplace_back("more entries than bytes", huge);
  std::string outside = good;
  // The offset field of the second original: the table at 28, 8 for the first entry, 4 past the
  // length.
  put32(outside, 28 + 8 + 4, 0x7fffffff, false);
  cases.emplace_back("a string outside", outside);
  std::string revision = good;
  put32(revision, 4, 0x00010000, false);
  cases.emplace_back("a major revision", revision);
  for (const auto& [name, bytes] : cases) {
    EXPECT_FALSE(MoFile::read(bytes).has_value()) << name;
  }
}

// No entry has an empty original, so there is no Plural-Forms line: 1 takes the first form, x, and
// 0 the second, xs.
TEST(MoFile, WithoutAHeaderDutchsRuleHolds) {
  const std::string bytes =
      moFile({{std::string("a\0as", 4), std::string("x\0xs", 4)}, {"b", "y"}});
  const std::optional<MoFile> file = MoFile::read(bytes);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->findPlural("a", 0), "xs");
  EXPECT_EQ(file->findPlural("a", 1), "x");
  EXPECT_EQ(file->header("Language"), "");
}

}  // namespace
}  // namespace tv
