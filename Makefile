# Zelvin: the two set-up commands (`make run`, `make test`) and the helpers around them.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench clean test-sanitize fuzz fuzz-build screenshots

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-zelvin $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@set -e; for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b; done

screenshots: build
	@scripts/screenshots $(BUILD) docs/images

# The whole suite with AddressSanitizer and UndefinedBehaviorSanitizer (with gcc, float-to-int
# conversions out of range are checked only when asked for), Qt tests offscreen.
SANITIZE_BUILD ?= build-sanitize
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=None -DZELVIN_SANITIZE=ON \
	 -DZELVIN_WITH_BENCH=OFF "-DCMAKE_CXX_FLAGS=-O1 -g1 -fsanitize=float-cast-overflow" $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/fuzz/lsan-system-libraries.supp:print_suppressions=0 \
	 ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# The libFuzzer harnesses (clang), each run for SECONDS seconds at the same time.
FUZZ_BUILD ?= build-fuzz
SECONDS ?= 60
fuzz-build: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	 -DZELVIN_WITH_QT=OFF -DZELVIN_FUZZ=ON > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	@tests/fuzz/run-fuzzers $(FUZZ_BUILD) $(SECONDS)

clean:
	rm -rf $(BUILD)
