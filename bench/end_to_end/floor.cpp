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

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bench/end_to_end/part_inflater.h"

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;  // each write

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "tessavir_floor: %s\n", what.c_str());
  std::exit(2);
}

// Inflated bytes thrown away, 64 KiB at a time.
class Discard final : public tv::bench::InflateTarget {
 public:
  std::span<char> room() override { return out_; }
  std::string filled(std::size_t) override { return {}; }

 private:
  std::vector<char> out_ = std::vector<char>(std::size_t{64} << 10);
};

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

  {
    const tv::bench::ZipArchive archive = tv::bench::openArchive(argv[1]);
    if (!archive) die(std::string("cannot open ") + argv[1]);
    Discard discard;
    for (const char* part : {tv::bench::kSheetPart, tv::bench::kSharedStringsPart}) {
      if (std::string error = tv::bench::inflatePart(archive.get(), part, discard); !error.empty()) {
        die(error);
      }
    }
  }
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
