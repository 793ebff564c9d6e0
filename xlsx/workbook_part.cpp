/*
 * Reads the date system and the list of sheets from the workbook part in one pass. The handler
 * follows its depth in the XML tree, so that a <sheet> counts only as a child of <sheets> directly
 * under the root. Its result is moved out only after the whole part has parsed and the root has
 * proved to be <workbook>.
 */
#include "xlsx/workbook_part.h"

#include <algorithm>
#include <array>

#include "xlsx/xml_stream.h"

namespace tv {
namespace {

// A workbook part lists sheets and names; it is never large.
constexpr std::uint64_t kMaxWorkbookPart = std::uint64_t{64} << 20;

class WorkbookHandler : public XmlHandler {
 public:
  WorkbookPart workbook;

  void startElement(XmlStream& stream, XmlName name, const XmlAttributes& attributes) override {
    ++depth_;
    if (depth_ == 1) {
      inWorkbook_ = name.isMain("workbook");
    } else if (depth_ == 2) {
      inSheets_ = name.isMain("sheets");
      if (inWorkbook_ && name.isMain("workbookPr")) readDateSystem(stream, attributes);
    } else if (depth_ == 3 && inWorkbook_ && inSheets_ && name.isMain("sheet")) {
      std::optional<std::string_view> id = attributes.find("id", xmlns::kRelationships);
      // Strict workbooks put the id in a different namespace, so that one is tried second.
      if (!id) id = attributes.find("id", xmlns::kRelationshipsStrict);
      if (!id) {
        // Returning before either list grows keeps ids and names at matching indexes.
        stream.fail(Error{Error::Kind::kDamaged, "a sheet has no relationship id", stream.where()});
        return;
      }
      workbook.sheetRelationshipIds.emplace_back(*id);
      workbook.sheetNames.emplace_back(attributes.find("name").value_or(""));
    }
  }

  void endElement(XmlStream&, XmlName) override {
    // Runs before the decrement, so `depth_` still counts the closing element and 2 means a child
    // of the root.
    if (depth_ == 2) inSheets_ = false;
    --depth_;
  }
  void characters(XmlStream&, std::string_view) override {}

  // Whether the root element was <workbook>.
  bool sawWorkbook() const { return inWorkbook_; }

 private:
  void readDateSystem(XmlStream& stream, const XmlAttributes& attributes) {
    // An absent attribute reads as "false", which selects the 1900 system.
    const std::string_view value = attributes.find("date1904").value_or("false");
    if (value == "1" || value == "true") {
      workbook.dateSystem = DateSystem::k1904;
    } else if (value == "0" || value == "false") {
      workbook.dateSystem = DateSystem::k1900;
    } else {
      stream.fail(Error{Error::Kind::kDamaged,
                        "date1904 \"" + std::string(value) + "\" is not a truth value",
                        stream.where()});
    }
  }

  int depth_ = 0;
  // Set at the root element and never cleared, so it still answers sawWorkbook() after the parse.
  bool inWorkbook_ = false;
  bool inSheets_ = false;
};

}  // namespace

Result<WorkbookPart> readWorkbookPart(const XlsxPackage& package, std::string_view partName,
                                      const ReaderOptions& options) {
  Result<PartReader> part = package.openPart(partName, options.partLimits(kMaxWorkbookPart));
  if (!part) return std::move(part).error();
  WorkbookHandler handler;
  if (Status parsed = parseWholePart(std::move(*part), handler, options.chunkSize); !parsed) {
    return std::move(parsed).error();
  }
  if (!handler.sawWorkbook()) {
    return Error{Error::Kind::kNotAWorkbook, "the part is not a workbook", std::string(partName)};
  }
  return std::move(handler.workbook);
}

}  // namespace tv
