/*
 * Turns the text of a plural rule into a small expression tree and evaluates it for a count. parse
 * picks the two fields out of the header value, lets Parser build the tree, and tries the rule on
 * a range of counts before accepting it. form then evaluates the tree for each count asked. The
 * tree is not changed once built, so copies of a rule share it. A syntax error travels up through
 * the parser as a null node and ends the parse.
 */
#include "texts/plural_forms.h"

#include <array>
#include <string>
#include <utility>

namespace tv {

// One operation or operand of the rule. kNot and kNegate use only `a`, kBinary uses `a` and `b`,
// and kChoice uses all three as condition, yes and no.
struct PluralForms::Node {
  enum class Kind { kNumber, kN, kNot, kNegate, kBinary, kChoice };
  Kind kind = Kind::kNumber;
  std::uint64_t number = 0;
  std::string_view op;  // for kBinary: "*", "/", "%", "+", "-", "<", ..., "&&", "||"
  std::shared_ptr<const Node> a, b, c;

  // Evaluates the tree in unsigned 64-bit arithmetic, which wraps: for n = 0, "n - 1" is the
  // largest 64-bit value, so "n - 1 < 5" is false.
  std::uint64_t value(std::uint64_t n) const {
    switch (kind) {
      case Kind::kNumber:
        return number;
      case Kind::kN:
        return n;
      case Kind::kNot:
        return a->value(n) == 0 ? 1 : 0;
      case Kind::kNegate:
        return 0 - a->value(n);
      case Kind::kChoice:
        return a->value(n) != 0 ? b->value(n) : c->value(n);
      case Kind::kBinary:
        break;
    }
    const std::uint64_t x = a->value(n);
    // As in C, the right side is evaluated only when the left side does not settle the answer.
    if (op == "&&") return x != 0 && b->value(n) != 0;
    if (op == "||") return x != 0 || b->value(n) != 0;
    const std::uint64_t y = b->value(n);
    if (op == "*") return x * y;
    // Division by zero is undefined in C++, so both "/" and "%" give 0 for it.
    if (op == "/") return y == 0 ? 0 : x / y;
    if (op == "%") return y == 0 ? 0 : x % y;
    if (op == "+") return x + y;
    if (op == "-") return x - y;
    if (op == "<") return x < y;
    if (op == "<=") return x <= y;
    if (op == ">") return x > y;
    if (op == ">=") return x >= y;
    if (op == "==") return x == y;
    return x != y;  // "!="
  }
};

namespace {

using NodePointer = std::shared_ptr<const PluralForms::Node>;
using Node = PluralForms::Node;

// Deeper than any real rule nests: a bound on the recursion.
constexpr int kDeepest = 64;

// A recursive-descent reading of C's expression grammar, lowest precedence
// first; each returns null on a syntax error.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  // The expression must use up the whole text: "n > 1 )" is refused for the bracket left over.
  NodePointer whole() {
    NodePointer node = choice();
    skipBlanks();
    return pos_ == text_.size() ? node : nullptr;
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  // Takes `token` when it comes next (and, for "<" and the like, is not the
  // start of a longer one).
  bool take(std::string_view token) {
    skipBlanks();
    if (text_.substr(pos_, token.size()) != token) return false;
    const std::size_t after = pos_ + token.size();
    // Keeps "<" from matching the start of "<=", which would leave a stray "=" behind.
    if (token.size() == 1 && after < text_.size() && (token == "<" || token == ">" || token == "!") &&
        text_[after] == '=') {
      return false;
    }
    if ((token == "&" || token == "|") && after < text_.size() && text_[after] == token[0]) {
      return false;
    }
    pos_ = after;
    return true;
  }

  // Accepts null operands and passes the failure on, so level() need not test its right side.
  static NodePointer binary(std::string_view op, NodePointer a, NodePointer b) {
    if (!a || !b) return nullptr;
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::kBinary;
    // `op` views a literal of kLevels, not the parsed text, so the tree may outlive the header it
    // came from.
    node->op = op;
    node->a = std::move(a);
    node->b = std::move(b);
    return node;
  }

  NodePointer choice() {
    // The null returns leave depth_ raised, which does no harm because a null ends the whole
    // parse. A bracket costs two steps, one here and one in unary(), so 31 nested brackets around
    // "n" reach exactly 64 and 32 are refused.
    if (++depth_ > kDeepest) return nullptr;
    NodePointer condition = level(0);
    if (condition && take("?")) {
      NodePointer yes = choice();
      if (!yes || !take(":")) return nullptr;
      // Recursing here groups to the right: "n==1 ? 0 : n==2 ? 1 : 2" reads as "n==1 ? 0 : (n==2 ?
      // 1 : 2)".
      NodePointer no = choice();
      if (!no) return nullptr;
      auto node = std::make_shared<Node>();
      node->kind = Node::Kind::kChoice;
      node->a = std::move(condition);
      node->b = std::move(yes);
      node->c = std::move(no);
      condition = std::move(node);
    }
    --depth_;
    return condition;
  }

  // The binary operators by precedence, lowest first.
  static constexpr std::array<std::array<std::string_view, 4>, 6> kLevels = {{
      {"||", "", "", ""},
      {"&&", "", "", ""},
      {"==", "!=", "", ""},
      {"<=", ">=", "<", ">"},
      {"+", "-", "", ""},
      {"*", "/", "%", ""},
  }};

  // Reads a chain of operators of one precedence, with operands from the next level up. In
  // "n%10==1" the level of "==" gets "n%10" as its finished left side.
  NodePointer level(std::size_t at) {
    if (at == kLevels.size()) return unary();
    NodePointer left = level(at + 1);
    for (;;) {
      if (!left) return nullptr;
      std::string_view found;
      for (std::string_view op : kLevels[at]) {
        if (!op.empty() && take(op)) {
          found = op;
          break;
        }
      }
      if (found.empty()) return left;
      // The result becomes the left side of the next round, so "7-2-1" is (7-2)-1 = 4.
      left = binary(found, std::move(left), level(at + 1));
    }
  }

  NodePointer unary() {
    if (++depth_ > kDeepest) return nullptr;
    NodePointer node;
    if (take("!") || take("-")) {
      // take() leaves pos_ just past the one-character token, so the character before it tells
      // which one matched.
      const bool negate = text_[pos_ - 1] == '-';
      NodePointer operand = unary();
      if (operand) {
        auto made = std::make_shared<Node>();
        made->kind = negate ? Node::Kind::kNegate : Node::Kind::kNot;
        made->a = std::move(operand);
        node = std::move(made);
      }
    } else {
      node = primary();
    }
    --depth_;
    return node;
  }

  NodePointer primary() {
    skipBlanks();
    if (take("(")) {
      // Brackets start again at the lowest precedence, so they may hold a whole choice.
      NodePointer inner = choice();
      return inner && take(")") ? inner : nullptr;
    }
    if (take("n")) {
      auto node = std::make_shared<Node>();
      node->kind = Node::Kind::kN;
      return node;
    }
    if (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      auto node = std::make_shared<Node>();
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
        // Tested before each digit is added, so the number stays at or below 10,000,000,009 and
        // cannot overflow.
        if (node->number > 1'000'000'000) return nullptr;
        node->number = node->number * 10 + static_cast<std::uint64_t>(text_[pos_++] - '0');
      }
      return node;
    }
    return nullptr;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

// The text after "name=" up to the next ";" (or the end), without blanks
// around it; std::nullopt when `value` has no such field.
std::optional<std::string_view> field(std::string_view value, std::string_view name) {
  for (std::size_t pos = 0; pos < value.size();) {
    std::size_t end = value.find(';', pos);
    if (end == std::string_view::npos) end = value.size();
    std::string_view part = value.substr(pos, end - pos);
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
    // The name must open the part, so a search for "plural" passes over "nplurals=2"; the "=" test
    // below refuses longer names that start the same way.
    if (part.starts_with(name)) {
      part.remove_prefix(name.size());
      while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
      if (part.starts_with('=')) {
        part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
        return part;
      }
    }
    pos = end + 1;
  }
  return std::nullopt;
}

}  // namespace

PluralForms::PluralForms() = default;
PluralForms::~PluralForms() = default;
PluralForms::PluralForms(const PluralForms&) = default;
PluralForms& PluralForms::operator=(const PluralForms&) = default;

std::optional<PluralForms> PluralForms::parse(std::string_view value) {
  const std::optional<std::string_view> count = field(value, "nplurals");
  const std::optional<std::string_view> rule = field(value, "plural");
  // One digit from 1 to 6, which is what makes the conversion by subtracting '0' below correct.
  if (!count || !rule || count->size() != 1 || (*count)[0] < '1' || (*count)[0] > '6') {
    return std::nullopt;
  }
  PluralForms forms;
  forms.count_ = static_cast<unsigned>((*count)[0] - '0');
  forms.expression_ = Parser(*rule).whole();
  if (!forms.expression_) return std::nullopt;
  // Tries the rule on real counts: "n % 3" with nplurals=2 is refused at n = 2, where it gives 2.
  for (std::uint64_t n = 0; n <= 1000; ++n) {
    if (forms.expression_->value(n) >= forms.count_) return std::nullopt;
  }
  return forms;
}

unsigned PluralForms::form(std::uint64_t n) const {
  if (!expression_) return n == 1 ? 0 : 1;
  const std::uint64_t form = expression_->value(n);
  // Counts above 1000 were not tried by parse, so a result out of range falls back to the last
  // form.
  return form < count_ ? static_cast<unsigned>(form) : count_ - 1;
}

}  // namespace tv
