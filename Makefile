# The two commands of the README: `make run` and `make test`. Both install what is missing first:
# `make run` only what building and running the program needs, `make test` what the tests need too.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# What running the program needs: the executable and its sound files.
RUN_TARGETS = skylark sounds

.PHONY: all setup setup-test configure configure-test build build-run run test bench screenshots package clean

all: build

setup:
	@bash scripts/setup.sh run

setup-test:
	@bash scripts/setup.sh test

# A build folder made by `make run` has no tests; `make test` switches them on (and keeps what was built).
configure: setup
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DSKYLARK_TESTS=OFF $(CMAKE_FLAGS); \
	fi

configure-test: setup-test
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DSKYLARK_TESTS=ON $(CMAKE_FLAGS); \
	elif ! grep -q '^SKYLARK_TESTS:BOOL=ON' $(BUILD_DIR)/CMakeCache.txt; then \
	  cmake -S . -B $(BUILD_DIR) -DSKYLARK_TESTS=ON; \
	fi

build-run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target $(RUN_TARGETS)

build: configure-test
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build-run
	@bash scripts/run.sh $(BUILD_DIR)/bin/skylark

test: build
	@bash scripts/test.sh $(BUILD_DIR)

bench: build
	@bash bench/run.sh $(BUILD_DIR)

screenshots: build
	@bash scripts/screenshots.sh $(BUILD_DIR) docs/screenshots

# A Debian package of the installed program, in the build folder.
package: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target $(RUN_TARGETS) desktop_files
	@cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR)
