# Front door: `make run` and `make test` work on a fresh Debian machine.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench soak fuzz asan-test rerecord clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/inkstrike $(ARGS)

test: build
	@bash scripts/run-tests.sh $(BUILD_DIR)

bench: deps
	@cmake --preset default >/dev/null
	@cmake --build build/default -j $(JOBS) --target inkstrike_bench inkstrike
	@bash bench/run.sh build/default

# SOAK_N fights (default 500) under AddressSanitizer + UBSan; see scripts/soak.sh.
soak: deps
	@cmake --preset asan >/dev/null
	@cmake --build build/asan -j $(JOBS) --target inkstrike
	@bash scripts/soak.sh

# Each libFuzzer target for FUZZ_SECONDS (default 60); see scripts/fuzz.sh.
fuzz: deps
	@bash scripts/fuzz.sh

# Records tests/replays/ again (a change that alters fights on purpose), then
# checks the fights still cover every hero, opponent, arena, level and move.
rerecord: build
	@python3 tests/replays/rerecord.py --binary $(BUILD_DIR)/inkstrike --jobs $(JOBS)

asan-test:
	@$(MAKE) --no-print-directory test PRESET=asan

clean:
	rm -rf build
