# soukan: `make run` starts the application, `make test` runs every test headless.

# The one list of Debian packages the project needs to build, test and run.
PACKAGES := g++ cmake make pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev \
            fonts-ipafont-gothic fontconfig libbenchmark-dev poppler-utils \
            libboost-math-dev libcups2-dev cups printer-driver-cups-pdf \
            qt6-translations-l10n qt6-svg-dev googletest libfast-float-dev libfmt-dev \
            librsvg2-bin
# Only where there is no display: a virtual screen shared over VNC.
HEADLESS_PACKAGES := xvfb xauth x11vnc x11-utils
# Building and checking the Debian package (`make deb`, and its check in `make test`).
PACKAGE_TOOLS := dpkg-dev lintian desktop-file-utils appstream man-db
# The test that types through a real Japanese input method in a private X display.
INPUT_METHOD_PACKAGES := fcitx5 fcitx5-mozc xdotool xvfb dbus-daemon dbus-bin
# The test that reads the windows through AT-SPI, as a screen reader does, in a private session.
ACCESSIBILITY_PACKAGES := python3-pyatspi at-spi2-core dbus-daemon dbus-bin xvfb
# The core built as WebAssembly and its tests run under Node (`make core-wasm`).
WASM_PACKAGES := emscripten nodejs googletest libboost-math-dev libfast-float-dev libfmt-dev

BUILD      ?= build
SANITIZE_BUILD ?= build-sanitize
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
WERROR     := $(if $(CI),ON,OFF)
TEST_ENV   := QT_QPA_PLATFORM=offscreen QT_FONT_DPI=96

.PHONY: all deps deps-package deps-headless build run test sanitize bench install deb clean format format-check

all: build

deps:
	@sh tools/scripts/ensure-packages.sh $(PACKAGES)

deps-package:
	@sh tools/scripts/ensure-packages.sh $(PACKAGE_TOOLS)

deps-headless:
	@sh tools/scripts/ensure-packages.sh $(HEADLESS_PACKAGES)

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DSOUKAN_WERROR=$(WERROR)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target soukan
	@sh tools/scripts/run.sh $(BUILD)/app/soukan $(HEADLESS_PACKAGES)

# The package check, the virtual display's check, the input method and AT-SPI tests skip themselves, saying why, where their
# tools cannot be installed.
test: build
	-@sh tools/scripts/ensure-packages.sh $(PACKAGE_TOOLS) $(HEADLESS_PACKAGES) $(INPUT_METHOD_PACKAGES) $(ACCESSIBILITY_PACKAGES)
	rm -f $(BUILD)/Testing/skipped.txt
	cd $(BUILD) && env $(TEST_ENV) ctest --output-on-failure -j $(JOBS)
	@[ ! -s $(BUILD)/Testing/skipped.txt ] || { echo "Skipped:"; cat $(BUILD)/Testing/skipped.txt; }
	@$(MAKE) --no-print-directory core-wasm
	@$(MAKE) --no-print-directory web-test
	@$(MAKE) --no-print-directory fuzz-smoke
	@$(MAKE) --no-print-directory monkey-smoke

# data/, stats/ and views/ built by Debian's em++ into $(WASM_BUILD) and their tests run under Node. em++
# uses Debian's prebuilt system libraries; should it need to build one, it does so into a
# cache in the build folder (writable without root) while building, never while CTest runs.
WASM_BUILD ?= build-wasm

.PHONY: core-wasm

core-wasm:
	@sh tools/scripts/ensure-packages.sh $(WASM_PACKAGES)
	@sh tools/scripts/core-wasm.sh $(WASM_BUILD) $(BUILD_TYPE) $(WERROR) $(JOBS)

SANITIZE_CONFIGURE := cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSOUKAN_SANITIZE=ON -DSOUKAN_WERROR=$(WERROR)

sanitize: deps
	$(SANITIZE_CONFIGURE)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && env $(TEST_ENV) ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

