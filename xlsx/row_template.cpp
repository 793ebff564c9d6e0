#include "xlsx/row_template.h"

#include <cstring>

namespace tv {
namespace {

constexpr std::size_t kMaxDigits = 7;  // the highest row number, 1048576, has seven

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The row number's digits at the start of `text`: a whole run of digits,
// empty when they are none, too many or begin with a zero.
std::string_view numberAt(std::string_view text) {
  std::size_t length = 0;
  while (length < text.size() && length <= kMaxDigits && isDigit(text[length])) ++length;
  if (length == 0 || length > kMaxDigits || text[0] == '0') return {};
  return text.substr(0, length);
}

}  // namespace

bool RowTemplate::assign(std::string_view bytes, std::span<const std::size_t> holes) {
  clear();
  if (holes.empty()) return false;
  const std::string_view digits = numberAt(bytes.substr(holes[0]));
  if (digits.empty()) return false;
  std::size_t after = 0;  // the end of the hole before
  for (const std::size_t hole : holes) {
    if (hole < after || bytes.substr(hole, digits.size()) != digits) return false;
    after = hole + digits.size();
    if (after < bytes.size() && isDigit(bytes[after])) return false;
  }
  bytes_.assign(bytes);
  holes_.assign(holes.begin(), holes.end());
  numberLength_ = digits.size();
  std::uint32_t number = 0;
  for (const char c : digits) number = number * 10 + static_cast<std::uint32_t>(c - '0');
  expect(number + 1);
  return true;
}

void RowTemplate::expect(std::uint32_t number) {
  const std::string digits = std::to_string(number);
  expected_.clear();
  expectedHoles_.clear();
  std::size_t from = 0;
  for (const std::size_t hole : holes_) {
    expected_.append(bytes_, from, hole - from);
    expectedHoles_.push_back(expected_.size());
    expected_ += digits;
    from = hole + numberLength_;
  }
  expected_.append(bytes_, from);
  expectedNumber_ = number;
  expectedLength_ = digits.size();
}

// The expected row's number one up, its digits counted up where they stand
// while their count stays.
void RowTemplate::expectNext() {
  const char* digits = expected_.data() + expectedHoles_[0];
  std::size_t up = expectedLength_;  // the digit that goes up
  while (up > 0 && digits[up - 1] == '9') --up;
  if (up == 0) {
    expect(expectedNumber_ + 1);  // one digit more
    return;
  }
  char* const bytes = expected_.data();
  for (const std::size_t hole : expectedHoles_) {
    char* const d = bytes + hole;
    ++d[up - 1];
    for (std::size_t i = up; i < expectedLength_; ++i) d[i] = '0';
  }
  ++expectedNumber_;
}

RowTemplate::Match RowTemplate::match(std::string_view ahead, std::size_t& length,
                                      std::uint32_t& number) {
  if (ahead.size() >= expected_.size() &&
      std::memcmp(ahead.data(), expected_.data(), expected_.size()) == 0) {
    length = expected_.size();
    number = expectedNumber_;
    expectNext();
    return Match::kRow;
  }
  const Match found = matchAnyNumber(ahead, length, number);
  if (found == Match::kRow) expect(number + 1);
  return found;
}

RowTemplate::Match RowTemplate::matchAnyNumber(std::string_view ahead, std::size_t& length,
                                               std::uint32_t& number) const {
  const std::string_view bytes = bytes_;
  std::string_view digits;
  std::size_t from = 0;  // in bytes_: the end of the hole before
  std::size_t at = 0;    // in ahead: the same place
  // Each stretch of the template's own bytes, then the number in the hole after it.
  for (std::size_t i = 0; i <= holes_.size(); ++i) {
    const std::size_t to = i < holes_.size() ? holes_[i] : bytes.size();
    const std::size_t stretch = to - from;
    const std::size_t available = std::min(stretch, ahead.size() - at);
    if (std::memcmp(ahead.data() + at, bytes.data() + from, available) != 0) return Match::kNo;
    if (available < stretch) return Match::kMore;
    at += stretch;
    if (i == holes_.size()) break;
    if (i == 0) {
      // The row's reference gives the number: digits up to what the template has next.
      std::size_t end = at;
      while (end < ahead.size() && end - at <= kMaxDigits && isDigit(ahead[end])) ++end;
      if (end == ahead.size() && end - at <= kMaxDigits) return Match::kMore;
      digits = numberAt(ahead.substr(at, end - at));
      if (digits.empty() || digits.size() != end - at) return Match::kNo;
    } else {
      const std::size_t available = std::min(digits.size(), ahead.size() - at);
      if (std::memcmp(ahead.data() + at, digits.data(), available) != 0) return Match::kNo;
      if (available < digits.size()) return Match::kMore;
    }
    at += digits.size();
    from = to + numberLength_;
  }
  std::uint32_t value = 0;
  for (const char c : digits) value = value * 10 + static_cast<std::uint32_t>(c - '0');
  length = at;
  number = value;
  return Match::kRow;
}

}  // namespace tv
