# The front door: make run, make test, make install PREFIX=..., make bench.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)

.PHONY: all build run test test-release test-sanitize deps install bench clean format

all: build

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DQUILMAR_WERROR=ON >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Build, then convert the bundled sample node directory in a scratch copy.
run: deps build
	scripts/run-sample.sh $(BUILD_DIR)/quilmar

deps:
	scripts/install-test-deps.sh

test: deps test-release test-sanitize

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

format:
	find src tests -name '*.h' -o -name '*.cpp' -o -name '*.cc' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) scratch