bench: build bench-web
	@for b in $(BUILD)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; env $(TEST_ENV) "$$b" --benchmark_min_time=0.2; done

# Installs the executable, its menu entry and its icon; PREFIX=/usr/local needs root.
PREFIX ?= $(HOME)/.local
install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"
	-command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database -q "$(PREFIX)/share/applications"

# soukan_<version>_<arch>.deb in this folder: `sudo apt install ./soukan_*.deb`.
deb: build deps-package
	rm -f $(BUILD)/package/soukan_*.deb
	cd $(BUILD) && cpack --config CPackConfig.cmake -B package
	cp $(BUILD)/package/soukan_*.deb .
	@ls soukan_*.deb

# libFuzzer targets of the data layer, built by clang in a project of their own; a few seconds
# each in `make test`, FUZZ_SECONDS each in `make fuzz` (FUZZ_WORKERS processes per target).
FUZZ_PACKAGES := clang libclang-rt-14-dev
FUZZ_BUILD    ?= build-fuzz
FUZZ_SECONDS  ?= 60
FUZZ_WORKERS  ?= 1

.PHONY: fuzz-build fuzz fuzz-smoke

fuzz-build:
	@sh tools/scripts/ensure-packages.sh $(FUZZ_PACKAGES)
	@[ -f $(FUZZ_BUILD)/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S tests/fuzz -B $(FUZZ_BUILD)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	@sh tests/fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_WORKERS)

fuzz-smoke: fuzz-build
	@sh tests/fuzz/run-fuzzers.sh $(FUZZ_BUILD) 3 1

# The committed .clang-format over every tracked C++ source; format-check fails on any drift.
# third_party/ stays as its authors wrote it.
FORMAT_PACKAGES := clang-format git
CXX_SOURCES = $(shell git ls-files '*.cpp' '*.h' ':!:third_party/*')

format:
	@sh tools/scripts/ensure-packages.sh $(FORMAT_PACKAGES)
	clang-format -i $(CXX_SOURCES)

format-check:
	@sh tools/scripts/ensure-packages.sh $(FORMAT_PACKAGES)
	clang-format --dry-run --Werror $(CXX_SOURCES)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(MONKEY_BUILD) $(WEB_OUT) $(WEB_MODULE_BUILD) build/web-* $(WASM_BUILD)

# GUI monkey: random input through XTest to the sanitizer build on a private Xvfb, with a file
# check every 60 actions; SECONDS long (60 in `make test`), SEED for its random input,
# REPLAY=<run folder>/events.log runs a failed run's actions again; KEEP_GOING=1 goes on after a
# finding and keeps a short replay of each (<run folder>/finding-N.log).
MONKEY_PACKAGES := xvfb xauth libx11-dev libxtst-dev
MONKEY_BUILD    ?= build-monkey
SECONDS         ?= 600
SEED            ?= $(shell date +%s)
SMOKE_SEED      := 20261220
KEEP_GOING      ?= 0

.PHONY: monkey-build monkey monkey-smoke

monkey-build: deps
	@sh tools/scripts/ensure-packages.sh $(MONKEY_PACKAGES)
	@[ -f $(SANITIZE_BUILD)/CMakeCache.txt ] || $(SANITIZE_CONFIGURE)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target soukan
	@[ -f $(MONKEY_BUILD)/CMakeCache.txt ] || cmake -S tests/monkey -B $(MONKEY_BUILD) -DSOUKAN_WERROR=$(WERROR)
	cmake --build $(MONKEY_BUILD) -j $(JOBS)

monkey: monkey-build
	@MONKEY_KEEP_GOING=$(KEEP_GOING) sh tests/monkey/run-monkey.sh $(SANITIZE_BUILD)/app/soukan $(MONKEY_BUILD)/soukan_monkey $(SECONDS) $(SEED) $(REPLAY)

