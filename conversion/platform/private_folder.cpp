/*
 * Makes a folder under a generated name, trying another only while the name is taken and up to a
 * fixed number of attempts; the object returned owns the folder until its destructor.
 */
#include "conversion/platform/private_folder.h"

#include <string>
#include <system_error>

#include "base/utf8_path.h"
#include "conversion/hidden_names.h"
#include "conversion/platform/directory_entry.h"

namespace tv {

Result<std::unique_ptr<PrivateFolder>> PrivateFolder::create(const std::filesystem::path& folder) {
  HiddenNames names(".d");
  for (int attempt = 0; attempt < HiddenNames::kAttempts; ++attempt) {
    std::filesystem::path path = folder / names.next();
    Result<bool> created = createPrivateFolder(path);
    if (!created.ok()) return std::move(created).error();
    if (*created) return std::unique_ptr<PrivateFolder>(new PrivateFolder(std::move(path)));
  }
  return HiddenNames::allTaken(folder);
}

PrivateFolder::~PrivateFolder() {
  // The file goes first, since removeFolder takes only an empty folder.
  removeFile(file());
  removeFolder(path_);
}

}  // namespace tv
