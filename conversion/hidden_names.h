#pragma once

// Names for a run's own hidden files and folders beside the user's files:
// ".tessavir-", eight random letters or digits, then a suffix (".tmp" for a
// temporary file, ".d" for a private folder). A name that is taken is never
// reused: its maker tries the next, up to kAttempts names, then gives up
// with `allTaken`.

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tv {

class HiddenNames {
 public:
  static constexpr int kAttempts = 100;

  explicit HiddenNames(std::string_view suffix);

  // A new name, different from the earlier ones but by chance.
  std::string next();

  // The error when every attempt in `folder` found its name taken.
  static Error allTaken(const std::filesystem::path& folder);

 private:
  std::mt19937_64 random_;
  std::string suffix_;
};

}  // namespace tv
