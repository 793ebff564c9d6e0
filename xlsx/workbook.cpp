/*
 * Opens a workbook by following relationships from the package root to the workbook part and on to
 * its first worksheet, loads shared strings and styles whole, then streams that worksheet row by
 * row. openWorkbook() builds the Impl and starts a parser; nextRow() takes rows from the queue in
 * SheetCells and runs the parser only while that queue is empty. Either of two parsers fills the
 * queue: the fast scanner, or Expat, which starts the part again from the beginning when the
 * scanner gives up.
 */
#include "xlsx/workbook.h"

#include <algorithm>
#include <new>

#include "xlsx/relationships.h"
#include "xlsx/shared_strings.h"
#include "xlsx/sheet_cells.h"
#include "xlsx/sheet_reader.h"
#include "xlsx/sheet_scanner.h"
#include "xlsx/styles.h"
#include "xlsx/workbook_part.h"
#include "xlsx/xlsx_package.h"
#include "xlsx/xml_stream.h"

namespace tv {

// The smaller of `cap` and maxPartSize wins, so a caller can tighten the run's size limit but not
// raise it: with the default options a cap of 64 MiB stands, while the default argument leaves 2
// GiB.
InflateLimits ReaderOptions::partLimits(std::uint64_t cap) const {
  return InflateLimits{std::min(cap, maxPartSize), maxInflationRatio, inflationRatioFrom};
}

// Binary search, so it relies on the ascending column order of `cells`. With cells in columns 1
// and 4, a search for 3 lands on 4, and the equality test turns that into nullptr. The pointer
// leads into `cells` and is good only until that vector changes.
const Cell* Row::find(std::uint32_t column) const {
  const auto it = std::lower_bound(cells.begin(), cells.end(), column,
                                   [](const Cell& c, std::uint32_t col) { return c.column < col; });
  return it != cells.end() && it->column == column ? &*it : nullptr;
}

// Members are destroyed bottom-up: each reader before what it reads.
struct Worksheet::Impl {
  // Only stores what it is given: `cells` and the parsers stay null until start() has succeeded,
  // which must come before advance().
  Impl(XlsxPackage p, SharedStrings s, Styles st, DateSystem dates, std::string sheet,
       const ReaderOptions& o)
      : package(std::move(p)),
        strings(std::move(s)),
        styles(std::move(st)),
        dateSystem(dates),
        sheetName(std::move(sheet)),
        options(o) {}

  // Starts reading the worksheet part from its start: with the fast scanner
  // when `fast`, else with Expat, leaving out rows up to `skipThrough`.
  Status start(bool fast, std::uint32_t skipThrough) {
    // The parsers go before `cells` is replaced, because they were built on the old SheetCells and
    // `stream` on the old reader.
    scanner.reset();
    stream.reset();
    reader.reset();
    // A new SheetCells also drops rows the scanner had queued but the caller never got; Expat
    // reads those again.
    cells = std::make_unique<SheetCells>(strings, styles, dateSystem, options.maxCellText,
                                         options.cellsRead, skipThrough);
    // A new SheetCells does not know of an earlier passOverEmptyRows() call; without this, the
    // empty rows would come back after a hand-over.
    if (passOverEmptyRows) cells->passOverEmptyRows();
    Result<PartReader> part = package.openPart(sheetName, options.partLimits());
    if (!part) return std::move(part).error();
    if (fast) {
      scanner = std::make_unique<SheetScanner>(std::move(*part), *cells, options.chunkSize);
    } else {
      reader = std::make_unique<SheetReader>(*cells);
      stream = std::make_unique<XmlStream>(std::move(*part), *reader, options.chunkSize);
    }
    return {};
  }

  // Reads on until a row is ready or the part ends.
  Status advance() {
    // start() sets either `scanner` or `stream`, so a null scanner means that Expat is reading.
    if (scanner) {
      switch (scanner->run()) {
        case SheetScanner::Progress::kRowReady:
          return {};
        case SheetScanner::Progress::kFinished:
          finished = true;
          return {};
        case SheetScanner::Progress::kHandOver:
          handedOver = true;
          // Skips by the last row the caller received, not the last one scanned: if row 7 was
          // handed out, Expat reads from the top and leaves out rows up to 7. No row is ready yet
          // on return; the loop in nextRow() calls again and then runs `stream`.
          return start(false, handedOut);
      }
    }
    Result<XmlStream::Progress> progress = stream->run();
    if (!progress) return std::move(progress).error();
    if (*progress == XmlStream::Progress::kFinished) {
      finished = true;
      // Well-formed XML with another root would otherwise pass for a worksheet without rows.
      if (!cells->sawWorksheet()) {
        return Error{Error::Kind::kDamaged, "the part is not a worksheet", sheetName};
      }
    }
    return {};
  }

