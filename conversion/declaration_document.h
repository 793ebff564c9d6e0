#pragma once

// The data file's content: the XML declaration document, one Form per
// person, laid out as it is written: UTF-8 without byte-order mark, CR LF
// between lines, two blanks of indentation per depth, no line break after
// the root end tag.

#include <string>
#include <string_view>

#include "conversion/header_fields.h"
#include "conversion/person_rows.h"
#include "conversion/run_stamp.h"

namespace tv {

// Where the document's bytes go, in order.
class DocumentSink {
 public:
  virtual ~DocumentSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

// Keeps the bytes, for tests and small documents.
class StringSink final : public DocumentSink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// Writes the document into a sink as it grows, in writes of about 1 MiB, so
// memory does not grow with the number of persons. Call start(), then
// appendForm() per person, then renderDocument(), once each in this order;
// the sink has the whole document once renderDocument() returns.
class DeclarationDocument {
 public:
  // REQUIRES: `sink` outlives this object.
  explicit DeclarationDocument(DocumentSink& sink);

  // The XML declaration and the root start tag.
  void start();

  // One complete Form. REQUIRES: the same `stamp` and `header` on every call
  // (the parts they fill are laid out once); every text of `header` and
  // `person` that goes into the document passes xmlCanCarry (base/xml_characters.h).
  void appendForm(const RunStamp& stamp, const HeaderFields& header, const PersonRow& person);

  // The root end tag: on a line of its own after the last Form, or right
  // after the root start tag when there is none.
  void renderDocument();

 private:
  DocumentSink& sink_;
  bool hasForms_ = false;
  std::string formHead_;  // from <Form> up to and including <INSS>
  std::string formBody_;  // from </INSS> up to and including <EmploymentNature>
  std::string formTail_;  // from </EmploymentNature> to </Form>
  std::string buffer_;    // laid out and not yet written
};

}  // namespace tv
