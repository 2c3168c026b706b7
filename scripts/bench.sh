#!/usr/bin/env bash
# Builds the benchmark in Release (in build-release/) and runs it under Xvfb:
# the pass time drawn with llvmpipe's default threads and with two, the
# headless speed, the memory over twenty rounds and the start-up. Prints a
# table and, last, one summary line of key=value pairs.
#
#   ./scripts/bench.sh                 the whole benchmark (several minutes)
#   ./scripts/bench.sh smoke           a short run of every stage and the frame check
#   ./scripts/bench.sh --csv FILE      also every drawn pass's figures, as CSV
#   ./scripts/bench.sh frames --record bench/frames.txt --short
#                                      records the frame digests again (only
#                                      for a change that is meant to alter pixels)
#
# Timings are only worth comparing on a quiet machine: the load average is
# printed before and after the run.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DVEXMOOR_TESTS=OFF >/dev/null
cmake --build build-release -j"$(nproc)" --target vexmoor-bench

# Relative paths given to the benchmark (--csv, --record, ...) are taken from
# the repository's top directory. -noreset: the server must not start over
# (refusing connections meanwhile) each time a stage has ended.
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build-release/bench/vexmoor-bench "$@"
