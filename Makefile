# Front door: `make run` and `make test` work on a fresh Debian machine.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: deps configure build run test bench soak fuzz asan-test rerecord clean install uninstall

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

# The game, its content, a desktop entry and an icon under PREFIX (default /usr/local; DESTDIR works too).
install: build
	cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"
	-@command -v update-desktop-database >/dev/null && update-desktop-database -q "$(DESTDIR)$(PREFIX)/share/applications" 2>/dev/null || true

uninstall:
	@PREFIX="$(PREFIX)" DESTDIR="$(DESTDIR)" bash scripts/uninstall.sh

asan-test:
	@$(MAKE) --no-print-directory test PRESET=asan

clean:
	rm -rf build
