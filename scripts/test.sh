#!/usr/bin/env bash
# Installs what is missing, checks that every source file follows the layout in
# .clang-format, builds the game and its assets, and runs every test:
# unit, gl (a real OpenGL context under Xvfb) and e2e (the four executables
# under Xvfb and under Xorg with the dummy driver), and the replay, the
# start without a display and a minute of random keys (label reliability),
# and the benchmark's smoke run; then, in a build with AddressSanitizer and UndefinedBehaviorSanitizer, the
# unit and gl tests again and the rest of the reliability tests: the replay
# compared pass for pass with the optimised build's, every asset damaged, and
# twenty rounds of random play; and the sanitized game quit from outside (by
# signal, by the close button).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

# The layout first: a file out of format fails the run before anything is
# built, and is named with the command that fixes it.
./scripts/check-format.sh

jobs=$(nproc)
# -noreset: by default the server starts over whenever its last client
# leaves and refuses connections meanwhile, which tests starting beside each
# other would meet.
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")

# Both builds treat warnings as errors: the game, the tools and the tests
# build warning-free.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXMOOR_WERROR=ON
cmake --build build -j"$jobs"

# Optimised a little (-O1, as the sanitizers' authors advise): the replay and
# the soak play thousands of passes, mostly in the game's own code here.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVEXMOOR_SANITIZE=ON -DVEXMOOR_WERROR=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_C_FLAGS_DEBUG="-g -O1" \
  -DVEXMOOR_COMPARE_BUILD="$PWD/build"
# Of the e2e tests only the quit tests are built here: a signal or the close
# button ends the game from wherever it is, and the sanitizers must see those
# exits too. The other e2e executable is left unbuilt, and an unbuilt test
# executable carries no label, so the e2e label below selects the quit tests
# alone.
cmake --build build-sanitize -j"$jobs" --target vexmoor_unit_tests vexmoor_gl_tests vexmoor_reliability_tests \
  vexmoor_quit_tests

# The game leaves textures, samples, fonts and list nodes to the end of the
# process on purpose, so leak reports would only restate that.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The optimised build first: its replay leaves the digests that the
# sanitizer build's replay is compared with.
echo "== all tests"
(cd build && "${xvfb[@]}" ctest --output-on-failure -j"$jobs" \
  -E '^(Runs/Soak|EveryFile/DamagedAsset)\.')

echo "== benchmark smoke run (every part, a few hundred passes, the frame check; no timing judged)"
"${xvfb[@]}" build/bench/vexmoor-bench smoke

echo "== sanitizer build: unit, gl and reliability tests, and the quit tests"
(cd build-sanitize && "${xvfb[@]}" ctest -L 'unit|gl|reliability|e2e' --output-on-failure -j"$jobs" \
  -E '^OutsideKeys\.')
