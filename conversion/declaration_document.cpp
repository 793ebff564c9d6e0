#include "conversion/declaration_document.h"

#include <cassert>

#include "conversion/checks.h"

namespace tv {
namespace {

constexpr std::string_view kNewline = "\r\n";
constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";
constexpr std::string_view kRootStart =
    R"(<Dimona xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
    R"(xsi:noNamespaceSchemaLocation="Dimona_20241.xsd">)";
constexpr std::string_view kRootEnd = "</Dimona>";

// An element's text as laid out: white space alone is dropped.
std::string elementText(std::string_view text) {
  return isWhiteSpace(text) ? std::string() : escapeText(text);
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
  void element(int depth, std::string_view name, std::string_view text) {
    open(depth, name);
    out_ += elementText(text);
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

std::string escapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

void DeclarationDocument::start() {
  std::string out(kDeclaration);
  out += kNewline;
  out += kRootStart;
  sink_.write(out);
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
    head.open(4, "INSS");

    Lines body(formBody_);
    body.endText("INSS");
    body.close(3, "NaturalPerson");
    body.open(3, "DimonaFeatures");
    body.element(4, "JointCommissionNbr", "XXX");
    body.element(4, "WorkerType", "STG");
    body.close(3, "DimonaFeatures");
    body.open(3, "SmallStatutesInformation");
    body.open(4, "EmploymentNature");

    Lines tail(formTail_);
    tail.endText("EmploymentNature");
    tail.element(4, "WorkerStatus", "F2");
    tail.close(3, "SmallStatutesInformation");
    tail.close(2, "DimonaIn");
    tail.close(1, "Form");
  }

  const std::string inss = cellText(person.columnA);
  assert(xmlCanCarry(inss));
  const auto* nature = std::get_if<Text>(&person.columnD);
  const bool worker = nature != nullptr && nature->text == "Arbeider";

  buffer_.clear();
  buffer_ += formHead_;
  buffer_ += elementText(inss);
  buffer_ += formBody_;
  buffer_ += worker ? "WORKER" : "EMPLOYEE";
  buffer_ += formTail_;
  sink_.write(buffer_);
}

void DeclarationDocument::renderDocument() {
  if (hasForms_) sink_.write(kNewline);
  sink_.write(kRootEnd);
}

}  // namespace tv
