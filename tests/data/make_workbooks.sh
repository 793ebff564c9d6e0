#!/usr/bin/env bash
# Saves each flat spreadsheet (*.fods) in this folder as a workbook (*.xlsx)
# with LibreOffice Calc, as a user's spreadsheet application would.
# template_ingevuld.fods is made first by examples/fill-template: the
# template filled in, one national number with its leading zero.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/../../examples/fill-template" "$here/template_ingevuld.fods" \
  175110801 2025-01-06 2025-01-10 12345 JAN25 1 T 000123 \
  "85073003328;Peeters;Jan;Arbeider" "05031512367;Janssens;Els;Bediende" \
  "01410199955;Maes;Lotte;Arbeider"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
soffice -env:UserInstallation="file://$profile" --headless --convert-to xlsx \
  --outdir "$here" "$here"/*.fods
