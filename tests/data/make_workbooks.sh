#!/usr/bin/env bash
# Saves each flat spreadsheet (*.fods) in this folder as a workbook (*.xlsx)
# with LibreOffice Calc, as a user's spreadsheet application would.
# template_ingevuld.fods is made first by fill-template from the template.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/fill-template"
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
soffice -env:UserInstallation="file://$profile" --headless --convert-to xlsx \
  --outdir "$here" "$here"/*.fods
