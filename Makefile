# Plasmoria: the two commands are `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= Release
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
# -noreset: the server would otherwise restart whenever its last client leaves, and a
# game started in that instant (the end-to-end tests start many in a row) finds no display.
XVFB := xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"

.PHONY: all deps deps-build configure build run test bench sanitize fuzz fuzz-replay assets screenshots package package-check web web-serve test-web clean

all: build

deps:
	@./tools/install-deps.sh all

deps-build:
	@./tools/install-deps.sh build

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

configure: $(BUILD_DIR)/build.ninja

build: deps-build configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The game reads images/ and audio/ relative to the working directory: run it from here.
run: deps-build configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target plasmoria
	./$(BUILD_DIR)/plasmoria

# The GL and end-to-end tests always run on a private virtual X server, never on the
# desktop's own display: no windows flash and no window manager moves them. The browser
# build (its packages first, then zlib and libpng, then the game) runs meanwhile at a
# lower priority: it downloads while the desktop's build compiles, and compiles on the
# core that CTest's end-to-end tests (one at a time) leave mostly idle. Its output goes
# to $(WEB_LOG), shown when it fails. The browser's tests follow (test-web).
WEB_LOG = $(BUILD_DIR)/make-web.log
test: deps configure
	@echo "make web: in the background while the desktop's build and CTest run, into $(WEB_LOG)"
	@nice -n 10 $(MAKE) --no-print-directory web > $(WEB_LOG) 2>&1 & web=$$!; \
	  cmake --build $(BUILD_DIR) -j $(JOBS) && \
	  env -u DISPLAY -u WAYLAND_DISPLAY $(XVFB) ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS); \
	  tests=$$?; wait $$web; built=$$?; \
	  if [ $$built -ne 0 ]; then cat $(WEB_LOG); echo "make web failed" >&2; fi; \
	  [ $$tests -eq 0 ] && [ $$built -eq 0 ]
	$(MAKE) --no-print-directory test-web

# The benchmarks are built only here: the build folder is configured with
# PLASMORIA_BENCH=ON (which it then keeps), and the rest of it is reused. The GL benchmarks
# and the start-up and idle scripts need an X display; without one they run under a
# virtual framebuffer.
bench: deps-build configure
	cmake -S . -B $(BUILD_DIR) -DPLASMORIA_BENCH=ON > /dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)
	@if [ -n "$$DISPLAY" ]; then ./bench/run_benchmarks.sh $(BUILD_DIR); \
	else $(XVFB) ./bench/run_benchmarks.sh $(BUILD_DIR); fi

# Debug build with AddressSanitizer, UndefinedBehaviorSanitizer and warnings as errors.
sanitize:
	$(MAKE) test BUILD_DIR=build-asan BUILD_TYPE=Debug \
	  CMAKE_FLAGS="-DPLASMORIA_SANITIZE=ON -DPLASMORIA_WERROR=ON -DPLASMORIA_BENCH=OFF"

# The Debian package, build-package/package/plasmoria_VERSION_ARCH.deb, from a Release
# build of its own with the distribution's hardening flags; reproducible.
package:
	@./tools/install-deps.sh package
	./tools/make-deb.sh build-package

# Builds the package twice from clean folders and checks it: the same bytes, lintian
# --pedantic without error or warning, the paths, hardening and documents.
package-check:
	@./tools/install-deps.sh package
	./tools/check-deb.sh

# Fuzzes the picture loader for FUZZ_SECONDS, starting from the regression corpus, the
# game's pictures and PngSuite when it is there. New inputs go to build-fuzz/corpus; an
# input that crashes, hangs or blows up memory lands in build-fuzz/findings/: add it to
# tests/data/png_corpus so the regular tests replay it.
FUZZ_SECONDS ?= 60
FUZZ_SEEDS := tests/data/png_corpus images tests/data/pngsuite/png
# libpng and zlib come from Debian's source packages, built with the fuzzer's
# instrumentation into build-deps/fuzz (once; tools/png-deps.sh fuzz), so that the fuzzer is
# guided by their branches too. FUZZ_DEPS= (empty) links the system's libraries instead.
FUZZ_DEPS ?= build-deps/fuzz
fuzz:
	@./tools/install-deps.sh fuzz
	$(if $(FUZZ_DEPS),./tools/png-deps.sh fuzz $(FUZZ_DEPS))
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPLASMORIA_FUZZ=ON -DPLASMORIA_TESTS=OFF -DPLASMORIA_BENCH=OFF \
	  -DPLASMORIA_FUZZ_DEPS=$(if $(FUZZ_DEPS),$(abspath $(FUZZ_DEPS)))
	cmake --build build-fuzz -j $(JOBS) --target png_loader_fuzz
	mkdir -p build-fuzz/corpus build-fuzz/findings
	./build-fuzz/png_loader_fuzz build-fuzz/corpus $(FUZZ_SEEDS) -max_total_time=$(FUZZ_SECONDS) \
	  -timeout=5 -rss_limit_mb=512 -max_len=65536 -close_fd_mask=2 -print_final_stats=1 \
	  -artifact_prefix=build-fuzz/findings/

