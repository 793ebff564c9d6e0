# make run   install what is missing, build, run the tool
# make test  install what is missing, build, run every test through CTest
# make bench build and run the micro-benchmarks (not part of the tests)
# make bench-end-to-end  time whole conversions against the floor (bench/README.md)
# make bench-peers  time the dry run beside pugixml, Expat and a hand scan (bench/README.md)
# make bench-hostile  time the hostile workbooks: a long tail of formatted rows, zip bombs
# make fuzz  run each of the workbook reader's two fuzz targets for FUZZ_SECONDS (not part of the tests)
# make tsan  the tests of the reader and the run built with ThreadSanitizer (clang), and run
# make asan  the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer, and run
# make fresh-system-test  ./run and ./test in a minimal Debian 12 system (root)
# make windows       build tessavir.exe, tessavir-convert.exe, the installer
#                    tessavir-<version>-x64.msi and the tests for 64-bit Windows
#                    (mingw-w64; Expat, libzip and libxlsxwriter from Debian's
#                    sources, built once into build-windows/libraries/)
# make test-windows  make windows, then under Wine: the tests, the installer, and
#                    the window driven on a virtual display (not part of make test)
# make test-deb      build the Debian package, install it into a minimal Debian 12
#                    system and convert the example there (root; not part of make test)

# Every build's folder and settings are a preset of CMakePresets.json (cmake
# --preset NAME, cmake --build --preset NAME, ctest --preset NAME): linux
# (build/), tsan (build-tsan/), asan (build-asan/), bench (build-bench/), fuzz
# (build-fuzz/, tests/xlsx/fuzz/run-fuzz), deb (build-deb/,
# tests/package/run-deb-test) and mingw-w64 (build-windows/).
BUILD := build
TSAN_BUILD := build-tsan
ASAN_BUILD := build-asan
BENCH_BUILD := build-bench
WINDOWS_BUILD := build-windows
$(foreach folder,BUILD TSAN_BUILD ASAN_BUILD BENCH_BUILD WINDOWS_BUILD,$(if $(filter command line,$(origin $(folder))),\
  $(error $(folder)= is not taken: each build's folder is its preset's, in CMakePresets.json)))
FUZZ_SECONDS ?= 600
# The tests run side by side, as many at once as the machine has cores.
TEST_JOBS ?= $(shell nproc)
# The library versions Debian 12 ships (and the Linux build links), built for
# Windows into $(WINDOWS_BUILD)/libraries/, where the preset mingw-w64 finds them.
WINDOWS_EXPAT ?= 2.5.0
WINDOWS_LIBZIP ?= 1.7.3
WINDOWS_XLSXWRITER ?= 1.1.4

# $(call preset_build,PRESET[,TARGET]): configures PRESET's folder (made the first
# time, brought up to date after) and builds it, or only TARGET.
preset_build = cmake --preset $(1) >/dev/null && cmake --build --preset $(1) $(if $(2),--target $(2))

.PHONY: run test build deps bench bench-end-to-end bench-peers bench-hostile fuzz tsan asan fresh-system-test windows test-windows test-deb clean

deps:
	@scripts/install-deps

# The package check before a build; ./run and ./test have made it already (DEPS=).
DEPS ?= deps
build: $(DEPS)
	@$(call preset_build,linux)

test: build
	@ctest --preset linux -j$(TEST_JOBS)

fuzz: deps
	@tests/xlsx/fuzz/run-fuzz $(FUZZ_SECONDS)

tsan: $(DEPS)
	@$(call preset_build,tsan)
	@ctest --preset tsan -j$(TEST_JOBS)

asan: $(DEPS)
	@$(call preset_build,asan)
	@ctest --preset asan -j$(TEST_JOBS)

fresh-system-test:
	@tests/fresh-system/run-fresh-system-test

windows:
	@scripts/install-deps tests/windows/packages.txt
	@scripts/build-windows-libraries $(WINDOWS_BUILD) $(WINDOWS_EXPAT) $(WINDOWS_LIBZIP) $(WINDOWS_XLSXWRITER)
	@$(call preset_build,mingw-w64)

test-windows: windows
	@tests/windows/run-tests $(WINDOWS_BUILD)

test-deb:
	@tests/package/run-deb-test

run: build
	@scripts/run-tool $(BUILD)

bench: deps
	@$(call preset_build,bench)
	@for b in $(BENCH_BUILD)/bench/*_bench; do "$$b"; done

# Sizes in persons, and the runs of each; workbooks are kept in $(BENCH_BUILD)/end_to_end/.
END_TO_END_SIZES ?= 4 100000 1000000
END_TO_END_RUNS ?= 5
bench-end-to-end: deps
	@$(call preset_build,bench,tessavir_end_to_end)
	@$(BENCH_BUILD)/bench/tessavir_end_to_end --runs $(END_TO_END_RUNS) $(END_TO_END_SIZES)

# The dry run against the floor's inflating and the other readers (bench/README.md, "Peers"),
# at each size of PEERS_SIZES, PEERS_RUNS rounds.
PEERS_SIZES ?= 100000
PEERS_RUNS ?= 15
bench-peers: deps
	@$(call preset_build,bench,tessavir_end_to_end)
	@$(BENCH_BUILD)/bench/tessavir_end_to_end --peers --runs $(PEERS_RUNS) $(PEERS_SIZES)

# The hostile workbooks of bench/end_to_end/hostile_workbooks.h, and the runs of each.
HOSTILE_CASES ?= long-tail sheet-bomb sheet-tag-bomb strings-bomb string-text-bomb
HOSTILE_RUNS ?= 5
bench-hostile: deps
	@$(call preset_build,bench,tessavir_end_to_end)
	@$(BENCH_BUILD)/bench/tessavir_end_to_end --runs $(HOSTILE_RUNS) $(HOSTILE_CASES)

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(TSAN_BUILD) $(ASAN_BUILD) build-fuzz build-fresh-system $(WINDOWS_BUILD) build-deb
