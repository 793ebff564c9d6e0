#pragma once

// The user's texts in the user's language. Every text is written in Dutch in
// the code: Dutch is the source language and the default. Each other
// language has a catalog, po/<language>.po, that the build checks and
// compiles into the programs (texts/CMakeLists.txt); a text a catalog lacks
// stays Dutch.
//
// A text is marked where it is written, for the catalogs' tools to find:
// with N_() where it is kept for later (a table of constants), with tr() or
// trn() where it is said. Each is translated where it is said. Texts hold
// their variable parts as "{name}" (fillPattern, base/text_pattern.h, fills
// them in); a catalog keeps the same names.
//
// The language is chosen once, at the start of a program, before any other
// thread runs (useLanguage); until then, and when it is Dutch, every text
// stays as written.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// Marks `dutch` as a text to translate where it is said; `dutch` itself.
constexpr std::string_view N_(std::string_view dutch) { return dutch; }

// `dutch` in the language in use.
std::string_view tr(std::string_view dutch);

// The form of `one` (plural `more`) for the count `n` in the language in
// use: `one` for 1 and `more` for any other count in Dutch; the catalog's
// rule elsewhere (French says 0 and 1 alike).
std::string_view trn(std::string_view one, std::string_view more, std::uint64_t n);

// The language in use: "nl", or one with a catalog ("fr").
std::string_view languageInUse();

// Uses the language `code` ("fr", "nl") from now on, when the programs have
// a catalog for it or it is Dutch; otherwise Dutch. Returns the language in
// use afterwards. REQUIRES: no other thread reads texts meanwhile.
std::string_view useLanguage(std::string_view code);

// The languages the programs speak: "nl" and those with a catalog.
std::vector<std::string_view> languages();

}  // namespace tv
