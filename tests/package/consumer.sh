#!/usr/bin/env bash
# The library as a program of someone else's builds on it: the build installed into a staging
# folder (cmake --install), the project of tests/package/consumer configured against it alone
# (find_package(cablenet)), built, and run on a golden case, whose console lines and report it
# must give; and on a model with a fault, which it must report as cablenet does.
# Arguments: the build folder, the source folder, cmake, the C++ compiler.
set -euo pipefail
build=$1 source=$2 cmake=$3 compiler=$4
work=$build/package-test
rm -rf "$work"
mkdir -p "$work/run" "$work/fault"
"$cmake" --install "$build" --prefix "$work/stage" >/dev/null
"$cmake" -S "$source/tests/package/consumer" -B "$work/build" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_PREFIX_PATH="$work/stage" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >/dev/null
"$cmake" --build "$work/build" >/dev/null
golden=$source/tests/cases/saddle
cd "$work/run"
"$work/build/consumer" "$golden/input.txt" write >console.txt
head -n 2 "$golden/stdout.txt" | cmp - console.txt
cmp "$golden/output.txt" output.txt
cmp "$golden/autocad.scr" autocad.scr
# A fault: the program's kind and words, from the installed headers' error types.
cd "$work/fault"
printf 'Cable\n:Run parameters\n0.9 20 1.0E-3 0 500 5\n:Nodes\n1\nNo.  X  Y  Z\n1  0 0 x\n' >input.txt
status=0
"$work/build/consumer" input.txt 2>consumer.txt || status=$?
[ "$status" -eq 1 ]
"$build/cablenet" 2>cablenet.txt || true
cmp cablenet.txt consumer.txt
echo "library package: found, built on and run as cablenet runs"
