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
BUILD ?= build
BENCH_BUILD ?= build-bench
FUZZ_SECONDS ?= 600
WINDOWS_BUILD ?= build-windows
# The library versions Debian 12 ships (and the Linux build links), built for Windows.
WINDOWS_EXPAT ?= 2.5.0
WINDOWS_LIBZIP ?= 1.7.3
WINDOWS_XLSXWRITER ?= 1.1.4
# Where the Windows build finds the libraries built for it.
WINDOWS_LIBRARIES = $(abspath $(WINDOWS_BUILD))/libraries
WINDOWS_FIND_ROOT = $(WINDOWS_LIBRARIES)/expat-$(WINDOWS_EXPAT);$(WINDOWS_LIBRARIES)/libzip-$(WINDOWS_LIBZIP);$(WINDOWS_LIBRARIES)/libxlsxwriter-$(WINDOWS_XLSXWRITER)

.PHONY: run test build deps bench bench-end-to-end bench-hostile fuzz tsan asan fresh-system-test windows test-windows test-deb clean

deps:
	@scripts/install-deps

# The package check before a build; ./run and ./test have made it already (DEPS=).
DEPS ?= deps
build: $(DEPS)
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	@cmake --build $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j2

fuzz: deps
	@tests/xlsx/fuzz/run-fuzz $(FUZZ_SECONDS)

TSAN_BUILD ?= build-tsan
tsan: $(DEPS)
	@[ -f $(TSAN_BUILD)/build.ninja ] || cmake -S . -B $(TSAN_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DTESSAVIR_GUI=OFF \
	  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
	@cmake --build $(TSAN_BUILD)
	@TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan-suppressions.txt" \
	  ctest --test-dir $(TSAN_BUILD) --output-on-failure -j2

ASAN_BUILD ?= build-asan
asan: $(DEPS)
	@[ -f $(ASAN_BUILD)/build.ninja ] || cmake -S . -B $(ASAN_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DTESSAVIR_GUI=OFF \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
	@cmake --build $(ASAN_BUILD)
	@ASAN_OPTIONS="detect_leaks=1 strict_string_checks=1 detect_stack_use_after_return=1" \
	  UBSAN_OPTIONS="print_stacktrace=1" ctest --test-dir $(ASAN_BUILD) --output-on-failure -j2

fresh-system-test:
	@tests/fresh-system/run-fresh-system-test

windows:
	@scripts/install-deps tests/windows/packages.txt
	@scripts/build-windows-libraries $(WINDOWS_BUILD) $(WINDOWS_EXPAT) $(WINDOWS_LIBZIP) $(WINDOWS_XLSXWRITER)
	@# Configured again when its find root lacks a library (a build folder made before it).
	@grep -qF 'CMAKE_FIND_ROOT_PATH:UNINITIALIZED=$(WINDOWS_FIND_ROOT)' $(WINDOWS_BUILD)/CMakeCache.txt 2>/dev/null || \
	  cmake -S . -B $(WINDOWS_BUILD) -G Ninja \
	  --toolchain cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_FIND_ROOT_PATH="$(WINDOWS_FIND_ROOT)"
	@cmake --build $(WINDOWS_BUILD)

test-windows: windows
	@tests/windows/run-tests $(WINDOWS_BUILD)

test-deb:
	@tests/package/run-deb-test

run: build
	@scripts/run-tool $(BUILD)

bench: deps
	@[ -f $(BENCH_BUILD)/build.ninja ] || cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSAVIR_BENCH=ON
	@cmake --build $(BENCH_BUILD)
	@for b in $(BENCH_BUILD)/bench/*_bench; do "$$b"; done

# Sizes in persons, and the runs of each; workbooks are kept in $(BENCH_BUILD)/end_to_end/.
END_TO_END_SIZES ?= 4 100000 1000000
END_TO_END_RUNS ?= 5
bench-end-to-end: deps
	@[ -f $(BENCH_BUILD)/build.ninja ] || cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSAVIR_BENCH=ON
	@cmake --build $(BENCH_BUILD) --target tessavir_end_to_end
	@$(BENCH_BUILD)/bench/tessavir_end_to_end --runs $(END_TO_END_RUNS) $(END_TO_END_SIZES)

# The dry run against the floor's inflating and the other readers (bench/README.md, "Peers"),
# at each size of PEERS_SIZES, PEERS_RUNS rounds.
PEERS_SIZES ?= 100000
PEERS_RUNS ?= 15
.PHONY: bench-peers
bench-peers: deps
	@[ -f $(BENCH_BUILD)/build.ninja ] || cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSAVIR_BENCH=ON
	@cmake --build $(BENCH_BUILD) --target tessavir_end_to_end
	@$(BENCH_BUILD)/bench/tessavir_end_to_end --peers --runs $(PEERS_RUNS) $(PEERS_SIZES)

# The hostile workbooks of bench/end_to_end/hostile_workbooks.h, and the runs of each.
HOSTILE_CASES ?= long-tail sheet-bomb sheet-tag-bomb strings-bomb string-text-bomb
HOSTILE_RUNS ?= 5
bench-hostile: deps
	@[ -f $(BENCH_BUILD)/build.ninja ] || cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSAVIR_BENCH=ON
	@cmake --build $(BENCH_BUILD) --target tessavir_end_to_end
	@$(BENCH_BUILD)/bench/tessavir_end_to_end --runs $(HOSTILE_RUNS) $(HOSTILE_CASES)

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(TSAN_BUILD) $(ASAN_BUILD) build-fuzz build-fresh-system $(WINDOWS_BUILD) build-deb
