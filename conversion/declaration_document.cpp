/*
 * Lays out the declaration document in one buffer and passes it to the sink in large blocks. The
 * first Form builds three fixed pieces: all that precedes the INSS text, all between it and the
 * employment nature, and all that follows. Each Form is then those pieces with its own two values
 * set between them. start() has to come first and renderDocument() last, since the latter adds the
 * root end tag and writes out what the buffer still holds.
 */
#include "conversion/declaration_document.h"

#include <cassert>

#include "base/xml_characters.h"
#include "conversion/checks.h"

namespace tv {
namespace {

constexpr std::string_view kNewline = "\r\n";
constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";
constexpr std::string_view kRootStart =
    R"(<Dimona xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
    R"(xsi:noNamespaceSchemaLocation="Dimona_20241.xsd">)";
constexpr std::string_view kRootEnd = "</Dimona>";

// The document is handed to the sink in blocks of about this size, laid out
// in a buffer with room for one more Form.
constexpr std::size_t kWriteSize = std::size_t{1} << 20;
// The size is looked at only after a whole Form is appended, so the 64 KiB on top let a Form of
// ordinary length run past kWriteSize without the buffer growing.
constexpr std::size_t kBufferSize = kWriteSize + (std::size_t{64} << 10);

// Appends `text` with "&", "<" and ">" replaced by their entity references.
void appendEscaped(std::string_view text, std::string& out) {
  // Start of the stretch not yet copied. Plain text goes over in whole runs: for "a&b" the loop
  // appends "a" and the entity, and the append after the loop brings the "b".
  std::size_t from = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c != '&' && c != '<' && c != '>') continue;
    out.append(text, from, at - from);
    out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : "&gt;";
    from = at + 1;
  }
  out.append(text, from);
}

// Appends an element's text as laid out: white space alone is dropped.
void appendElementText(std::string_view text, std::string& out) {
  if (!isWhiteSpace(text)) appendEscaped(text, out);
}

// Builds lines; each starts with the line break that ends the previous one.
class Lines {
 public:
  explicit Lines(std::string& out) : out_(out) {}

  void open(int depth, std::string_view name) {
    indent(depth);
    tag("", name);
  }
  void close(int depth, std::string_view name) {
    indent(depth);
    tag("/", name);
  }
  // The end tag follows the text directly; the line break and blanks that close() puts first would
  // become part of the value.
  void element(int depth, std::string_view name, std::string_view text) {
    open(depth, name);
    appendElementText(text, out_);
    tag("/", name);
  }
  // The close tag only, right after text written by the caller.
  void endText(std::string_view name) { tag("/", name); }

 private:
  void indent(int depth) {
    out_ += kNewline;
    out_.append(static_cast<std::size_t>(depth) * 2, ' ');
  }
  void tag(std::string_view slash, std::string_view name) {
    out_ += '<';
    out_ += slash;
    out_ += name;
    out_ += '>';
  }
  std::string& out_;
};

}  // namespace

DeclarationDocument::DeclarationDocument(DocumentSink& sink) : sink_(sink) {
  // Only the pages written to are taken: a small document stays small.
  buffer_.reserve(kBufferSize);
}

void DeclarationDocument::start() {
  buffer_ += kDeclaration;
  buffer_ += kNewline;
  buffer_ += kRootStart;
}

void DeclarationDocument::appendForm(const RunStamp& stamp, const HeaderFields& header,
                                     const PersonRow& person) {
  if (!hasForms_) {
    hasForms_ = true;
    Lines head(formHead_);
    head.open(1, "Form");
    head.element(2, "Identification", "DIMONA");
    head.element(2, "FormCreationDate", stamp.dag());
    head.element(2, "FormCreationHour", stamp.uur());
    head.element(2, "AttestationStatus", "0");
    head.element(2, "TypeForm", "SU");
    head.open(2, "Reference");
    head.element(3, "ReferenceType", "1");
    head.element(3, "ReferenceOrigin", "1");
    head.element(3, "ReferenceNbr", header.referentie);
    head.close(2, "Reference");
    head.open(2, "DimonaIn");
    head.element(3, "StartingDate", header.van);
    head.element(3, "EndingDate", header.tot);
    head.open(3, "EmployerId");
    head.element(4, "NOSSRegistrationNbr", cellText(header.stamnr));
    head.close(3, "EmployerId");
    head.open(3, "NaturalPerson");
    // Left open on purpose: the piece ends right behind this start tag, so that the number follows
    // it without white space.
    head.open(4, "INSS");

    Lines body(formBody_);
    body.endText("INSS");
    body.close(3, "NaturalPerson");
    body.open(3, "DimonaFeatures");
    body.element(4, "JointCommissionNbr", "XXX");
    body.element(4, "WorkerType", "STG");
    body.close(3, "DimonaFeatures");
    body.open(3, "SmallStatutesInformation");
    // Left open like INSS, for the word that differs per person.
    body.open(4, "EmploymentNature");

    Lines tail(formTail_);
    tail.endText("EmploymentNature");
    tail.element(4, "WorkerStatus", "F2");
    tail.close(3, "SmallStatutesInformation");
    tail.close(2, "DimonaIn");
    tail.close(1, "Form");
  }

  const bool worker = declaresWorker(person.columnD);

  buffer_ += formHead_;
  // A text cell is appended from where it stands; the other kinds first need a string made by
  // cellText.
  if (const auto* text = std::get_if<Text>(&person.columnA)) {
    assert(xmlCanCarry(text->text));
    appendElementText(text->text, buffer_);
  } else {
    const std::string inss = cellText(person.columnA);
    assert(xmlCanCarry(inss));
    appendElementText(inss, buffer_);
  }
  buffer_ += formBody_;
  buffer_ += worker ? "WORKER" : "EMPLOYEE";
  buffer_ += formTail_;
  // Tested between Forms only, so a block written here ends with a complete Form.
  if (buffer_.size() >= kWriteSize) {
    sink_.write(buffer_);
    buffer_.clear();
  }
}

void DeclarationDocument::renderDocument() {
  if (hasForms_) buffer_ += kNewline;
  buffer_ += kRootEnd;
  // Carries whatever stayed below kWriteSize; a small document reaches the sink in this write
  // alone.
  sink_.write(buffer_);
  buffer_.clear();
}

}  // namespace tv
