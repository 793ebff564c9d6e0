#pragma once

// A folder of this run's own, inside another: for a file that a library
// writes by its name, so that no one else can put a link under that name
// between its making and its writing. It is removed, with the files written
// in it, unless they were given another name.

#include <filesystem>
#include <memory>

#include "base/result.h"

namespace tv {

class PrivateFolder {
 public:
  // Creates a new folder ".tessavir-XXXXXXXX.d" (X a random letter or digit)
  // in `folder`, open to this user alone where the system has such rights
  // (POSIX: mode 0700), never taking over an existing name.
  static Result<std::unique_ptr<PrivateFolder>> create(const std::filesystem::path& folder);

  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  // Removes the file `file()`, if it is still there, and the folder.
  ~PrivateFolder();

  const std::filesystem::path& path() const { return path_; }
  // The one file to write in it.
  std::filesystem::path file() const { return path_ / "file"; }

 private:
  explicit PrivateFolder(std::filesystem::path path) : path_(std::move(path)) {}

  std::filesystem::path path_;
};

// Creates the folder `path`, open to this user alone where the system has
// such rights. false when anything already has the name; an Error (kIo) when
// the system refuses. Removing it again: removeFolder.
Result<bool> createPrivateFolder(const std::filesystem::path& path);

// Removes the empty folder `path`, as far as the system allows.
void removeFolder(const std::filesystem::path& path);

}  // namespace tv
