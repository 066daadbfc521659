# The two commands a newcomer needs: `make run` and `make test`.
BUILD_DIR    ?= build
PREFIX       ?= /usr/local
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR     ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS         ?= $(shell nproc)

.PHONY: all deps build run dictionary freedict-survey test test-sanitize bench fuzz install uninstall package clean

all: build

deps:
	@scripts/install-deps

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Builds everything with the build's output kept out of the way in the log
# $(1), shown only when the build fails.
quiet_build = mkdir -p $(BUILD_DIR) && $(MAKE) --no-print-directory build >$(1) 2>&1 || \
  { cat $(1); echo "make $@: the build failed; its log is $(1)" >&2; exit 1; }

# The sample English-French dictionary, built in $(BUILD_DIR)/sample and
# opened in its working copy in the user's data directory (scripts/run-sample).
RUN_LOG = $(BUILD_DIR)/run-build.log
run:
	@echo "Building the sample dictionary; the build log is kept in $(RUN_LOG)"
	@$(call quiet_build,$(RUN_LOG))
	@scripts/run-sample $(BUILD_DIR)

# A real dictionary from Debian's FreeDict packages, imported into the user's
# data directory: make dictionary PAIR=deu-eng (scripts/make-dictionary). As
# for make run, the build's output goes to a log shown only when it fails;
# the import's summary is shown.
DICTIONARY_LOG = $(BUILD_DIR)/dictionary-build.log
dictionary:
	@echo "Building Lexaro; the build log is kept in $(DICTIONARY_LOG)"
	@$(call quiet_build,$(DICTIONARY_LOG))
	@scripts/make-dictionary $(BUILD_DIR) $(PAIR)

# How well lexaro-import reads every FreeDict dictionary of a Latin, Cyrillic
# or Greek pair, one row each (scripts/freedict-survey); installs the missing
# dict-freedict packages. Not part of make test: it takes minutes.
freedict-survey: build
	scripts/freedict-survey $(BUILD_DIR) --install

# On a terminal only the running count, the failures with their output and
# the summary are shown (--progress keeps one line for the passing tests).
CTEST = ctest --progress --output-on-failure -j $(JOBS)
TEST_LOG = $(BUILD_DIR)/test-build.log
test:
	@echo "Building the programs and tests; the build log is kept in $(TEST_LOG)"
	@$(call quiet_build,$(TEST_LOG))
	@cd $(BUILD_DIR) && $(CTEST)

# AddressSanitizer and UndefinedBehaviorSanitizer over the whole suite.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DLEXARO_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(CTEST)

bench: build
	bench/run.sh $(BUILD_DIR)

# Installs under $(PREFIX), or under $(DESTDIR)$(PREFIX) when staging. The list
# of what was installed is kept with the installation, so that `make
# uninstall` with the same PREFIX and DESTDIR removes exactly that.
MANIFEST = $(DESTDIR)$(PREFIX)/share/lexaro/install-manifest.txt
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)
	cp $(BUILD_DIR)/install_manifest.txt $(MANIFEST)

uninstall:
	@test -f $(MANIFEST) || \
	  { echo "make uninstall: $(MANIFEST) is missing: nothing was installed there by make install" >&2; exit 1; }
	sed 's|^|$(DESTDIR)|' $(MANIFEST) | xargs -d '\n' rm -f --
	rm -f $(MANIFEST)
	rmdir --ignore-fail-on-non-empty $(DESTDIR)$(PREFIX)/share/lexaro/sample \
	  $(DESTDIR)$(PREFIX)/share/lexaro $(DESTDIR)$(PREFIX)/share/doc/lexaro

# A Debian package of the same tree, in $(BUILD_DIR).
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# Each libFuzzer target for FUZZ_SECONDS seconds, from its committed corpus
# (fuzz/README.md); needs clang, skipped without it.
fuzz: deps
	@if command -v clang++ >/dev/null 2>&1; then \
	  cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DLEXARO_FUZZ=ON >/dev/null && \
	  cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers && \
	  fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS); \
	else \
	  echo "make fuzz: skipped, the fuzz targets need clang (apt-get install clang)"; \
	fi

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
