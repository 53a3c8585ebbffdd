# Entry points over CMake: `make run` builds the tool and runs it on the
# bundled example tree; `make test` builds everything and runs every test,
# fetching the site checks' npm packages into the build directory;
# `make bench` runs the benchmark against the machine's read and write limits.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test build bench clean

build:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target tomewright
	./$(BUILD_DIR)/tomewright

# Every test (the site checks' set-up test installs their npm packages into
# the build directory), then each skipped test with its reason, which ctest
# itself shows only with -V.
test: build
	cd $(BUILD_DIR) && rm -f test-results.xml && status=0 && { ctest --output-on-failure -j $(JOBS) --output-junit test-results.xml || status=$$?; } \
	  && cmake -DRESULTS=test-results.xml -P $(CURDIR)/cmake/skipped_tests.cmake && exit $$status

bench:
	python3 bench/run --build-dir build-bench

clean:
	rm -rf $(BUILD_DIR)