# The replay reader and check under libFuzzer, AddressSanitizer and UBSan, for
# FUZZ_SECONDS, from the recorded runs (tests/game/replay_reader_fuzz.cpp).
fuzz-replay:
	@./tools/install-deps.sh fuzz
	mkdir -p build-fuzz/replay-corpus build-fuzz/findings
	clang++ -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer -ffp-contract=off -I. \
	  -DPLASMORIA_GAME_VERSION='"fuzz"' -DPLASMORIA_PAGE_URL='"fuzz"' tests/game/replay_reader_fuzz.cpp \
	  $(filter-out game/game.cpp,$(wildcard game/*.cpp)) $(wildcard sim/*.cpp) render/affine2.cpp render/camera.cpp \
	  render/letterbox.cpp render/notebook_layout.cpp -lz -o build-fuzz/replay_fuzz
	./build-fuzz/replay_fuzz build-fuzz/replay-corpus tests/data/replays -max_total_time=$(FUZZ_SECONDS) \
	  -timeout=5 -rss_limit_mb=1024 -max_len=65536 -print_final_stats=1 -artifact_prefix=build-fuzz/findings/

# The web build with Debian's emscripten into $(WEB_BUILD_DIR)/, zlib and libpng from
# Debian's sources into $(WEB_DEPS_DIR)/ (both kept between runs). Debian's emscripten
# finds its JavaScript modules only through NODE_PATH, and its node runs a module only
# without the experimental fetch.
WEB_BUILD_DIR ?= build-web
WEB_DEPS_DIR ?= build-web-deps
WEB_ENV := NODE_PATH=/usr/share/nodejs
WEB_NODE := $(WEB_ENV) node --no-experimental-fetch
web:
	@./tools/install-deps.sh web
	@$(WEB_ENV) ./tools/png-deps.sh web $(WEB_DEPS_DIR)
	@if [ ! -f $(WEB_BUILD_DIR)/build.ninja ]; then \
	  $(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DPLASMORIA_WEB_DEPS=$(abspath $(WEB_DEPS_DIR)) > $(WEB_DEPS_DIR)/configure.log 2>&1 \
	    || { cat $(WEB_DEPS_DIR)/configure.log >&2; exit 1; }; fi
	$(WEB_ENV) cmake --build $(WEB_BUILD_DIR) -j $(JOBS)

# Serves the page on http://127.0.0.1:$(WEB_PORT)/ until Ctrl+C: files/ with a year's
# cache, the page and sw.js checked each time (ETag), compressed where that helps.
WEB_PORT ?= 8080
web-serve: web
	node tools/web_server.mjs $(WEB_BUILD_DIR) $(WEB_PORT)

# The wasm simulation must give the desktop's determinism hash (under node), and the page
# must work in Debian's headless Chromium, driven by puppeteer-core and checked by axe-core
# at the versions package-lock.json pins (npm ci, again only when the lock file changes).
node_modules/.package-lock.json: package-lock.json
	npm ci --no-audit --no-fund --loglevel=error

test-web: web node_modules/.package-lock.json
	$(WEB_NODE) $(WEB_BUILD_DIR)/platform/web/determinism_hash.js
	$(WEB_NODE) $(WEB_BUILD_DIR)/platform/web/recorded_replays.js tests/data/replays
	BUILD_WEB_DIR=$(WEB_BUILD_DIR) ARTIFACT_DIR=$(WEB_BUILD_DIR)/test-artifacts \
	  node --test tests/platform/web/

# Regenerates the committed pictures and music with the generators in tools/.
assets:
	$(MAKE) -C tools

# Retakes the screenshot shown in README (docs/screenshot-play.png) from the built game.
screenshots: deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target plasmoria
	env -u DISPLAY -u WAYLAND_DISPLAY $(XVFB) ./tools/screenshots.sh $(BUILD_DIR)/plasmoria

clean:
	rm -rf $(BUILD_DIR) build-asan build-fuzz build-package build-package-again $(WEB_BUILD_DIR)
