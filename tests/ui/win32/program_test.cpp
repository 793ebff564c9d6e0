// tessavir.exe as Windows sees it before it runs: a GUI-subsystem program that
// needs no DLL beside it, with its manifest and its icon in its resources.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace tv {
namespace {

// Maps the built executable into the test process without running it, then checks its PE headers,
// import table and resources. Each test makes its own MappedProgram and must assert that module()
// is not null before anything else: headers() reads straight from the mapped bytes, and
// FindResourceW with a null module searches the calling program, here the test itself. The
// mapping, and each pointer into it, lasts until the MappedProgram goes out of scope.
std::wstring windowProgram() {
  const std::string path = TESSAVIR_BINARY_DIR "/tessavir.exe";
  return std::wstring(path.begin(), path.end());
}

// The program mapped as an image, its references to other DLLs left unresolved.
class MappedProgram {
 public:
  // Loaded this way the sections lie at their virtual addresses, so an address in the headers can
  // be added to base() as it stands. A failed load leaves module_ null.
  MappedProgram()
      : module_(LoadLibraryExW(windowProgram().c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES)) {}
  ~MappedProgram() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  // A copy would free the same module a second time.
  MappedProgram(const MappedProgram&) = delete;
  MappedProgram& operator=(const MappedProgram&) = delete;

  HMODULE module() const { return module_; }
  const BYTE* base() const { return reinterpret_cast<const BYTE*>(module_); }
  const IMAGE_NT_HEADERS64& headers() const {
    // The DOS header's e_lfanew is the offset of the NT headers from the start of the image.
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base());
    return *reinterpret_cast<const IMAGE_NT_HEADERS64*>(base() + dos->e_lfanew);
  }

  // The resource `name` of `type`, as bytes.
  std::string resource(LPCWSTR type, LPCWSTR name) const {
    // FindResourceW takes the name before the type, the reverse of this method's order. A resource
    // that is not there gives an empty string, which the tests turn into a failure.
    const HRSRC found = FindResourceW(module_, name, type);
    if (found == nullptr) return {};
    // The bytes belong to the module and have no terminator, so they are copied out by their size.
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module_, found)));
    return std::string(bytes, SizeofResource(module_, found));
  }

 private:
  HMODULE module_;
};

TEST(WindowProgram, IsAGuiProgramThatImportsOnlyWindowsItself) {
  const MappedProgram program;
  ASSERT_NE(program.module(), nullptr) << GetLastError();
  const IMAGE_NT_HEADERS64& headers = program.headers();
  EXPECT_EQ(headers.FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
  EXPECT_EQ(headers.OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);

  const IMAGE_DATA_DIRECTORY& imports =
      headers.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  // Zero means no import table; the loop below would then read the start of the image as
  // descriptors.
  ASSERT_NE(imports.VirtualAddress, 0u);
  std::set<std::string> dlls;
  // The table carries no count: an entry whose Name is 0 ends it. Name is itself an offset from
  // the base.
  for (const auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(program.base() +
                                                                            imports.VirtualAddress);
       entry->Name != 0; ++entry) {
    std::string name(reinterpret_cast<const char*>(program.base() + entry->Name));
    // Windows ignores case in DLL names, so "KERNEL32.dll" is lowered to match the list below.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    dlls.insert(name);
  }
  // Parts of every Windows: nothing to ship beside the program.
  const std::set<std::string> windows = {"advapi32.dll", "comctl32.dll",     "comdlg32.dll",
                                         "gdi32.dll",    "kernel32.dll",     "msimg32.dll",
                                         "msvcrt.dll",   "ole32.dll",        "shell32.dll",
                                         "user32.dll",   "windowscodecs.dll"};
  // Also proves that the walk found something, since an empty set would pass the loop below.
  EXPECT_EQ(dlls.count("user32.dll"), 1u);
  for (const std::string& dll : dlls) EXPECT_TRUE(windows.count(dll) == 1) << dll;
}

TEST(WindowProgram, CarriesItsManifest) {
  const MappedProgram program;
  ASSERT_NE(program.module(), nullptr) << GetLastError();
  const std::string manifest = program.resource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));
  ASSERT_FALSE(manifest.empty()) << "no manifest (resource 1 of type RT_MANIFEST)";
  const char* const wanted[] = {
      // Laid out for each monitor's scale.
      R"(<dpiAwareness[^>]*>PerMonitorV2, PerMonitor</dpiAwareness>)",
      R"(<dpiAware[^>]*>true/pm</dpiAware>)",
      // The system's current look for the boxes.
      R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")",
      R"(<activeCodePage[^>]*>UTF-8</activeCodePage>)",
      R"(<longPathAware[^>]*>true</longPathAware>)",
  };
  // Each pattern may match anywhere in the manifest, and [^>]* lets an element carry attributes
  // such as a namespace.
  for (const char* pattern : wanted) {
    EXPECT_TRUE(std::regex_search(manifest, std::regex(pattern))) << pattern << "\n" << manifest;
  }
}

#pragma pack(push, 2)
// Packed to 2 bytes the entry takes 14 bytes, as in the resource; default alignment would pad it
// to 16 and break the offsets below.
struct IconGroupEntry {  // one image of an icon group (GRPICONDIRENTRY)
  BYTE width;            // 0 stands for 256
  BYTE height;
  BYTE colours;
  BYTE reserved;
  WORD planes;
  WORD bitsPerPixel;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

TEST(WindowProgram, CarriesItsIconInFourSizes) {
  const MappedProgram program;
  ASSERT_NE(program.module(), nullptr) << GetLastError();
  const std::string group = program.resource(RT_GROUP_ICON, MAKEINTRESOURCEW(1));
  ASSERT_GE(group.size(), 6u) << "no icon group 1";
  // The group opens with three 16-bit words, 6 bytes, the last being the image count, low byte
  // first. Bytes 4 and 0 give 4 images, so the whole group must be 6 + 4 * 14 = 62 bytes.
  const auto count = static_cast<std::size_t>(static_cast<unsigned char>(group[4]) |
                                              static_cast<unsigned char>(group[5]) << 8);
  ASSERT_EQ(group.size(), 6 + count * sizeof(IconGroupEntry));
  std::vector<unsigned> sides;
  for (std::size_t i = 0; i < count; ++i) {
    IconGroupEntry entry{};
    // Copied rather than cast in place, as the bytes of a string at this offset need not be
    // aligned for the struct.
    std::copy_n(group.data() + 6 + i * sizeof(IconGroupEntry), sizeof(entry),
                reinterpret_cast<char*>(&entry));
    EXPECT_EQ(entry.bitsPerPixel, 32u);
    sides.push_back(entry.width);
  }
  // The order counts too: largest first, as stored in the group.
  EXPECT_EQ(sides, (std::vector<unsigned>{64, 32, 24, 16}));
  // The logo beside it, a GIF.
  const std::string logo = program.resource(RT_RCDATA, MAKEINTRESOURCEW(2));
  // GIF87a and GIF89a share these four characters. With no such resource, substr of the empty
  // string is empty and the comparison fails without throwing.
  EXPECT_EQ(logo.substr(0, 4), "GIF8");
}

}  // namespace
}  // namespace tv
