# The two commands of the README. Each sets the machine up first.
.PHONY: play test setup build release bench fuzz clean

# Sanitizer builds of the larger files take over a gigabyte each: cap parallel compiles so a
# small machine does not run out of memory.
JOBS ?= $(shell n=$$(nproc); [ $$n -gt 12 ] && n=12; echo $$n)

setup:
	@tools/setup

build: setup
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target vardune -j $(JOBS)

play: release
	./build/release/vardune --content content

test: build
	@ctest --preset debug
	@./build/debug/vardune --check-content content
	@./build/debug/vardune --headless --frames 60 --data-dir build/debug/smoke-data

# The engine's benchmarks, then the game in a window (under Xvfb when there is no display).
bench:
	@tools/setup --bench
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@for b in build/release/bench/bench_*; do $$b; done
	@python3 bench/window_bench.py

# The configuration parser and the save loader under libFuzzer for a minute each; new inputs
# stay in build/fuzz.
fuzz: setup
	@mkdir -p build/fuzz/corpus-config
	clang++-14 -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined -I. \
		tests/fuzz/config_fuzz.cpp engine/config/*.cpp engine/core/log.cpp engine/core/files.cpp \
		engine/assets/asset_reference.cpp -o build/fuzz/config_fuzz
	build/fuzz/config_fuzz -max_total_time=60 -timeout=10 -rss_limit_mb=2048 \
		build/fuzz/corpus-config tests/fuzz/corpus/config
	@mkdir -p build/fuzz/corpus-save
	clang++-14 -std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined -I. \
		tests/fuzz/save_fuzz.cpp engine/config/*.cpp engine/core/*.cpp engine/di/*.cpp engine/data/*.cpp \
		engine/assets/asset_reference.cpp engine/graph/*.cpp world/content/*.cpp world/state/*.cpp world/save/*.cpp \
		battles/engine/battle_stat.cpp battles/engine/battle_report.cpp battles/engine/character_turn.cpp \
		-o build/fuzz/save_fuzz
	build/fuzz/save_fuzz -max_total_time=60 -timeout=10 -rss_limit_mb=2048 \
		build/fuzz/corpus-save tests/fuzz/corpus/save

clean:
	rm -rf build
