#pragma once

// The program's command line as UTF-8 text on every platform.

#include <string>
#include <vector>

namespace tv::cli {

// The arguments after the program's name, in UTF-8: on POSIX systems `argv`
// as given; on Windows the command line as the system holds it, in UTF-16,
// so names outside the system's code page arrive whole.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// The same as a C argument vector, the program's name first.
class Utf8Arguments {
 public:
  Utf8Arguments(int argc, char** argv) : values_(commandLineArguments(argc, argv)) {
    pointers_.push_back(argc > 0 ? argv[0] : nullptr);
    for (std::string& value : values_) pointers_.push_back(value.data());
    pointers_.push_back(nullptr);
  }
  Utf8Arguments(const Utf8Arguments&) = delete;
  Utf8Arguments& operator=(const Utf8Arguments&) = delete;

  int argc() const { return static_cast<int>(values_.size()) + 1; }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> values_;
  std::vector<char*> pointers_;
};

}  // namespace tv::cli
