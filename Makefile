# The front door: make run, make test, make install PREFIX=..., make uninstall, make deb,
# make bench, make fuzz.
ARCH ?= $(shell dpkg --print-architecture)
BUILD_DIR ?= build
PROGRAM_DIR ?= build-program
SANITIZE_DIR ?= build-sanitize
HANDS_OVER_DIR ?= build-hands-over
FUZZ_DIR ?= build-fuzz
DEB_DIR ?= build-deb-$(ARCH)
WINDOWS_DIR ?= build-windows
WINDOWS32_DIR ?= build-windows32
DOS_DIR ?= build-dos
FUZZ_SECONDS ?= 10
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
# The end-to-end tests mostly wait (each failing run waits out its alarm), so ctest runs twice
# as many at once as there are processors.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))

.PHONY: all program run check e2e test test-release test-sanitize test-hands-over test-package \
	test-windows \
	check-portable build-deps test-deps deb-deps windows32 windows-build-deps cross-deps cross-test-deps \
	build install uninstall deb windows windows-zip arm64 armhf test-arm64 test-armhf bench \
	bench-windows startup-order fuzz clean format dos dos-deps dos-zip test-dos

all: program

build-deps:
	@scripts/install-build-deps.sh

test-deps:
	@scripts/install-test-deps.sh

# The program alone, in Release, without the tests; the compiler's output only on a failure.
program: build-deps
	@cmake --preset program -B $(PROGRAM_DIR) > $(PROGRAM_DIR).log 2>&1 || \
		{ cat $(PROGRAM_DIR).log; exit 1; }
	@cmake --build $(PROGRAM_DIR) -j $(JOBS) --target quilmar >> $(PROGRAM_DIR).log 2>&1 || \
		{ cat $(PROGRAM_DIR).log; exit 1; }
	@echo "built $(PROGRAM_DIR)/quilmar"

# Build, then convert the bundled sample node directory in a scratch copy.
run: program
	@scripts/run-sample.sh $(PROGRAM_DIR)/quilmar

# The inner loop: the unit tests alone, built and run with the build dependencies and GoogleTest
# only (no tmux, wine, mingw, lintian or qemu). `make test` runs everything.
check: build-deps
	@scripts/install-packages.sh libgtest-dev
	cmake --preset release -B $(BUILD_DIR) >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS) --target quilmar_unit_tests
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) -L unit

# Everything the tests use, with warnings as errors.
build: test-deps
	cmake --preset release -B $(BUILD_DIR) >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: test-deps check-portable test-release test-sanitize test-hands-over test-package \
	test-windows test-arm64 test-armhf test-dos

# The end-to-end tests alone: the real binary on tmux terminals, redirected, under signals and
# faults.
e2e: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(TEST_JOBS) -L e2e

test-release: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(TEST_JOBS)

test-sanitize: test-deps
	cmake --preset sanitize -B $(SANITIZE_DIR) >/dev/null
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(TEST_JOBS)

# The end-to-end tests again, against a program that hands every failure to the error trap
# without unwinding, as the DOS program does: a cleanup that needs a destructor shows here.
test-hands-over: test-deps
	cmake --preset hands-over -B $(HANDS_OVER_DIR) >/dev/null
	cmake --build $(HANDS_OVER_DIR) -j $(JOBS)
	cd $(HANDS_OVER_DIR) && ctest --output-on-failure -j $(TEST_JOBS) -L e2e

# Everything above the host compiles for Windows too.
check-portable: test-deps
	scripts/check-portable.sh

# The Debian package: built, then its contents checked, and checked by lintian, installed, used
# and removed again, by ctest in its build (label package).
test-package: deb
	cd $(DEB_DIR) && ctest --output-on-failure -L package

# quilmar.exe for 64-bit and for 32-bit Windows (7 and later), cross-compiled with mingw-w64
# from the same sources, each with its tests, in a build directory of its own.
windows: test-deps
	@scripts/windows-build.sh 64 $(WINDOWS_DIR) tests

windows32: test-deps
	@scripts/windows-build.sh 32 $(WINDOWS32_DIR) tests

# The zips of both widths made from these builds; then each width's imports, its unit tests and
# its zip checked by ctest, and its end-to-end tests, under wine, in one wine prefix of this
# run's own.
test-windows: windows windows32 build
	scripts/make-zip.sh $(WINDOWS_DIR)
	scripts/make-zip.sh $(WINDOWS32_DIR)
	scripts/test-windows.sh $(BUILD_DIR) $(WINDOWS_DIR) $(WINDOWS32_DIR)

# quilmar-VERSION-win64.zip and quilmar-VERSION-win32.zip: quilmar.exe, README.txt and the
# licence (CR LF, 79 columns). The programs alone, with the cross compilers and nothing of
# the tests; made by CPack (packaging/zip.cmake).
windows-zip: windows-build-deps
	@scripts/windows-build.sh 64 $(WINDOWS_DIR)
	@scripts/windows-build.sh 32 $(WINDOWS32_DIR)
	scripts/make-zip.sh $(WINDOWS_DIR)
	scripts/make-zip.sh $(WINDOWS32_DIR)

windows-build-deps: build-deps
	@scripts/install-packages.sh g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix

