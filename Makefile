# Quick start: `make run` starts the logger in contests/, `make checker` the
# checker there, `make test` builds and runs every test.
BUILD ?= build
# The operator's contest files live here, outside the build tree: no target
# ever removes this folder (it is ignored by git).
CONTESTS ?= contests
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
PACKAGES = cmake ninja-build g++ libncurses-dev googletest libgtest-dev libbenchmark-dev tmux pkg-config libasound2-dev libsndfile1-dev socat libhamlib-utils hamradio-files

.PHONY: run test build programs configure deps contests checker clean

# ARGS goes to the logger's command line: `make run ARGS=ZQA24` opens that contest.
run: contests
	cd $(CONTESTS) && $(abspath $(BUILD))/qmt $(ARGS)

checker: contests
	cd $(CONTESTS) && $(abspath $(BUILD))/qmcheck

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The two programs alone (and the small tools that make MASTER.DTA and the
# country files), for a quick first start; `build` adds the tests and benchmarks.
programs: configure
	cmake --build $(BUILD) -j $(JOBS) --target qmt qmcheck qmt-master-dta qmt-country-files

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS); fi

contests: programs
	tools/make-contests $(CONTESTS) $(BUILD)/qmt-master-dta $(BUILD)/qmt-country-files

deps:
	@tools/install-deps $(PACKAGES)

clean:
	rm -rf $(BUILD)
