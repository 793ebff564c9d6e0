/*
 * Opens the workbook, walks its person rows once and files each under the text of its column A, so
 * that later lookups by national number read no file.
 */
#include "answers/workbook_persons.h"

#include <utility>

#include "conversion/cells_read.h"
#include "conversion/person_rows.h"
#include "conversion/problem_sink.h"
#include "conversion/sheet_rows.h"
#include "xlsx/workbook.h"

namespace tv {
namespace {

// The walk's problems are the conversion's to tell; here they do not count.
class Unheard final : public ProblemSink {
 public:
  void refuse(Refusal) override {}
  void warn(Warning) override {}
};

}  // namespace

const std::vector<WorkbookPerson>& WorkbookPersons::find(const std::string& nationalNumber) const {
  // Static because the caller gets a reference: the empty list has to outlive the call. An unknown
  // number adds no key to the map.
  static const std::vector<WorkbookPerson> kNone;
  const auto found = persons_.find(nationalNumber);
  return found == persons_.end() ? kNone : found->second;
}

void WorkbookPersons::add(const std::string& nationalNumber, WorkbookPerson person) {
  persons_[nationalNumber].push_back(std::move(person));
}

Result<WorkbookPersons> readWorkbookPersons(const std::filesystem::path& path) {
  auto sheet = openWorkbook(path, runReaderOptions());
  if (!sheet.ok()) return std::move(sheet).error();
  RowSourceOf<Worksheet> source(*sheet);
  SheetRows rows(source);
  WorkbookPersons persons;
  Unheard unheard;
  Status walk = scanPersonRows(
      rows,
      [&](PersonRow&& person) {
        persons.add(cellText(person.columnA),
                    {person.number, cellText(person.columnB), cellText(person.columnC)});
      },
      unheard);
  // A walk that fails part-way drops the persons gathered so far, so the caller gets an Error
  // instead of a partial list.
  if (!walk.ok()) return std::move(walk).error();
  return persons;
}

}  // namespace tv