# QUILMAR.EXE for DOS (a 386 with an x87, DOS 3.0 or later), real-mode code from the same
# sources, built with Debian's g++ and binutils (docs/dos.md).
dos: dos-deps
	@scripts/dos-build.sh $(DOS_DIR)

dos-deps: build-deps
	@scripts/install-dos-deps.sh

# quilmar-VERSION-dos.zip: QUILMAR.EXE, README.TXT and the licence (CR LF, 79 columns), in
# the 8.3 folder QUILMAR; made by CPack (packaging/zip.cmake).
dos-zip: dos
	scripts/make-zip.sh $(DOS_DIR)

# The zip checked by ctest in the DOS build (label dos); then QUILMAR.EXE under headless DOSBox
# and under a CPU emulator, each case against the Linux build of $(BUILD_DIR) (tests/dos).
test-dos: dos-zip build
	cd $(DOS_DIR) && ctest --output-on-failure -L dos
	QUILMAR_DOS_BUILD_DIR=$(CURDIR)/$(DOS_DIR) $(BUILD_DIR)/tests/quilmar_dos_tests

# The static program for Raspberry Pi class machines, cross-compiled: 64-bit (arm64) and
# 32-bit (armhf) Raspberry Pi OS, with their build tools only. The tests are built with it and
# run under qemu user emulation by test-arm64 and test-armhf.
arm64 armhf: build-deps cross-deps
	@scripts/cross-build.sh $@

test-arm64 test-armhf: test-%: test-deps cross-test-deps
	@scripts/cross-build.sh $* tests
	cd build-$* && ctest --output-on-failure -j $(TEST_JOBS)
	$(MAKE) --no-print-directory deb ARCH=$* DEB_DIR=build-deb-$*
	cd build-deb-$* && ctest --output-on-failure -L package

cross-deps:
	@scripts/install-cross-deps.sh

cross-test-deps:
	@scripts/install-cross-deps.sh --tests

# The program stripped, as install -s does, and its manual page; uninstall removes them and the
# directories the install made, once empty (scripts/prefix-install.sh).
install: program
	scripts/prefix-install.sh install $(PROGRAM_DIR) $(PREFIX)

uninstall:
	scripts/prefix-install.sh uninstall $(PROGRAM_DIR) $(PREFIX)

# A Debian package of the dynamically linked program, for this machine's architecture or for
# ARCH=arm64 or ARCH=armhf (cross-compiled).
deb: build-deps deb-deps
	@scripts/configure-deb.sh $(DEB_DIR) $(ARCH) > $(DEB_DIR).log 2>&1 || { cat $(DEB_DIR).log; exit 1; }
	@cmake --build $(DEB_DIR) -j $(JOBS) --target quilmar >> $(DEB_DIR).log 2>&1 || \
		{ cat $(DEB_DIR).log; exit 1; }
	@cd $(DEB_DIR) && cpack -G DEB >> ../$(DEB_DIR).log 2>&1 || { cat ../$(DEB_DIR).log; exit 1; }
	@ls $(DEB_DIR)/*.deb

# dpkg-shlibdeps (dpkg-dev) finds the package's dependencies; another architecture needs its
# cross compiler and libraries.
deb-deps:
	@scripts/install-packages.sh dpkg-dev
	@if [ "$(ARCH)" != "$$(dpkg --print-architecture)" ]; then scripts/install-cross-deps.sh; fi

# Wall time and peak memory of whole runs against `true`; see docs/performance.md.
bench: build deb
	scripts/bench.sh $(BUILD_DIR) $(DEB_DIR)

# The order the static x86-64 programs are laid out in, learnt from a conversion of the sample:
# again after a change of what a conversion calls (docs/performance.md).
startup-order: build
	@scripts/install-packages.sh valgrind
	scripts/startup-order.sh $(BUILD_DIR) quilmar > cmake/quilmar.order
	scripts/startup-order.sh $(BUILD_DIR) floor_converter > bench/floor_converter.order
	scripts/startup-order.sh $(BUILD_DIR) floor_converter_host_rules > \
		bench/floor_converter_host_rules.order

# The same figures for quilmar.exe under wine, each width against a trivial mingw program of
# its own width.
bench-windows: windows windows32 build
	scripts/bench-windows.sh $(WINDOWS_DIR) /usr/lib/wine/wine64 $(BUILD_DIR)/spawn_measure
	scripts/bench-windows.sh $(WINDOWS32_DIR) /usr/lib/wine/wine $(BUILD_DIR)/spawn_measure

# Each libFuzzer target for FUZZ_SECONDS under ASan and UBSan; a finding fails.
fuzz: test-deps
	cmake --preset fuzz -B $(FUZZ_DIR) >/dev/null
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target dorinfo_fuzzer text_to_number_fuzzer dos_path_fuzzer
	scripts/fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

format:
	find src tests bench fuzz -name '*.h' -o -name '*.cpp' -o -name '*.cc' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(PROGRAM_DIR) $(SANITIZE_DIR) $(HANDS_OVER_DIR) $(FUZZ_DIR) $(DEB_DIR) $(WINDOWS_DIR) \
		$(WINDOWS32_DIR) build-deb-* build-arm64 build-armhf build*.log scratch \
		quilmar-*-win*.zip quilmar-*-dos.zip $(DOS_DIR)
