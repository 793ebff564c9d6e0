// tessavir_floor [--no-sync] WORKBOOK PERSONS [OUTPUT]
//
// The least any conversion of WORKBOOK must do, as a process to time beside
// tessavir-convert: inflate the worksheet and shared-strings parts with zlib
// (nothing parsed, no CRC), then write as many bytes of real Forms as the
// data file of PERSONS persons holds to OUTPUT, in 1 MiB writes, put them on
// the disk (fsync, as the conversion does before naming its data file) and
// close. Without OUTPUT it only inflates; with --no-sync it leaves the bytes
// to the system's cache, as a program that does not care whether they reach
// the disk. Prints the number of bytes written.

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;  // each write
constexpr std::size_t kInflateChunk = std::size_t{64} << 10;

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "tessavir_floor: %s\n", what.c_str());
  std::exit(2);
}

// Inflates the part's raw deflate stream into a buffer that is thrown away.
std::uint64_t inflatePart(zip_t* archive, const char* name, std::vector<unsigned char>& in,
                          std::vector<unsigned char>& out) {
  const zip_int64_t index = zip_name_locate(archive, name, 0);
  if (index < 0) die(std::string("no part ") + name);
  zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), ZIP_FL_COMPRESSED);
  if (file == nullptr) die(std::string("cannot open ") + name);
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) die("inflateInit2");
  std::uint64_t total = 0;
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    const zip_int64_t got = zip_fread(file, in.data(), in.size());
    if (got <= 0) die(std::string("cannot read ") + name);
    z.next_in = in.data();
    z.avail_in = static_cast<uInt>(got);
    while (z.avail_in > 0 && status != Z_STREAM_END) {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      status = inflate(&z, Z_NO_FLUSH);
      if (status != Z_OK && status != Z_STREAM_END) die(std::string("cannot inflate ") + name);
      total += out.size() - z.avail_out;
    }
  }
  inflateEnd(&z);
  zip_fclose(file);
  return total;
}

// One Form as the conversion lays it out, with an 11-digit national number.
std::string form(bool worker) {
  std::string f;
  const auto line = [&](int depth, std::string_view text) {
    f += "\r\n";
    f.append(static_cast<std::size_t>(depth) * 2, ' ');
    f += text;
  };
  line(1, "<Form>");
  line(2, "<Identification>DIMONA</Identification>");
  line(2, "<FormCreationDate>2024-09-03</FormCreationDate>");
  line(2, "<FormCreationHour>08:05:09.042</FormCreationHour>");
  line(2, "<AttestationStatus>0</AttestationStatus>");
  line(2, "<TypeForm>SU</TypeForm>");
  line(2, "<Reference>");
  line(3, "<ReferenceType>1</ReferenceType>");
  line(3, "<ReferenceOrigin>1</ReferenceOrigin>");
  line(3, "<ReferenceNbr>12REF 2024/09</ReferenceNbr>");
  line(2, "</Reference>");
  line(2, "<DimonaIn>");
  line(3, "<StartingDate>2024-09-01</StartingDate>");
  line(3, "<EndingDate>2024-09-30</EndingDate>");
  line(3, "<EmployerId>");
  line(4, "<NOSSRegistrationNbr>123456789</NOSSRegistrationNbr>");
  line(3, "</EmployerId>");
  line(3, "<NaturalPerson>");
  line(4, "<INSS>85073003328</INSS>");
  line(3, "</NaturalPerson>");
  line(3, "<DimonaFeatures>");
  line(4, "<JointCommissionNbr>XXX</JointCommissionNbr>");
  line(4, "<WorkerType>STG</WorkerType>");
  line(3, "</DimonaFeatures>");
  line(3, "<SmallStatutesInformation>");
  line(4, worker ? "<EmploymentNature>WORKER</EmploymentNature>"
                 : "<EmploymentNature>EMPLOYEE</EmploymentNature>");
  line(4, "<WorkerStatus>F2</WorkerStatus>");
  line(3, "</SmallStatutesInformation>");
  line(2, "</DimonaIn>");
  line(1, "</Form>");
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  const bool sync = !(argc > 1 && std::string_view(argv[1]) == "--no-sync");
  if (!sync) {
    --argc;
    ++argv;
  }
  if (argc != 3 && argc != 4) die("usage: tessavir_floor [--no-sync] WORKBOOK PERSONS [OUTPUT]");
  const unsigned long persons = std::strtoul(argv[2], nullptr, 10);

  int code = 0;
  zip_t* archive = zip_open(argv[1], ZIP_RDONLY, &code);
  if (archive == nullptr) die(std::string("cannot open ") + argv[1]);
  std::vector<unsigned char> in(kInflateChunk), out(kInflateChunk);
  inflatePart(archive, "xl/worksheets/sheet1.xml", in, out);
  inflatePart(archive, "xl/sharedStrings.xml", in, out);
  zip_discard(archive);
  if (argc == 3) return 0;

  // Persons come in threes in the generated workbooks: an employee, two workers.
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Dimona "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:noNamespaceSchemaLocation=\"Dimona_20241.xsd\">";
  const std::string tail = persons > 0 ? "\r\n</Dimona>" : "</Dimona>";
  const std::string employee = form(false), worker = form(true);
  std::uint64_t size = head.size() + tail.size();
  size += (persons + 2) / 3 * employee.size() + (persons - (persons + 2) / 3) * worker.size();

  std::string block = head;
  while (block.size() < kChunk) block += employee + worker + worker;
  const int fd = ::open(argv[3], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) die(std::string("cannot create ") + argv[3]);
  for (std::uint64_t left = size; left > 0;) {
    const std::size_t n = left < kChunk ? static_cast<std::size_t>(left) : kChunk;
    if (::write(fd, block.data(), n) != static_cast<ssize_t>(n)) die("cannot write");
    left -= n;
  }
  if ((sync && ::fsync(fd) != 0) || ::close(fd) != 0) die("cannot finish the output");
  std::printf("%llu\n", static_cast<unsigned long long>(size));
  return 0;
}
