# The two commands of the README: `make run` and `make test`.
PRESET ?= default
BUILD  := build/$(PRESET)
BIN    := $(BUILD)/bin

.PHONY: all deps configure build run run-editor run-remover test bench clean install package package-check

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

test: build
	ctest --preset $(PRESET) -j2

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
