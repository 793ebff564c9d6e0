// tessavir_end_to_end [--runs N] [--cache DIR] [--convert PROGRAM] [PERSONS|HOSTILE...]
// tessavir_end_to_end --peers [--runs N] [--cache DIR] [--convert PROGRAM] [PERSONS...]
//
// Times whole processes on a generated workbook of PERSONS persons (default
// 4, 100000 and 1000000), each pair alternately, N times (default 5) after one
// untimed warm-up of each, and prints per size the medians, their ratio and
// the largest peak memory (resident set) of our runs, then the medians of
// the processor time (user and system) and their ratio:
//   whole run     tessavir-convert WORKBOOK against the floor program, which
//                 inflates the two parts and writes as many bytes (both put
//                 the data file on the disk before they end);
//   unsynced floor  the same run against a floor that leaves its bytes in
//                 the system's cache (no fsync);
//   without disk  tessavir-convert --dry-run against the floor's inflating alone.
// HOSTILE names a hostile workbook (hostile_workbooks.h): long-tail is timed
// as a workbook of its 3 persons; a zip bomb (sheet-bomb, ...) by the time
// tessavir-convert --dry-run takes to refuse it as too large, N times after
// no warm-up (the floor's column is empty: it would inflate 5 GiB).
// Workbooks are generated once into DIR (default: end_to_end/ in the build
// folder) and kept for later runs. --convert times another build of
// tessavir-convert (an older one, for figures before and after a change).
//
// With --peers (default size 100000), times per size instead the floor's
// inflating alone, tessavir-convert --dry-run and the other readers of
// tessavir_peers (peers.h), in N rounds after one untimed round, each program
// once per round, the first of each round the next one along; prints for each
// the median, its ratio to the inflating's median, its largest peak memory,
// and the median of its processor time with its ratio to the inflating's.
// Every reader must report PERSONS persons, and the peers the same bytes of
// text, or the driver stops.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/end_to_end/hostile_workbooks.h"
#include "bench/end_to_end/workbook_generator.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Timing {
  double seconds = 0;
  double cpuSeconds = 0;  // user and system time
  long peakKiB = 0;
};

std::string readWhole(const fs::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs `args` with its standard output thrown away (or written to the file
// `output` names), and its standard error too when `errors` names a file (it
// is written there); exits on any failure (an exit status other than
// `status`), showing what the program wrote to `errors`. The driver stays
// small: a child's peak counts what it shared with it.
Timing runProcess(const std::vector<std::string>& args, int status = 0,
                  const std::string& errors = {}, const std::string& output = {}) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  if (!errors.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    std::exit(2);
  }
  int ended = 0;
  rusage usage{};
  if (wait4(pid, &ended, 0, &usage) != pid) std::exit(2);
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(ended) || WEXITSTATUS(ended) != status) {
    if (!errors.empty()) std::fputs(readWhole(errors).c_str(), stderr);
    std::fprintf(stderr, "%s failed (status %d)\n", argv[0], ended);
    std::exit(2);
  }
  const auto cpu = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return {std::chrono::duration<double>(end - start).count(),
          cpu(usage.ru_utime) + cpu(usage.ru_stime), usage.ru_maxrss};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Removes the file pair and the floor's output; returns the data file's size.
std::uintmax_t clearOutputs(const fs::path& folder) {
  std::uintmax_t size = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("FI.DIMN.")) size = entry.file_size();
    if (name.starts_with("FI.DIMN.") || name.starts_with("GO.DIMN.") || name == "floor.out") {
      fs::remove(entry.path());
    }
  }
  return size;
}

fs::path cachedWorkbook(const fs::path& cache, std::uint32_t persons) {
  const fs::path folder = cache / ("persons-" + std::to_string(persons) + "-v" +
                                   std::to_string(tv::bench::kWorkbookVersion));
  const fs::path workbook = folder / "dimona.xlsx";
  if (fs::exists(workbook)) return workbook;
  fs::create_directories(folder);
  std::fprintf(stderr, "generating %s\n", workbook.c_str());
  const fs::path partial = folder / "dimona.xlsx.part";
  runProcess({TESSAVIR_MAKE_WORKBOOK, std::to_string(persons), partial.string()});
  fs::rename(partial, workbook);
  return workbook;
}

fs::path cachedHostile(const fs::path& cache, std::string_view name) {
  const fs::path folder =
      cache / ("hostile-" + std::string(name) + "-v" + std::to_string(tv::bench::kHostileVersion));
  const fs::path workbook = folder / "dimona.xlsx";
  if (fs::exists(workbook)) return workbook;
  fs::create_directories(folder);
  std::fprintf(stderr, "generating %s\n", workbook.c_str());
  const fs::path partial = folder / "dimona.xlsx.part";
  runProcess({TESSAVIR_MAKE_WORKBOOK, std::string(name), partial.string()});
  fs::rename(partial, workbook);
  return workbook;
}

struct Pair {
  std::vector<std::string> ours;
  std::vector<std::string> floor;
};

struct Figures {
  double ours = 0;
  double floor = 0;
  double oursCpu = 0;
  double floorCpu = 0;
  double peakMiB = 0;
  std::uintmax_t ourBytes = 0;
  std::uintmax_t floorBytes = 0;
};

