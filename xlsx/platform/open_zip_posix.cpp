#include "xlsx/platform/open_zip.h"

namespace tv {

zip_t* openZipFile(const std::filesystem::path& path, zip_error_t* error) {
  // Length -1: the whole file.
  zip_source_t* source = zip_source_file_create(path.c_str(), 0, -1, error);
  zip_t* zip = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY, error);
  if (zip == nullptr && source != nullptr) zip_source_free(source);  // still ours
  return zip;
}

}  // namespace tv
