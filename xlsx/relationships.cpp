/*
 * Finds and reads the relationships of a package part, and turns their types and targets into
 * short kinds and part names. readRelationships() derives the name of the relationships part,
 * opens it under a size cap and lets a handler collect the entries while the XML is parsed.
 * Targets are kept as written; resolveTarget() is a separate step that needs the name of the
 * source part.
 */
#include "xlsx/relationships.h"

#include <algorithm>

#include "xlsx/xml_stream.h"

namespace tv {
namespace {

// Relationships parts are small: they are held whole, so they get a tighter cap.
constexpr std::uint64_t kMaxRelationshipsPart = std::uint64_t{64} << 20;

class RelationshipsHandler : public XmlHandler {
 public:
  std::vector<Relationship> relationships;

  void startElement(XmlStream& stream, XmlName name, const XmlAttributes& attributes) override {
    ++depth_;
    // The root element is at depth 1, so entries count directly below it, at depth 2. The depth
    // goes up before this test because endElement() lowers it for ignored elements too.
    if (depth_ != 2 || name.local != "Relationship" || name.ns != xmlns::kPackageRelationships) {
      return;
    }
    const auto id = attributes.find("Id");
    const auto type = attributes.find("Type");
    const auto target = attributes.find("Target");
    if (!id || !type || !target) {
      stream.fail(
          Error{Error::Kind::kDamaged, "a relationship lacks Id, Type or Target", stream.where()});
      return;
    }
    const auto mode = attributes.find("TargetMode");
    // A missing TargetMode, or one other than exactly "External", makes the target internal.
    relationships.push_back(Relationship{std::string(*id), std::string(*type), std::string(*target),
                                         mode.has_value() && *mode == "External"});
  }
  void endElement(XmlStream&, XmlName) override { --depth_; }
  void characters(XmlStream&, std::string_view) override {}

 private:
  int depth_ = 0;
};

}  // namespace

std::string_view relationshipKind(std::string_view type) {
  for (std::string_view prefix : {xmlns::kRelationships, xmlns::kRelationshipsStrict}) {
    // At least one character must follow the slash: the prefix plus "/styles" gives "styles", the
    // prefix plus "/" alone gives an empty kind.
    if (type.size() > prefix.size() + 1 && type.substr(0, prefix.size()) == prefix &&
        type[prefix.size()] == '/') {
      return type.substr(prefix.size() + 1);
    }
  }
  return {};
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and the empty name of the package gives
// "_rels/.rels".
std::string relationshipsPartName(std::string_view partName) {
  const std::size_t slash = partName.rfind('/');
  const std::string_view folder =
      slash == std::string_view::npos ? std::string_view() : partName.substr(0, slash + 1);
  const std::string_view file =
      slash == std::string_view::npos ? partName : partName.substr(slash + 1);
  return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

// From "xl/worksheets/sheet1.xml", the target "../sharedStrings.xml" starts with the segments "xl"
// and "worksheets"; ".." drops the second, which leaves "xl/sharedStrings.xml".
std::optional<std::string> resolveTarget(std::string_view sourcePart, std::string_view target) {
  std::vector<std::string> segments;
  if (!target.empty() && target.front() == '/') {
    target.remove_prefix(1);
  } else {
    // Start in the source part's folder.
    std::string_view folder = sourcePart;
    const std::size_t slash = folder.rfind('/');
    folder = slash == std::string_view::npos ? std::string_view() : folder.substr(0, slash);
    while (!folder.empty()) {
      const std::size_t next = folder.find('/');
      segments.emplace_back(folder.substr(0, next));
      folder = next == std::string_view::npos ? std::string_view() : folder.substr(next + 1);
    }
  }
  while (!target.empty()) {
    const std::size_t next = target.find('/');
    const std::string_view segment = target.substr(0, next);
    target = next == std::string_view::npos ? std::string_view() : target.substr(next + 1);
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      // A ".." with no folder left to drop would climb above the package root.
      if (segments.empty()) return std::nullopt;
      segments.pop_back();
      continue;
    }
    segments.emplace_back(segment);
  }
  if (segments.empty()) return std::nullopt;
  std::string out;
  for (const std::string& segment : segments) {
    if (!out.empty()) out += '/';
    out += segment;
  }
  return out;
}

Result<std::vector<Relationship>> readRelationships(const XlsxPackage& package,
                                                    std::string_view partName,
                                                    const ReaderOptions& options) {
  const std::string name = relationshipsPartName(partName);
  if (!package.contains(name)) return std::vector<Relationship>{};
  Result<PartReader> part = package.openPart(name, options.partLimits(kMaxRelationshipsPart));
  if (!part) return std::move(part).error();
  RelationshipsHandler handler;
  if (Status parsed = parseWholePart(std::move(*part), handler, options.chunkSize); !parsed) {
    return std::move(parsed).error();
  }
  // Reached when the whole part parsed without error, so a part that fails midway yields no
  // partial list.
  return std::move(handler.relationships);
}

}  // namespace tv
