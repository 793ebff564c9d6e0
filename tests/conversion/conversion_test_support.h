#pragma once

// Shared by the conversion's tests: rows made in the test, readable values in
// failure output, and documents written as plain raw strings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "conversion/batch_file_names.h"
#include "conversion/header_fields.h"
#include "conversion/person_rows.h"
#include "conversion/problem_sink.h"
#include "conversion/refusal.h"
#include "conversion/sheet_rows.h"
#include "conversion/warning.h"
#include "xlsx/cell_value.h"

namespace tv {

inline void PrintTo(const CellValue& value, std::ostream* os) {
  static const char* const kKinds[] = {"empty", "whole", "fractional", "text", "date", "truth"};
  *os << kKinds[value.index()] << "(" << cellText(value) << ")";
}

inline void PrintTo(const Refusal& r, std::ostream* os) {
  *os << "Refusal{id " << static_cast<int>(r.id) << ", cell \"" << r.cell << "\", row " << r.row
      << ", file \"" << r.fileName << "\", detail \"" << r.detail << "\"}";
}

inline void PrintTo(const Warning& w, std::ostream* os) {
  *os << "Warning{id " << static_cast<int>(w.id) << ", cell \"" << w.cell << "\", row " << w.row
      << ", first row " << w.firstRow << ", value \"" << w.value << "\"}";
}

inline void PrintTo(const HeaderFields& h, std::ostream* os) {
  *os << "HeaderFields{stamnr " << cellText(h.stamnr) << ", van " << h.van << ", tot " << h.tot
      << ", referentie \"" << h.referentie << "\", filenr " << cellText(h.filenr)
      << ", Bestandstype \"" << h.Bestandstype << "\", IdVerzender \"" << h.IdVerzender << "\"}";
}

inline void PrintTo(const BatchFileNames& n, std::ostream* os) {
  *os << "{" << n.Bestandsnaam1 << ", " << n.Bestandsnaam2 << "}";
}

namespace testing {

// Cell values, short.
inline CellValue whole(std::string digits) { return WholeNumber{std::move(digits)}; }
inline CellValue fractional(double value) { return FractionalNumber{value}; }
inline CellValue text(std::string value) { return Text{std::move(value)}; }
inline CellValue truth(bool value) { return TruthValue{value}; }
inline CellValue date(int year, int month, int day, int hour = 0, int minute = 0) {
  return DateTime{year, month, day, hour, minute, 0};
}

// A cell in column `letter` ('A'..'Z').
inline Cell cell(char letter, CellValue value) {
  return Cell{static_cast<std::uint32_t>(letter - 'A' + 1), std::move(value), false};
}
inline Cell formulaWithoutResult(char letter) {
  return Cell{static_cast<std::uint32_t>(letter - 'A' + 1), Empty{}, true};
}

// Rows handed out in order; an Error after `failAfter` rows when set. Once
// asked to, it passes over rows without a value, as the reader does.
class FakeRows final : public RowSource {
 public:
  explicit FakeRows(std::vector<Row> rows, std::optional<std::size_t> failAfter = std::nullopt)
      : rows_(std::move(rows)), failAfter_(failAfter) {}

  Result<std::optional<Row>> nextRow() override {
    for (;;) {
      if (failAfter_ && handedOut_ == *failAfter_) {
        return Error{Error::Kind::kDamaged, "malformed XML", "xl/worksheets/sheet1.xml:3"};
      }
      if (handedOut_ == rows_.size()) {
        atEnd_ = true;
        return std::optional<Row>();
      }
      const Row& row = rows_[handedOut_++];
      if (passedOverFrom_ && std::none_of(row.cells.begin(), row.cells.end(), [](const Cell& c) {
            return !isEmpty(c.value) || c.formulaWithoutResult;
          })) {
        continue;
      }
      return std::optional<Row>(row);
    }
  }

  void passOverEmptyRows() override {
    if (!passedOverFrom_) passedOverFrom_ = handedOut_;
  }
  // How many rows were read when rows without a value began to be passed over.
  std::optional<std::size_t> passedOverFrom() const { return passedOverFrom_; }

  std::uint32_t lastRow() const override {
    EXPECT_TRUE(atEnd_) << "lastRow() asked before the end of the rows";
    return rows_.empty() ? 0 : rows_.back().number;
  }

  // How many rows were read.
  std::size_t handedOut() const { return handedOut_; }