Figures measure(const Pair& pair, const fs::path& folder, int runs) {
  clearOutputs(folder);
  std::vector<double> ours, floor, oursCpu, floorCpu;
  Figures figures;
  for (int run = -1; run < runs; ++run) {  // run -1 warms the caches
    const Timing a = runProcess(pair.ours);
    figures.ourBytes = clearOutputs(folder);
    const Timing b = runProcess(pair.floor);
    figures.floorBytes = fs::exists(folder / "floor.out") ? fs::file_size(folder / "floor.out") : 0;
    clearOutputs(folder);
    if (run < 0) continue;
    ours.push_back(a.seconds);
    floor.push_back(b.seconds);
    oursCpu.push_back(a.cpuSeconds);
    floorCpu.push_back(b.cpuSeconds);
    figures.peakMiB = std::max(figures.peakMiB, a.peakKiB / 1024.0);
  }
  figures.ours = median(ours);
  figures.floor = median(floor);
  figures.oursCpu = median(oursCpu);
  figures.floorCpu = median(floorCpu);
  return figures;
}

// A zip bomb: the dry run refused as too large, `runs` times.
Figures measureRefusal(const std::string& convert, const fs::path& workbook, int runs) {
  const fs::path errors = workbook.parent_path() / "errors.txt";
  std::vector<double> ours, oursCpu;
  Figures figures;
  for (int run = 0; run < runs; ++run) {
    const Timing a = runProcess({convert, "--dry-run", workbook.string()}, 1, errors.string());
    const std::string said = readWhole(errors);
    if (said.find("te groot") == std::string::npos) {
      std::fprintf(stderr, "%s was not refused as too large:\n%s", workbook.c_str(), said.c_str());
      std::exit(2);
    }
    ours.push_back(a.seconds);
    oursCpu.push_back(a.cpuSeconds);
    figures.peakMiB = std::max(figures.peakMiB, a.peakKiB / 1024.0);
  }
  figures.ours = median(ours);
  figures.oursCpu = median(oursCpu);
  return figures;
}

// One program timed in the peers' table, and what it says it read: nothing;
// the persons, first on its standard error (tessavir-convert's "N personen:
// ..."); or the persons and the bytes of text, on its standard output (a peer).
struct Contender {
  enum class Reads { kNothing, kPersons, kPersonsAndText };
  const char* label;
  std::vector<std::string> args;
  Reads reads;
};

// Checks what `contender` said in `output` or `errors`: the workbook's
// `persons`, and the same bytes of text as the peers before it (`textBytes`,
// 0 until the first).
void checkCount(const Contender& contender, const fs::path& output, const fs::path& errors,
                std::uint32_t persons, unsigned long long& textBytes) {
  if (contender.reads == Contender::Reads::kNothing) return;
  const bool text = contender.reads == Contender::Reads::kPersonsAndText;
  const std::string said = readWhole(text ? output : errors);
  unsigned long long seen = 0, bytes = 0;
  const int read = std::sscanf(said.c_str(), "%llu %llu", &seen, &bytes);
  bool right = read >= (text ? 2 : 1) && seen == persons;
  if (right && text) {
    if (textBytes == 0) textBytes = bytes;
    right = bytes == textBytes;
  }
  if (!right) {
    const std::string others =
        text && textBytes != 0 ? " and " + std::to_string(textBytes) + " bytes of text" : "";
    std::fprintf(stderr, "%s did not report the workbook's %u persons%s; it said:\n%s",
                 contender.label, persons, others.c_str(), said.c_str());
    std::exit(2);
  }
}

void measurePeers(const std::string& convert, const fs::path& workbook, std::uint32_t persons,
                  int runs) {
  using Reads = Contender::Reads;
  const std::string path = workbook.string();
  const std::vector<Contender> contenders = {
      {"inflating the parts", {TESSAVIR_FLOOR, path, std::to_string(persons)}, Reads::kNothing},
      {"tessavir-convert --dry-run", {convert, "--dry-run", path}, Reads::kPersons},
      {"hand scan (this shape only)", {TESSAVIR_PEERS, "hand-scan", path}, Reads::kPersonsAndText},
      {"pugixml, a DOM walked", {TESSAVIR_PEERS, "pugixml", path}, Reads::kPersonsAndText},
      {"Expat, streamed", {TESSAVIR_PEERS, "expat", path}, Reads::kPersonsAndText},
  };
  const fs::path output = workbook.parent_path() / "said.txt";
  const fs::path errors = workbook.parent_path() / "errors.txt";
  const std::size_t n = contenders.size();
  std::vector<std::vector<double>> seconds(n), cpuSeconds(n);
  std::vector<long> peakKiB(n, 0);
  unsigned long long textBytes = 0;
  for (int run = -1; run < runs; ++run) {  // run -1 warms the caches
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = (k + static_cast<std::size_t>(run + 1)) % n;
      // Standard error is kept for the count only: a peer's complaint shows.
      const bool countOnErrors = contenders[i].reads == Contender::Reads::kPersons;
      const Timing t = runProcess(contenders[i].args, 0, countOnErrors ? errors.string() : "",
                                  output.string());
      checkCount(contenders[i], output, errors, persons, textBytes);
      if (run < 0) continue;
      seconds[i].push_back(t.seconds);
      cpuSeconds[i].push_back(t.cpuSeconds);
      peakKiB[i] = std::max(peakKiB[i], t.peakKiB);
    }
  }
  fs::remove(output);
  fs::remove(errors);

  std::printf("%-28s %11s %12s %11s %9s %12s\n", (std::to_string(persons) + " persons").c_str(),
              "median (ms)", "÷ inflating", "peak (MiB)", "cpu (ms)", "cpu ÷");
  const double inflating = median(seconds[0]);
  const double inflatingCpu = median(cpuSeconds[0]);
  for (std::size_t i = 0; i < n; ++i) {
    const double m = median(seconds[i]);
    const double cpu = median(cpuSeconds[i]);
    std::printf("%-28s %11.1f %11.2f %11.1f %9.1f %11.2f\n", contenders[i].label, m * 1000,
                m / inflating, peakKiB[i] / 1024.0, cpu * 1000, cpu / inflatingCpu);
  }
  std::fflush(stdout);
}

