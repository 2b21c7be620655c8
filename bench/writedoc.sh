# Sourced by the benchmark scripts.
# write_table DOC NAME HEADING TABLE: puts the contents of the file TABLE into DOC between
# the lines "<!-- NAME:begin -->" and "<!-- NAME:end -->", first appending a section with
# HEADING and the two markers when DOC has none.
write_table() {
    local doc="$1" name="$2" heading="$3" table="$4"
    local begin="<!-- $name:begin -->" end="<!-- $name:end -->"
    if [ ! -f "$doc" ] || ! grep -q "$begin" "$doc"; then
        printf '\n## %s\n\n%s\n%s\n' "$heading" "$begin" "$end" >>"$doc"
    fi
    local merged
    merged="$(mktemp)"
    awk -v begin="$begin" -v end="$end" -v table="$table" '
        $0 == begin { print; while ((getline line < table) > 0) print line; skip = 1; next }
        $0 == end { skip = 0 }
        !skip { print }' "$doc" >"$merged" && cp "$merged" "$doc"
    rm -f "$merged"
    echo
    echo "Written to ${doc#"$root/"}"
}