 private:
  std::vector<Row> rows_;
  std::optional<std::size_t> failAfter_;
  std::size_t handedOut_ = 0;
  std::optional<std::size_t> passedOverFrom_;
  bool atEnd_ = false;
};

// One problem as the checks report it.
using Found = std::variant<Refusal, Warning>;

inline Found refusalOf(MessageId id) { return Refusal::of(id); }
inline Found refusalAt(MessageId id, std::string cell) {
  return Refusal::atCell(id, std::move(cell));
}
inline Found warningAt(WarningId id, std::string cell, std::string value = {}) {
  return Warning::atCell(id, std::move(cell), std::move(value));
}

// Keeps every problem it is told, in order.
class RecordingSink final : public ProblemSink {
 public:
  void refuse(Refusal refusal) override { found.emplace_back(std::move(refusal)); }
  void warn(Warning warning) override { found.emplace_back(std::move(warning)); }

  // The refusals alone, in order.
  std::vector<Refusal> refusals() const {
    std::vector<Refusal> out;
    for (const Found& f : found) {
      if (const auto* refusal = std::get_if<Refusal>(&f)) out.push_back(*refusal);
    }
    return out;
  }
  // The warnings alone, in order.
  std::vector<Warning> warnings() const {
    std::vector<Warning> out;
    for (const Found& f : found) {
      if (const auto* warning = std::get_if<Warning>(&f)) out.push_back(*warning);
    }
    return out;
  }

  std::vector<Found> found;
};

// A parameterized case's name from its `name` member: letters and digits
// kept, the rest "_", the index behind.
template <class Info>
std::string caseName(const Info& info) {
  std::string out;
  for (char c : std::string_view(info.param.name)) {
    out += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? c : '_';
  }
  return out + "_" + std::to_string(info.index);
}

// `text` with every "\n" made "\r\n": documents are written in tests with
// plain line breaks.
inline std::string crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The document's first two lines, each after a "\n" but the first.
inline const std::string kDocumentHead = R"(<?xml version="1.0" encoding="UTF-8"?>
<Dimona xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="Dimona_20241.xsd">)";

// A data file of an earlier run that declares no one.
inline const std::string kEarlierDocument = kDocumentHead + "</Dimona>";

// The row-2 values every Form repeats, as the document writes them.
struct FormHeader {
  std::string referentie = "INST42";
  std::string van = "2024-09-01";
  std::string tot = "2024-09-30";
  std::string noss = "123456789";
};

// One Form as the document lays it out for the stamp 2024-09-03 08:05:09.042,
// each line after a "\n" (crlf() makes them the document's line breaks).
inline std::string formText(const std::string& inss, const std::string& nature,
                            const FormHeader& header = {}) {
  return R"(
  <Form>
    <Identification>DIMONA</Identification>
    <FormCreationDate>2024-09-03</FormCreationDate>
    <FormCreationHour>08:05:09.042</FormCreationHour>
    <AttestationStatus>0</AttestationStatus>
    <TypeForm>SU</TypeForm>
    <Reference>
      <ReferenceType>1</ReferenceType>
      <ReferenceOrigin>1</ReferenceOrigin>
      <ReferenceNbr>)" +
         header.referentie + R"(</ReferenceNbr>
    </Reference>
    <DimonaIn>
      <StartingDate>)" +
         header.van + R"(</StartingDate>
      <EndingDate>)" +
         header.tot + R"(</EndingDate>
      <EmployerId>
        <NOSSRegistrationNbr>)" +
         header.noss + R"(</NOSSRegistrationNbr>
      </EmployerId>
      <NaturalPerson>
        <INSS>)" +
         inss + R"(</INSS>
      </NaturalPerson>
      <DimonaFeatures>
        <JointCommissionNbr>XXX</JointCommissionNbr>
        <WorkerType>STG</WorkerType>
      </DimonaFeatures>
      <SmallStatutesInformation>
        <EmploymentNature>)" +
         nature + R"(</EmploymentNature>
        <WorkerStatus>F2</WorkerStatus>
      </SmallStatutesInformation>
    </DimonaIn>
  </Form>)";
}

// The data file examples/voorbeeld.xlsx converts to, for the stamp above.
inline std::string exampleDocument() {
  const FormHeader header{"12345SEPT24", "2024-09-01", "2024-09-30", "175110801"};
  return crlf(kDocumentHead + formText("85073003328", "WORKER", header) +
              formText("01020312345", "EMPLOYEE", header) +
              formText("90122445820", "WORKER", header) +
              formText("78031521227", "EMPLOYEE", header) + "\n</Dimona>");
}

}  // namespace testing
}  // namespace tv