void print(const char* what, const std::string& workbook, const Figures& f) {
  if (f.floor == 0) {
    std::printf("%-14s %16s %11.1f %11s %7s %11.1f %9.1f %9s %7s\n", what, workbook.c_str(),
                f.ours * 1000, "-", "-", f.peakMiB, f.oursCpu * 1000, "-", "-");
    std::fflush(stdout);
    return;
  }
  std::printf("%-14s %16s %11.1f %11.1f %7.2f %11.1f %9.1f %9.1f %7.2f\n", what, workbook.c_str(),
              f.ours * 1000, f.floor * 1000, f.ours / f.floor, f.peakMiB, f.oursCpu * 1000,
              f.floorCpu * 1000, f.oursCpu / f.floorCpu);
  if (f.ourBytes != f.floorBytes) {
    std::printf("  (data file %ju bytes, the floor wrote %ju)\n", f.ourBytes, f.floorBytes);
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  fs::path cache = TESSAVIR_END_TO_END_CACHE;
  std::string convert = TESSAVIR_CONVERT;
  std::vector<std::string> workbooks;
  bool peers = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--peers") {
      peers = true;
    } else if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--cache" && i + 1 < argc) {
      cache = argv[++i];
    } else if (arg == "--convert" && i + 1 < argc) {
      convert = argv[++i];
    } else if (tv::bench::hostileNamed(arg) ||
               (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos)) {
      workbooks.push_back(arg);
    } else {
      std::fprintf(stderr,
                   "usage: tessavir_end_to_end [--peers] [--runs N] [--cache DIR] "
                   "[--convert PROGRAM] [PERSONS|HOSTILE...]\n");
      return 2;
    }
  }
  if (peers) {
    for (const std::string& name : workbooks.empty() ? std::vector<std::string>{"100000"}
                                                     : workbooks) {
      if (tv::bench::hostileNamed(name)) {
        std::fprintf(stderr, "--peers times generated workbooks only, not %s\n", name.c_str());
        return 2;
      }
      const auto persons = static_cast<std::uint32_t>(std::strtoul(name.c_str(), nullptr, 10));
      measurePeers(convert, cachedWorkbook(cache, persons), persons, runs);
    }
    return 0;
  }
  if (workbooks.empty()) workbooks = {"4", "100000", "1000000"};

  std::printf("%-14s %16s %11s %11s %7s %11s %9s %9s %7s\n", "", "workbook", "ours (ms)",
              "floor (ms)", "ratio", "peak (MiB)", "ours cpu", "floor cpu", "ratio");
  for (const std::string& name : workbooks) {
    const std::optional<tv::bench::Hostile> hostile = tv::bench::hostileNamed(name);
    if (hostile && *hostile != tv::bench::Hostile::kLongTail) {
      print("refused", name, measureRefusal(convert, cachedHostile(cache, name), runs));
      continue;
    }
    // The long tail's workbook holds 3 persons.
    const std::uint32_t persons =
        hostile ? 3 : static_cast<std::uint32_t>(std::strtoul(name.c_str(), nullptr, 10));
    const fs::path workbook = hostile ? cachedHostile(cache, name) : cachedWorkbook(cache, persons);
    const fs::path folder = workbook.parent_path();
    const std::string count = std::to_string(persons);
    print("whole run", name,
          measure({{convert, workbook.string()},
                   {TESSAVIR_FLOOR, workbook.string(), count, (folder / "floor.out").string()}},
                  folder, runs));
    print("unsynced floor", name,
          measure({{convert, workbook.string()},
                   {TESSAVIR_FLOOR, "--no-sync", workbook.string(), count,
                    (folder / "floor.out").string()}},
                  folder, runs));
    print("without disk", name,
          measure({{convert, "--dry-run", workbook.string()},
                   {TESSAVIR_FLOOR, workbook.string(), count}},
                  folder, runs));
  }
  return 0;
}
