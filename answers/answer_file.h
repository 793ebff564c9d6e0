#pragma once

// An answer of the channel to a data file, read as it was received: the
// acknowledgement (root ACRF, one Form per data file received) and the
// notification (root NOTIFICATION, one Form per declaration). Values are
// kept as received, white space around them taken off; judging them is left
// to the results. Elements the reading does not know are passed over.

#include <cstddef>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "answers/xml_file.h"
#include "base/result.h"

namespace tv {

// ACRF/Form: how one data file was received.
struct Reception {
  std::string fileName;               // FileReference/FileName: the data file
  std::string resultCode;             // ReceptionResult/ResultCode: 1 received, 0 refused
  std::vector<std::string> errorIds;  // ReceptionResult/ErrorID, in order

  friend bool operator==(const Reception&, const Reception&) = default;
};

struct Acknowledgement {
  std::vector<Reception> receptions;
  friend bool operator==(const Acknowledgement&, const Acknowledgement&) = default;
};

// HandlingResult/AnomalyReport.
struct Anomaly {
  std::string errorId;       // ErrorID: zone or block, "-", three digits
  std::string anomalyClass;  // AnomalyClass, the severity; may be empty
  std::string label;         // AnomalyLabel; may be empty

  friend bool operator==(const Anomaly&, const Anomaly&) = default;
};

// NOTIFICATION/Form: how one declaration was handled.
struct Declaration {
  std::string fileName;  // FileReference/FileName: the data file it came in
  std::string employer;  // EmployerId/NOSSRegistrationNbr
  std::string inss;      // NaturalPerson/INSS
  std::string resultCode;              // HandlingResult/ResultCode
  std::vector<Anomaly> anomalies;      // HandlingResult/AnomalyReport, in order
  std::string periodId;  // HandlingResult/ImpactReport/DimonaImpactReport/DimonaPeriodId

  friend bool operator==(const Declaration&, const Declaration&) = default;
};

struct Notification {
  std::vector<Declaration> declarations;
  friend bool operator==(const Notification&, const Notification&) = default;
};

// Well-formed XML whose root is neither ACRF nor NOTIFICATION.
struct OtherDocument {
  std::string root;  // the root's local name
  friend bool operator==(const OtherDocument&, const OtherDocument&) = default;
};

using AnswerFile = std::variant<Acknowledgement, Notification, OtherDocument>;

// Reads the file at `path`. Errors as readXmlFile's, and kLimit for a
// notification with more than `mostDeclarations` Forms. A document type
// declaration is refused whatever root it names.
Result<AnswerFile> readAnswerFile(const std::filesystem::path& path,
                                  std::size_t mostDeclarations, const XmlFileLimits& limits = {});

// How a file looks before it is read whole: an answer, or not.
enum class FileLook {
  kAnswer,     // its root is ACRF or NOTIFICATION (or its document type names one)
  kNotAnswer,  // well-formed up to its root, which is another; or no XML at all
};

// Reads the file at `path` up to its root's start. An Error only when it
// cannot be opened or read (kIo).
Result<FileLook> lookAtFile(const std::filesystem::path& path, const XmlFileLimits& limits = {});

}  // namespace tv
