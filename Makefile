# The front door: make run, make test, make install PREFIX=..., make bench.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 10
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)

.PHONY: all build run test test-release test-sanitize check-portable deps install bench fuzz clean format

all: build

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DQUILMAR_WERROR=ON >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Build, then convert the bundled sample node directory in a scratch copy.
run: deps build
	scripts/run-sample.sh $(BUILD_DIR)/quilmar

deps:
	scripts/install-test-deps.sh

test: deps check-portable test-release test-sanitize

# Everything above the host compiles for Windows too.
check-portable:
	scripts/check-portable.sh

test-release: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DQUILMAR_WERROR=ON -DQUILMAR_SANITIZE=ON >/dev/null
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# Wall time and peak memory of whole runs against `true`; see docs/performance.md.
bench: build
	scripts/bench.sh $(BUILD_DIR)

# Each libFuzzer target for FUZZ_SECONDS under ASan and UBSan; a finding fails.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=Debug -DQUILMAR_FUZZ=ON -DQUILMAR_TESTS=OFF >/dev/null
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target dorinfo_fuzzer text_to_number_fuzzer dos_path_fuzzer
	scripts/fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

format:
	find src tests -name '*.h' -o -name '*.cpp' -o -name '*.cc' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) scratch
