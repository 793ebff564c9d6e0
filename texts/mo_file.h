#pragma once

// A compiled message catalog, in gettext's MO format, read in place: the
// catalogs the build compiles into the programs (po/*.po through msgfmt).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "texts/plural_forms.h"

namespace tv {

class MoFile {
 public:
  // The catalog held in `bytes`, which must outlive it; std::nullopt when
  // they are no MO file of either byte order, or a table or string lies
  // outside them, or the originals are not sorted.
  static std::optional<MoFile> read(std::string_view bytes);

  // The translation of `original`; std::nullopt when the catalog has none
  // (an untranslated message is left out of a compiled catalog).
  std::optional<std::string_view> find(std::string_view original) const;

  // The form of the translation of `one` (plural `more`) for the count `n`,
  // chosen by the catalog's Plural-Forms; std::nullopt when it has none.
  std::optional<std::string_view> findPlural(std::string_view one, std::uint64_t n) const;

  // A field of the catalog's header ("Language", "Plural-Forms"); empty when
  // it has none.
  std::string_view header(std::string_view field) const;

  std::size_t size() const { return count_; }

 private:
  MoFile(std::string_view bytes, bool swapped, std::size_t count, std::size_t originals,
         std::size_t translations)
      : bytes_(bytes),
        swapped_(swapped),
        count_(count),
        originals_(originals),
        translations_(translations) {}

  std::uint32_t word(std::size_t at) const;
  // The string of entry `i` of the table at `table`; its whole bytes, NULs
  // between plural forms included.
  std::string_view string(std::size_t table, std::size_t i) const;
  // The index of the entry whose original (up to its first NUL) is `key`.
  std::optional<std::size_t> indexOf(std::string_view key) const;

  std::string_view bytes_;
  bool swapped_;
  std::size_t count_;
  std::size_t originals_;
  std::size_t translations_;
  PluralForms plural_;
};

}  // namespace tv