# Status 77: the machine cannot confine the application (no namespaces); the smoke says so.
monkey-smoke: monkey-build
	@sh tests/monkey/run-monkey.sh $(SANITIZE_BUILD)/app/soukan $(MONKEY_BUILD)/soukan_monkey 60 $(SMOKE_SEED) || [ $$? -eq 77 ]

# The browser edition: the core as WebAssembly by Debian's Emscripten, the page bundled by
# esbuild from web/package-lock.json, the font cut by fonttools; a static site in build/web.
# npm comes with Debian's nodejs or with another nodejs package; it is installed only if missing.
WEB_PACKAGES      := emscripten nodejs fonttools python3-brotli python3-pil fonts-ipafont-gothic
# The browser tests: Chromium through playwright-core, WebKit's MiniBrowser through its WebDriver
# on a private Xvfb.
WEB_TEST_PACKAGES := chromium webkit2gtk-driver xvfb xauth
WEB_OUT           ?= build/web
WEB_MODULE_BUILD  ?= build/web-module
WEB_PORT          ?= 8765
# Emscripten's environment, decided when a recipe runs (tools/scripts/em-env.sh).
EM_ENV := sh tools/scripts/em-env.sh build/emscripten-cache

.PHONY: web web-deps web-run web-test bench-web web-shots

web-deps:
	@sh tools/scripts/ensure-packages.sh $(WEB_PACKAGES)
	@command -v npm >/dev/null 2>&1 || sh tools/scripts/ensure-packages.sh npm

web/node_modules/.package-lock.json: web/package-lock.json web/package.json
	cd web && npm ci --no-audit --no-fund
	@touch $@

web: web-deps web/node_modules/.package-lock.json
	@[ -f $(WEB_MODULE_BUILD)/CMakeCache.txt ] || $(EM_ENV) emcmake cmake -S web -B $(WEB_MODULE_BUILD) -DCMAKE_BUILD_TYPE=Release -DSOUKAN_WERROR=$(WERROR)
	$(EM_ENV) cmake --build $(WEB_MODULE_BUILD) -j $(JOBS)
	cd web && npx tsc --noEmit -p .
	/usr/bin/python3 web/tools/subset_font.py /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf build/web-font /usr/share/doc/fonts-ipafont-gothic/copyright views ui data stats web
	@mkdir -p build/web-icons
	/usr/bin/python3 web/tools/icons.py res/desktop/soukan.png build/web-icons
	cd web && node tools/build.mjs $(abspath $(WEB_OUT)) $(abspath $(WEB_MODULE_BUILD)) $(abspath build/web-font) $(abspath build/web-icons) $(abspath $(wildcard res/*.bmp))

# Serves build/web on 127.0.0.1 only; the port stays the same from run to run, since the browser
# keeps the work file per address.
web-run: web
	node web/tools/server.mjs $(WEB_OUT) $(WEB_PORT)

# A browser that cannot be installed or started makes its tests skip, saying why.
web-test: web
	-@sh tools/scripts/ensure-packages.sh $(WEB_TEST_PACKAGES)
	cd web && SOUKAN_WEB_SITE=$(abspath $(WEB_OUT)) SOUKAN_WEB_SHOTS=$(abspath build/web-shots) SOUKAN_DESKTOP_REFERENCE=$(abspath $(BUILD))/web-reference node --test --test-concurrency=1 --test-timeout=120000 tests/

# The browser edition's ratios to bare pages in headless Chromium (docs/benchmarks-web.md).
bench-web: web
	-@sh tools/scripts/ensure-packages.sh chromium
	-node bench/web/bench-web.mjs $(abspath $(WEB_OUT)) 9

# The README's screenshots of the browser edition, from the last `make web-test`.
web-shots:
	@for e in chromium webkit; do for f in form1 form2 form3 form4; do \
	  src=build/web-shots/$$e-$$f.png; [ $$f = form1 ] && src=build/web-shots/$$e-form1-typed.png; \
	  cp $$src docs/web-$$e-$$f.png || exit 1; done; done
