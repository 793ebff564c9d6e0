/*
 * Looks up texts in the one catalog in use, which a single state shared by all the functions
 * holds. useLanguage fills that state, and tr and trn read it without locking. Both fall back on
 * the texts they were given when there is no catalog or it lacks an entry.
 */
#include "texts/texts.h"

#include <cassert>
#include <optional>

#include "texts/catalogs.h"
#include "texts/mo_file.h"

namespace tv {
namespace {

constexpr std::string_view kDutch = "nl";

struct InUse {
  std::string_view language = kDutch;
  std::optional<MoFile> catalog;  // none for Dutch
};

// Set once at the start of the program (useLanguage), read afterwards.
InUse& inUse() {
  static InUse state;
  return state;
}

}  // namespace

std::string_view tr(std::string_view dutch) {
  const InUse& state = inUse();
  if (!state.catalog) return dutch;
  return state.catalog->find(dutch).value_or(dutch);
}

std::string_view trn(std::string_view one, std::string_view more, std::uint64_t n) {
  const InUse& state = inUse();
  if (state.catalog) {
    if (std::optional<std::string_view> form = state.catalog->findPlural(one, n)) return *form;
  }
  return n == 1 ? one : more;
}

std::string_view languageInUse() { return inUse().language; }

std::string_view useLanguage(std::string_view code) {
  InUse& state = inUse();
  // Back to Dutch first, so that "nl", an unknown code or an unreadable catalog all end there.
  state = InUse{};
  for (std::size_t i = 0; i < kCompiledCatalogCount; ++i) {
    const CompiledCatalog& compiled = kCompiledCatalogs[i];
    if (compiled.language != code) continue;
    state.catalog = MoFile::read(compiled.mo);
    assert(state.catalog && "the build checked the catalog");
    // The language changes only together with a catalog, so the two agree in builds without assert
    // too.
    if (state.catalog) state.language = compiled.language;
  }
  return state.language;
}

std::vector<std::string_view> languages() {
  std::vector<std::string_view> all = {kDutch};
  for (std::size_t i = 0; i < kCompiledCatalogCount; ++i) {
    all.push_back(kCompiledCatalogs[i].language);
  }
  return all;
}

}  // namespace tv
