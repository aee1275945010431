#!/usr/bin/env bash
# Inside a desktop session: starts PROGRAM in the background with its output in $SESSION_DIR/LOG, runs CHECK
# with PROGRAM_PID set to the program's pid, ends the program, and prints the program's output when the
# check failed.
# Usage: checked-run.sh LOG PROGRAM [ARG…] -- CHECK [ARG…]
set -euo pipefail
log="$SESSION_DIR/$1"
shift
program=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  program+=("$1")
  shift
done
shift
"${program[@]}" > "$log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
status=0
PROGRAM_PID=$pid "$@" || status=$?
[ $status -eq 0 ] || cat "$log"
exit $status
