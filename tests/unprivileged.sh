#!/usr/bin/env bash
# Runs a test program as it runs for a person. Run by root (as CI runs), it runs instead as
# the user nobody: root reads and writes whatever the permissions say, and the tests of
# unreadable or read-only files would have nothing to test. The program is copied first
# into a directory of its own that nobody can read, wherever the build tree is.
#   unprivileged.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
program=$1
shift
if [[ $(id -u) -ne 0 ]]; then
    exec "$program" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=$(basename "$program")
cp "$program" "$work/"
chown -R nobody "$work"
status=0
(cd "$work" && setpriv --reuid=nobody --regid=nogroup --clear-groups --inh-caps=-all \
    env HOME="$work" TMPDIR="$work" "./$name" "$@") || status=$?
exit "$status"
