/*
 * Reads a message catalog in place: the object keeps offsets into the caller's bytes and hands out
 * views of them, copying no text. read checks the header, both tables, each string and the order
 * of the originals before it returns a catalog. The lookups rely on those checks and do no bounds
 * tests of their own. They find the original by binary search, then take the translation at the
 * same index in the other table.
 */
#include "texts/mo_file.h"

#include <algorithm>

namespace tv {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;
constexpr std::size_t kHeaderSize = 28;

std::uint32_t littleEndian(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(
                                             static_cast<unsigned char>(bytes[at + i])); };
  // Putting the word together from single bytes gives the same result on a host of either byte
  // order.
  return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

std::uint32_t swap(std::uint32_t word) {
  // Reverses the four bytes: 0xde120495 becomes 0x950412de.
  return (word >> 24) | ((word >> 8) & 0xff00) | ((word << 8) & 0xff0000) | (word << 24);
}

// The text up to the first NUL: a message's singular, or its only form.
std::string_view firstForm(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

std::uint32_t MoFile::word(std::size_t at) const {
  // The caller makes sure that four bytes exist at `at`; read does so before it uses an offset.
  const std::uint32_t word = littleEndian(bytes_, at);
  return swapped_ ? swap(word) : word;
}

std::string_view MoFile::string(std::size_t table, std::size_t i) const {
  // A table entry is two words, the length and then the offset of the string, so entry 3 starts 24
  // bytes into its table.
  const std::size_t entry = table + 8 * i;
  return bytes_.substr(word(entry + 4), word(entry));
}

std::optional<MoFile> MoFile::read(std::string_view bytes) {
  if (bytes.size() < kHeaderSize) return std::nullopt;
  const std::uint32_t magic = littleEndian(bytes, 0);
  if (magic != kMagic && magic != kMagicSwapped) return std::nullopt;
  // A provisional catalog without entries, so that word() can read the rest of the header in the
  // right byte order.
  MoFile file(bytes, magic == kMagicSwapped, 0, 0, 0);
  if (file.word(4) >> 16 != 0) return std::nullopt;  // a major revision this reader does not know
  const std::size_t count = file.word(8);
  const std::size_t originals = file.word(12);
  const std::size_t translations = file.word(16);
  for (const std::size_t table : {originals, translations}) {
    // Dividing the room that is left, rather than multiplying count, cannot overflow. With 100
    // bytes and a table at 28, (100 - 28) / 8 allows 9 entries.
    if (table > bytes.size() || count > (bytes.size() - table) / 8) return std::nullopt;
  }
  file = MoFile(bytes, file.swapped_, count, originals, translations);
  for (std::size_t i = 0; i < count; ++i) {
    for (const std::size_t table : {originals, translations}) {
      const std::size_t entry = table + 8 * i;
      const std::size_t length = file.word(entry);
      // Length and offset are compared by subtraction for the same reason. A length equal to the
      // room left is refused too, as the closing NUL needs one byte more.
      const std::size_t offset = file.word(entry + 4);
      // Each string is followed by a NUL of its own.
      if (offset > bytes.size() || length >= bytes.size() - offset || bytes[offset + length] != 0) {
        return std::nullopt;
      }
    }
    // Strictly ascending, so duplicates are refused as well. The comparison uses the first form
    // because indexOf searches by it.
    if (i > 0 && !(firstForm(file.string(originals, i - 1)) < firstForm(file.string(originals, i)))) {
      return std::nullopt;
    }
  }
  // header() follows table entries, so it may run only after the loop above has checked them.
  // Without the field, the default rule of PluralForms stays.
  if (const std::string_view rule = file.header("Plural-Forms"); !rule.empty()) {
    std::optional<PluralForms> plural = PluralForms::parse(rule);
    if (!plural) return std::nullopt;
    file.plural_ = std::move(*plural);
  }
  return file;
}

std::optional<std::size_t> MoFile::indexOf(std::string_view key) const {
  std::size_t low = 0;
  std::size_t high = count_;
  while (low < high) {
    // The key, if present, lies in [low, high); this middle is below high, so each round shrinks
    // the range.
    const std::size_t middle = low + (high - low) / 2;
    const std::string_view original = firstForm(string(originals_, middle));
    if (original == key) return middle;
    if (original < key) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> MoFile::find(std::string_view original) const {
  if (original.empty()) return std::nullopt;  // the header's key
  const std::optional<std::size_t> i = indexOf(original);
  if (!i) return std::nullopt;
  return firstForm(string(translations_, *i));
}

std::optional<std::string_view> MoFile::findPlural(std::string_view one, std::uint64_t n) const {
  if (one.empty()) return std::nullopt;
  const std::optional<std::size_t> i = indexOf(one);
  if (!i) return std::nullopt;
  std::string_view forms = string(translations_, *i);
  // The forms lie one after another with a NUL between them: for form 2 of "a\0b\0c" two rounds
  // drop "a" and "b" and leave "c".
  for (unsigned form = plural_.form(n); form > 0; --form) {
    const std::size_t end = forms.find('\0');
    if (end == std::string_view::npos) return std::nullopt;  // fewer forms than the rule names
    forms.remove_prefix(end + 1);
  }
  return firstForm(forms);
}

std::string_view MoFile::header(std::string_view field) const {
  // The header is the translation of the empty original, which sorts before any other and so can
  // only be entry 0.
  const std::optional<std::size_t> i = count_ > 0 && string(originals_, 0).empty()
                                           ? std::optional<std::size_t>(0)
                                           : std::nullopt;
  if (!i) return {};
  const std::string_view header = string(translations_, *i);
  for (std::size_t pos = 0; pos < header.size();) {
    std::size_t end = header.find('\n', pos);
    if (end == std::string_view::npos) end = header.size();
    const std::string_view line = header.substr(pos, end - pos);
    // The colon must follow directly, so that a field name does not match a longer one that begins
    // with it.
    if (line.size() > field.size() && line.starts_with(field) && line[field.size()] == ':') {
      std::string_view value = line.substr(field.size() + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      return value;
    }
    pos = end + 1;
  }
  return {};
}

}  // namespace tv
