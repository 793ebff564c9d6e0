#pragma once

// Result<T>: a value or the platform failure that prevented it.
//
// Refusals of the workbook's content are not Errors: they are values of the
// conversion (see conversion/messages.h). An Error is for what the platform
// or a damaged file did to us: a zip that does not open, malformed XML, a
// file that cannot be written.

#include <cassert>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <variant>

namespace tv {

struct Error {
  enum class Kind {
    kNotAWorkbook,  // not a zip, or no workbook part inside
    kDamaged,       // truncated or CRC-damaged zip, malformed XML, bad reference
    kLimit,         // a size or count limit was exceeded (zip bomb, huge table)
    kIo,            // the operating system refused: open, read, write, rename
  };

  Kind kind;
  std::string message;        // what went wrong, in plain English
  std::string where;          // part name, cell reference, "part:line" or a path; may be empty
  std::error_code code = {};  // kIo: the system's own code, when known

  // "where: message", or just the message.
  std::string describe() const { return where.empty() ? message : where + ": " + message; }
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : v_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // REQUIRES: ok()
  T& value() & { return assert(ok()), std::get<0>(v_); }
  const T& value() const& { return assert(ok()), std::get<0>(v_); }
  T&& value() && { return assert(ok()), std::get<0>(std::move(v_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  // REQUIRES: !ok()
  const Error& error() const& { return assert(!ok()), std::get<1>(v_); }
  Error&& error() && { return assert(!ok()), std::get<1>(std::move(v_)); }

 private:
  std::variant<T, Error> v_;
};

// Success carries nothing.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }

  // REQUIRES: !ok()
  const Error& error() const& { return assert(!ok()), *error_; }
  Error&& error() && { return assert(!ok()), std::move(*error_); }

 private:
  std::optional<Error> error_;
};

using Status = Result<void>;

}  // namespace tv
