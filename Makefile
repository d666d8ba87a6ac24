# The two commands of the README. Each sets the machine up first.
.PHONY: play test setup build release bench fuzz clean

setup:
	@tools/setup

build: setup
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug

release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target vardune

play: release
	./build/release/vardune --content content

test: build
	@ctest --preset debug
	@./build/debug/vardune --headless --frames 60 --data-dir build/debug/smoke-data

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@for b in build/release/bench/bench_*; do $$b; done

clean:
	rm -rf build
