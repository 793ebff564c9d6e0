#pragma once

// Which cells a run reads: row 2's A to H and the person rows' A to D.
// The reader decodes only these; every other cell still counts for the
// worksheet's last row, but its value is never judged.

#include "xlsx/workbook.h"

namespace tv {

// The reader options of a run.
ReaderOptions runReaderOptions();

}  // namespace tv
