/*
 * Opens the archive by its native path; libzip itself sets `*code`.
 */
#include "conversion/xlsx/platform/open_zip.h"

namespace tv {

zip_t* openZipFile(const std::filesystem::path& path, int* code) {
  return zip_open(path.c_str(), ZIP_RDONLY, code);
}

}  // namespace tv
