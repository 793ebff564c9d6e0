#pragma once

// Whole files read and written in a test, and links planted in its folder.

#include <filesystem>
#include <string>

namespace tv::testing {

// Writes `bytes` to `path`, replacing it. Aborts the test program on failure.
void writeBytes(const std::filesystem::path& path, const std::string& bytes);
std::string readBytes(const std::filesystem::path& path);

// Makes `link` a symbolic link to `target`. False when this system or this
// user cannot make symbolic links (Windows without the privilege); the test
// then has nothing to plant.
bool plantSymlink(const std::filesystem::path& target, const std::filesystem::path& link);

}  // namespace tv::testing
