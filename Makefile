# The two commands of the README: `make run` and `make test`.
PRESET ?= default
BUILD  := build/$(PRESET)
BIN    := $(BUILD)/bin

.PHONY: all deps configure build run run-editor run-remover run-web web test test-hardened bench clean install package package-check

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	$(BIN)/plimo

run-editor: build
	$(BIN)/plimoMaker/plimoMaker

run-remover: build
	$(BIN)/plimoMaker/plimoKiller

# The browser player and stage editor: build/web/plimo.html and
# build/web/plimoMaker.html, each one self-contained file.
WEB := build/web
web: deps
	@cmake -S web -B $(WEB)/wasm -G Ninja --toolchain $(CURDIR)/web/cmake/wasm32-wasi.cmake \
	  -DPLIMO_WEB_PAGE=$(CURDIR)/$(WEB)/plimo.html >/dev/null
	cmake --build $(WEB)/wasm

# Serves the browser player on 127.0.0.1 (PORT, default 8000).
PORT ?= 8000
run-web: web
	@echo "The browser player: http://127.0.0.1:$(PORT)/plimo.html"
	@echo "The browser stage editor: http://127.0.0.1:$(PORT)/plimoMaker.html"
	cd $(WEB) && python3 -m http.server $(PORT) --bind 127.0.0.1

test: build
	ctest --preset $(PRESET) -j2

# The hardened run: the whole suite built with clang, ASan and UBSan (see the
# "hardened" preset), then each fuzz target for FUZZ_SECONDS.
FUZZ_SECONDS ?= 30
test-hardened: deps
	@cmake --preset hardened >/dev/null
	cmake --build --preset hardened -j2
	ctest --preset hardened -j2
	scripts/run-fuzzers build/hardened $(FUZZ_SECONDS)

bench: build
	scripts/run-benchmarks $(BUILD)

install: build
	cmake --install $(BUILD) --prefix $(or $(PREFIX),/usr/local)

# The Debian package, written to build/<preset>/plimo_<version>_<arch>.deb.
package: build
	cd $(BUILD) && cpack -G DEB

# The package checked by lintian, desktop-file-validate and appstreamcli.
package-check: package
	scripts/check-package $(BUILD)

clean:
	rm -rf build
