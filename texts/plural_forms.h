#pragma once

// The plural rule of a catalog, as gettext's Plural-Forms header gives it:
// "nplurals=2; plural=(n > 1);". The expression is C's, over the count n:
// numbers, n, ! and unary -, * / %, + -, < <= > >=, == !=, &&, ||, ?:, and
// brackets.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace tv {

class PluralForms {
 public:
  // Dutch's own rule, which is also the one without a header: the first form
  // for one, the second for any other count.
  PluralForms();
  ~PluralForms();
  PluralForms(const PluralForms&);
  PluralForms& operator=(const PluralForms&);

  // The rule of the header value `value`; std::nullopt when it is not one
  // (a syntax error, nplurals outside 1..6, or a form beyond nplurals for
  // some count from 0 to 1000).
  static std::optional<PluralForms> parse(std::string_view value);

  // The form for the count `n`, from 0 to nplurals - 1.
  unsigned form(std::uint64_t n) const;
  unsigned count() const { return count_; }

  struct Node;

 private:
  unsigned count_ = 2;
  std::shared_ptr<const Node> expression_;  // null: n != 1
};

}  // namespace tv
