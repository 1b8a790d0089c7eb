# Quick start: `make run` starts the logger in build/demo, `make test` builds
# and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
PACKAGES = cmake ninja-build g++ libncurses-dev googletest libgtest-dev libbenchmark-dev tmux pkg-config socat libhamlib-utils hamradio-files

.PHONY: run test build deps demo checker clean

run: build demo
	cd $(BUILD)/demo && ../qmt

checker: build demo
	cd $(BUILD)/demo && ../qmcheck

test: build demo
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

build: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS); fi
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	tools/make-demo $(BUILD)/demo $(BUILD)/qmt-master-dta $(BUILD)/qmt-country-files

deps:
	@tools/install-deps $(PACKAGES)

clean:
	rm -rf $(BUILD)
