#!/usr/bin/env bash
# Saves each flat spreadsheet (*.fods) in this folder as a workbook (*.xlsx)
# with LibreOffice Calc, as a user's spreadsheet application would.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
soffice -env:UserInstallation="file://$profile" --headless --convert-to xlsx \
  --outdir "$here" "$here"/*.fods
