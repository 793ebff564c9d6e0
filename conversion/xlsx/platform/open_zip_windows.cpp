// On Windows, libzip opens a file by its UTF-16 name through a win32w source.

#include "conversion/xlsx/platform/open_zip.h"

namespace tv {

zip_t* openZipFile(const std::filesystem::path& path, int* code) {
  zip_error_t error;
  zip_error_init(&error);
  // Length 0: the whole file.
  zip_source_t* source = zip_source_win32w_create(path.c_str(), 0, 0, &error);
  zip_t* zip = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY, &error);
  if (zip == nullptr) {
    if (source != nullptr) zip_source_free(source);  // still ours when the open failed
    *code = zip_error_code_zip(&error);
  }
  zip_error_fini(&error);
  return zip;
}

}  // namespace tv
