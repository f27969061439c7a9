# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README: `make run` and `make test`. Both install what is missing first:
# `make run` only what building and running the program needs, `make test` what the tests need too.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# What running the program needs: the executable and its sound files.
RUN_TARGETS = skylark sounds
# Every build carries the time of the last commit, not the time it was built (the resource compiler
# and the package read it), so that two builds of one commit give the same bytes.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null || echo 0)
export SOURCE_DATE_EPOCH
# The package's maintainer when nobody named one (DEBEMAIL, or -DSKYLARK_MAINTAINER).
PLACEHOLDER_MAINTAINER = skylark@example.org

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
	  cmake -S . -B $(BUILD_DIR) -DSKYLARK_TESTS=ON $(CMAKE_FLAGS); \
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

# A Debian package of the installed program, in the build folder. Two packages of one commit are
# the same bytes, whatever folder they were built in.
package: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target $(RUN_TARGETS) desktop_files package_docs
	@cd $(BUILD_DIR) && cpack -G DEB
	@if grep -q '^SKYLARK_MAINTAINER:.*$(PLACEHOLDER_MAINTAINER)' $(BUILD_DIR)/CMakeCache.txt; then \
	  echo "warning: the package's maintainer is the placeholder <$(PLACEHOLDER_MAINTAINER)>: set DEBFULLNAME and" \
	    "DEBEMAIL, or CMAKE_FLAGS=-DSKYLARK_MAINTAINER=\"Name <address>\", before publishing it" >&2; \
	fi

# Removes what the build made and keeps every other file: in the program folder the build makes the
# executable, its sound player, its sound files and its manual; everything else there (the settings
# file and its lock, the sounds of the Sound dialog in skylark-sounds/, a learner's own copies) was
# made by a learner with `make run` and stays.
BUILT_IN_BIN = skylark libskylark_sdl_sound.so dit.wav dah.wav pause.wav om.wav mm.wav im.wav bc.wav manual.html
clean:
	@if [ -d $(BUILD_DIR) ]; then \
	  find $(BUILD_DIR) -mindepth 1 -maxdepth 1 ! -name bin -exec rm -rf {} +; \
	  for f in $(BUILT_IN_BIN); do rm -f $(BUILD_DIR)/bin/$$f; done; \
	  if [ -d $(BUILD_DIR)/bin ] && [ -n "$$(ls -A $(BUILD_DIR)/bin)" ]; then \
	    echo "Removed the build. Kept what you made with make run, in $(BUILD_DIR)/bin/:" \
	      "$$(ls -A $(BUILD_DIR)/bin | tr '\n' ' ')"; \
	    echo "(delete $(BUILD_DIR)/bin/skylark.ini and $(BUILD_DIR)/bin/skylark-sounds/ to start again as a new learner)"; \
	  else \
	    rm -rf $(BUILD_DIR); \
	  fi; \
	fi
