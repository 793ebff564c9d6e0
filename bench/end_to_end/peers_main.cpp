// tessavir_peers PEER WORKBOOK
//
// Reads the shared strings and the worksheet of a generated WORKBOOK as PEER
// does (hand-scan, pugixml or expat; peers.h), walking the person rows, and
// prints what it saw as "PERSONS TEXT-BYTES" (person_walk.h). Exits 2, saying
// why on standard error, when the workbook cannot be read so.

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "bench/end_to_end/part_inflater.h"
#include "bench/end_to_end/peers.h"

namespace {

constexpr const tv::bench::Peer* kPeers[] = {&tv::bench::kHandScanPeer, &tv::bench::kPugixmlPeer,
                                             &tv::bench::kExpatPeer};

int fail(const std::string& what) {
  std::fprintf(stderr, "tessavir_peers: %s\n", what.c_str());
  return 2;
}

int run(int argc, char** argv) {
  if (argc != 3) return fail("usage: tessavir_peers hand-scan|pugixml|expat WORKBOOK");
  const tv::bench::Peer* peer = nullptr;
  for (const tv::bench::Peer* p : kPeers) {
    if (std::string_view(argv[1]) == p->name) peer = p;
  }
  if (peer == nullptr) return fail(std::string("no peer ") + argv[1]);
  const tv::bench::ZipArchive archive = tv::bench::openArchive(argv[2]);
  if (!archive) return fail(std::string("cannot open ") + argv[2]);

  tv::bench::SharedTexts texts;
  if (std::string error = peer->readTexts(archive.get(), texts); !error.empty()) return fail(error);
  tv::bench::PersonWalk walk(texts);
  if (std::string error = peer->walkSheet(archive.get(), walk); !error.empty()) return fail(error);
  const tv::bench::PersonCount count = walk.count();
  std::printf("%llu %llu\n", static_cast<unsigned long long>(count.persons),
              static_cast<unsigned long long>(count.textBytes));
  return std::fflush(stdout) == 0 ? 0 : fail("cannot write the count");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}
