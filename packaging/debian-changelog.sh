#!/bin/sh
# Writes the package's changelog in Debian's form from CHANGELOG: one entry per version
# ("## VERSION (YYYY-MM-DD)"), its "- " items as "  * " items wrapped at 78 columns.
#
#   debian-changelog.sh CHANGELOG MAINTAINER > changelog
set -eu
awk -v maintainer="$2" '
function flush_item() {
  if (item == "") return
  n = split(item, words, " ")
  line = "  *"
  for (i = 1; i <= n; i++) {
    if (length(line) + 1 + length(words[i]) > 78) { print line; line = "   " }
    line = line " " words[i]
  }
  print line
  item = ""
}
function close_entry() {
  flush_item()
  if (version == "") return
  if (!items) print "  * Version " version "."
  cmd = "LC_ALL=C date -R -u -d " date "T12:00:00Z"
  cmd | getline stamp
  close(cmd)
  print ""
  print " -- " maintainer "  " stamp
  print ""
}
/^## / {
  close_entry()
  version = $2
  date = $3
  gsub(/[()]/, "", date)
  print "gorbesil (" version ") unstable; urgency=medium"
  print ""
  items = 0
  next
}
version == "" { next }
/^- / { flush_item(); item = substr($0, 3); items = 1; next }
/^  [^ ]/ && item != "" { sub(/^ +/, ""); item = item " " $0; next }
{ flush_item() }
END { close_entry() }
' "$1"
