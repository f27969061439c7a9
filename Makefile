# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README: `make run` and `make test`. Both install what is missing first:
# `make run` only what building and running the program needs, `make test` what the tests need too.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# What running the program needs: the executable and its sound files.
RUN_TARGETS = skylark sounds

.PHONY: all setup setup-test configure configure-test build build-run run test sanitize bench screenshots package clean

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

# The suite under AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of its own.
sanitize: setup-test
	@JOBS=$(JOBS) bash scripts/sanitize.sh build-asan

bench: build
	@bash bench/run.sh $(BUILD_DIR)

screenshots: build
	@bash scripts/screenshots.sh $(BUILD_DIR) docs/screenshots

# A Debian package of the installed program, in the build folder. Its files carry the time of the
# last commit (SOURCE_DATE_EPOCH), so two packages of one commit are the same bytes.
package: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target $(RUN_TARGETS) desktop_files package_docs
	@cd $(BUILD_DIR) && SOURCE_DATE_EPOCH="$${SOURCE_DATE_EPOCH:-$$(git log -1 --format=%ct 2>/dev/null || echo 0)}" \
	  cpack -G DEB

# Removes what was built, but keeps what a learner made with `make run`: the settings file beside
# the program (their progress) and a sound folder there.
clean:
	@if [ -d $(BUILD_DIR) ]; then \
	  find $(BUILD_DIR) -mindepth 1 -maxdepth 1 ! -name bin -exec rm -rf {} +; \
	  if [ -d $(BUILD_DIR)/bin ]; then \
	    find $(BUILD_DIR)/bin -mindepth 1 -maxdepth 1 ! -name '*.ini' ! -name sounds -exec rm -rf {} +; \
	  fi; \
	  kept=$$(find $(BUILD_DIR) -mindepth 2 -maxdepth 2 | sort | tr '\n' ' '); \
	  if [ -n "$$kept" ]; then \
	    echo "Removed the build, kept what you made with make run: $$kept"; \
	    echo "(delete $(BUILD_DIR)/bin/skylark.ini to start again as a new learner)"; \
	  else \
	    rm -rf $(BUILD_DIR); \
	  fi; \
	fi
