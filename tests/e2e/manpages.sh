#!/usr/bin/env bash
# The manual pages render without a groff warning and tell what each program is for and how it is called.
# Usage: manpages.sh DIRECTORY-OF-PAGES
set -euo pipefail
pages=$1
status=0

expect() {
  local page=$pages/$1.1 text
  shift
  if [ ! -s "$page" ]; then echo "$page is missing"; status=1; return; fi
  local warnings
  warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1) || true
  if [ -n "$warnings" ]; then echo "$page: $warnings"; status=1; fi
  text=$(groff -man -Tutf8 -P-cbou -rLL=300n "$page" 2>/dev/null | tr -s " ")
  for wanted in "$@"; do
    grep -qF -- "$wanted" <<<"$text" || { echo "$page does not mention: $wanted"; status=1; }
  done
}

expect domilactl "domilactl - control the devices" "SUBCOMMAND" "toggle-power" "connections" "--json" "EXAMPLES" \
  "DOMILA_HOME" "DOMILA_SECRET_STORE" "0.1.0"
[ -e "$pages/domila.1" ] && expect domila "domila - the air conditioners" "--toggle-panel" "--connections" "SEE ALSO"
[ -e "$pages/domila-widgets.1" ] && expect domila-widgets "domila-widgets - desktop widgets" "--when-configured" "--entry"
exit $status
