#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace tv::testing {

// A fresh folder under the system's temporary folder, open to its user only,
// removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // The bare names of the folder's entries, in UTF-8.
  std::set<std::string> names() const;

 private:
  std::filesystem::path path_;
};

}  // namespace tv::testing
