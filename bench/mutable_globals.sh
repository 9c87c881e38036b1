#!/usr/bin/env bash
# Lists the program's mutable variables at namespace scope (and function statics): every object
# the program's own code (src/, not tests, benches or the Windows and web platforms) puts in a
# writable data section, one line each as NAME (FILE), then their count. An inline variable, in
# every file that uses it, is listed once.
#
#   bench/mutable_globals.sh [BUILD]     BUILD: a native build (default build/test)
set -euo pipefail
build=${1:-build/test}
find "$build/src" -name '*.o' | sort | while read -r object; do
    source=${object#"$build"/src/}
    source=${source/CMakeFiles\/*.dir\//}
    source=${source%.o}
    objdump -t "$object" | awk -v file="$source" '
        $0 ~ / O / && ($(NF-2) ~ /^\.(data|bss)(\.|$)/ || $(NF-1) ~ /^\.(data|bss)(\.|$)/) \
            && $(NF-2) !~ /rel\.ro/ && $(NF-1) !~ /rel\.ro/ {print $NF "\t" file}'
done | c++filt | grep -v -e 'guard variable' -e '__' | sort -t "$(printf '\t')" -u -k1,1 |
    awk -F '\t' '{print $1 " (" $2 ")"}' | tee /dev/stderr | wc -l