  XlsxPackage package;
  SharedStrings strings;
  Styles styles;
  DateSystem dateSystem;
  std::string sheetName;  // the worksheet's part
  // A copy, since start() needs the options again at a hand-over, long after openWorkbook() has
  // returned.
  ReaderOptions options;
  std::string name;  // the worksheet's name in the workbook
  std::size_t worksheetCount = 1;
  std::unique_ptr<SheetCells> cells;
  std::unique_ptr<SheetReader> reader;
  std::unique_ptr<XmlStream> stream;
  std::unique_ptr<SheetScanner> scanner;
  std::uint32_t handedOut = 0;  // the number of the last row handed out
  bool handedOver = false;
  bool passOverEmptyRows = false;
  std::optional<Error> error;
  bool finished = false;
};

Worksheet::Worksheet(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it. A moved-from Worksheet
// holds a null impl_, which the other methods use unchecked, so it may only be assigned to or
// destroyed.
Worksheet::Worksheet(Worksheet&&) noexcept = default;
Worksheet& Worksheet::operator=(Worksheet&&) noexcept = default;
Worksheet::~Worksheet() = default;

// Runs the parser until a row is queued, then moves the front row out. The queue is looked at
// before `finished`, so rows read in the same run as the end of the part still go out. Both
// outcomes stick: `error` is returned ahead of everything else, and an empty queue with `finished`
// set gives std::nullopt each time.
Result<std::optional<Row>> Worksheet::nextRow() {
  Impl& d = *impl_;
  if (d.error) return *d.error;
  try {
    while (d.cells->ready().empty()) {
      if (d.finished) return std::optional<Row>();
      if (Status advanced = d.advance(); !advanced) {
        // Kept for later calls, which return it before looking at the queue; rows queued in the
        // failing run are thus not handed out.
        d.error = std::move(advanced).error();
        return *d.error;
      }
    }
    std::optional<Row> row(std::move(d.cells->ready().front()));
    d.cells->ready().pop_front();
    d.handedOut = row->number;
    return row;
  } catch (const std::bad_alloc&) {
    // The allocation may have failed halfway through a parser step, so the error is kept and
    // reading does not resume.
    d.error = Error{Error::Kind::kLimit, "out of memory", d.sheetName};
    return *d.error;
  }
}

void Worksheet::reuse(Row&& row) { impl_->cells->reuse(std::move(row.cells)); }

void Worksheet::passOverEmptyRows() {
  impl_->passOverEmptyRows = true;
  impl_->cells->passOverEmptyRows();
}

std::uint32_t Worksheet::lastRow() const { return impl_->cells->lastRow(); }

const std::string& Worksheet::name() const { return impl_->name; }

std::size_t Worksheet::worksheetCount() const { return impl_->worksheetCount; }

bool Worksheet::handedToExpat() const { return impl_->handedOver; }

namespace {

// The first match in list order. External relationships are passed over, as their targets lie
// outside the package. The pointer leads into `relationships`, which must outlive its use.
const Relationship* findByKind(const std::vector<Relationship>& relationships,
                               std::string_view kind) {
  for (const Relationship& r : relationships) {
    if (!r.external && relationshipKind(r.type) == kind) return &r;
  }
  return nullptr;
}

// The part a relationship of `source` leads to, which must exist.
Result<std::string> targetPart(const XlsxPackage& package, std::string_view source,
                               const Relationship& relationship) {
  std::optional<std::string> name = resolveTarget(source, relationship.target);
  if (!name) {
    return Error{Error::Kind::kDamaged,
                 "relationship " + relationship.id + " has an unusable target \"" +
                     relationship.target + "\"",
                 relationshipsPartName(source)};
  }
  if (!package.contains(*name)) {
    return Error{Error::Kind::kDamaged,
                 "the part named by relationship " + relationship.id + " is missing", *name};
  }
  return std::move(*name);
}

Result<std::unique_ptr<Worksheet::Impl>> open(const std::filesystem::path& path,
                                              const ReaderOptions& options) {
  Result<XlsxPackage> package = XlsxPackage::open(path);
  if (!package) return std::move(package).error();

  // The package's relationships lead to the workbook part.
  Result<std::vector<Relationship>> rootRelationships = readRelationships(*package, "", options);
  if (!rootRelationships) return std::move(rootRelationships).error();
  const Relationship* document = findByKind(*rootRelationships, "officeDocument");
  // Up to here a failed lookup means a zip that is no workbook; once the workbook part is read, a
  // broken link counts as damage.
  if (document == nullptr) {
    return Error{Error::Kind::kNotAWorkbook, "the package names no workbook part",
                 relationshipsPartName("")};
  }
  const std::optional<std::string> workbookName = resolveTarget("", document->target);
  if (!workbookName || !package->contains(*workbookName)) {
    return Error{Error::Kind::kNotAWorkbook, "the workbook part is missing",
                 workbookName.value_or(document->target)};
  }
  Result<WorkbookPart> workbook = readWorkbookPart(*package, *workbookName, options);
  if (!workbook) return std::move(workbook).error();

  // The workbook's relationships lead to its sheets, strings and styles.
  Result<std::vector<Relationship>> relationships =
      readRelationships(*package, *workbookName, options);
  if (!relationships) return std::move(relationships).error();

  // Takes the first worksheet and goes on counting the others: for a chart sheet, worksheet A and
  // worksheet B it settles on A with a count of 2. `sheet` points into `relationships`, which must
  // stay unchanged until it is resolved.
  const Relationship* sheet = nullptr;
  std::string name;
  std::size_t worksheets = 0;
  for (std::size_t i = 0; i < workbook->sheetRelationshipIds.size(); ++i) {
    const std::string& id = workbook->sheetRelationshipIds[i];
    const auto found = std::find_if(relationships->begin(), relationships->end(),
                                    [&](const Relationship& r) { return r.id == id; });
    if (found == relationships->end()) {
      // Past the first worksheet, a sheet that leads nowhere is only not counted.
      if (sheet != nullptr) continue;
      // With no worksheet found yet, this sheet might be the very one to read, so skipping it
      // could silently pick another.
      return Error{Error::Kind::kDamaged, "the sheet of relationship " + id + " is not related",
                   relationshipsPartName(*workbookName)};
    }
    // Chart sheets and the like hold no cells: the first worksheet counts.
    if (relationshipKind(found->type) != "worksheet") continue;
    ++worksheets;
    if (sheet == nullptr) {
      sheet = &*found;
      name = workbook->sheetNames[i];
    }
  }
  if (sheet == nullptr) {
    return Error{Error::Kind::kDamaged, "the workbook has no worksheet", *workbookName};
  }
  Result<std::string> sheetName = targetPart(*package, *workbookName, *sheet);
  if (!sheetName) return std::move(sheetName).error();

  // Strings and styles are optional: without a relationship the empty defaults stay, but a
  // relationship to a missing part is an error.
  SharedStrings strings;
  if (const Relationship* r = findByKind(*relationships, "sharedStrings")) {
    Result<std::string> name = targetPart(*package, *workbookName, *r);
    if (!name) return std::move(name).error();
    Result<SharedStrings> read = readSharedStrings(*package, *name, options);
    if (!read) return std::move(read).error();
    strings = std::move(*read);
  }

  Styles styles;
  if (const Relationship* r = findByKind(*relationships, "styles")) {
    Result<std::string> name = targetPart(*package, *workbookName, *r);
    if (!name) return std::move(name).error();
    Result<Styles> read = readStyles(*package, *name, options);
    if (!read) return std::move(read).error();
    styles = std::move(*read);
  }

  // The package moves into the Impl before start() opens the worksheet, because the part's reader
  // needs the package it came from to outlive it.
  auto impl =
      std::make_unique<Worksheet::Impl>(std::move(*package), std::move(strings), std::move(styles),
                                        workbook->dateSystem, std::move(*sheetName), options);
  impl->name = std::move(name);
  impl->worksheetCount = worksheets;
  // Row numbers start at 1, so 0 leaves out none.
  if (Status started = impl->start(options.fastScanner, 0); !started) {
    return std::move(started).error();
  }
  return impl;
}

}  // namespace

Result<Worksheet> openWorkbook(const std::filesystem::path& path, const ReaderOptions& options) {
  try {
    Result<std::unique_ptr<Worksheet::Impl>> impl = open(path, options);
    if (!impl) return std::move(impl).error();
    return Worksheet(std::move(*impl));
  } catch (const std::bad_alloc&) {
    return Error{Error::Kind::kLimit, "out of memory", path.string()};
  }
}

}  // namespace tv
