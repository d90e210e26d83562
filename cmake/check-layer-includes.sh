#!/bin/sh
# Runs one compile, then reads the dependency file the compiler just wrote and
# fails the compile when the unit pulled in a header from a folder its layer
# must not see. The compiler's own list is the truth: it does not matter how
# the include was spelled ("game/x.h", <game/x.h>, "../game/x.h") or through
# which header it came.
#
# Usage: check-layer-includes.sh LAYER ROOT FORBIDDEN_FOLDER... -- COMPILER ARGS...
#   LAYER   the layer's name, for the message ("engine")
#   ROOT    the source tree the folders are relative to
#   FORBIDDEN_FOLDER  top-level folders of ROOT the layer must not include from
set -u
layer=$1
root=$2
shift 2
forbidden=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  forbidden="$forbidden $1"
  shift
done
[ $# -gt 0 ] && shift

"$@" || exit $?

depfile=""
object=""
source=""
previous=""
for arg in "$@"; do
  case $previous in
    -MF) depfile=$arg ;;
    -o) object=$arg ;;
    -c) source=$arg ;;
  esac
  previous=$arg
done
# No dependency file (a compiler that was not asked for one): nothing to read.
[ -n "$depfile" ] && [ -r "$depfile" ] || exit 0

# Most units name no forbidden folder at all: one textual look settles them.
patterns=""
for folder in $forbidden; do
  patterns="$patterns -e $folder/"
done
# shellcheck disable=SC2086 # the patterns are meant to split
grep -q -F $patterns "$depfile" || exit 0

# Every dependency as a real path: "a/b/../../game/x.h" is game/x.h. The
# compiler writes a space inside a path as "\ ": it is kept through the split.
real_root=$(realpath -m -- "$root")
dependencies=$(sed -e '1s/^[^:]*://' -e 's/\\$//' -e 's/\\ /\x01/g' "$depfile" | tr -s ' \t' '\n\n' |
  grep -v '^$' | tr '\001' ' ' | xargs -r -d '\n' realpath -m --)
offenders=""
for folder in $forbidden; do
  found=$(printf '%s\n' "$dependencies" | awk -v prefix="$real_root/$folder/" 'index($0, prefix) == 1')
  [ -n "$found" ] && offenders="$offenders$found
"
done
[ -n "$offenders" ] || exit 0

folders=$(for folder in $forbidden; do printf '%s/ ' "$folder"; done)
printf '%s\n' "$offenders" | while read -r header; do
  [ -n "$header" ] || continue
  echo "${source:-$object}: error: the $layer layer includes $header;" \
    "the $layer never includes from ${folders% } (see Layers in docs/architecture.md)" >&2
done
# Leave no object behind, or the next build would take the unit as up to date.
rm -f -- "$object" "$depfile"
exit 1
