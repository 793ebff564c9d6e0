/*
 * Streams an answer's XML through a handler that fills an acknowledgement or a notification as the
 * elements pass. The names on the way down from the root are remembered, so that a start or an end
 * can be matched against the fixed paths below. At a start the handler opens a new record where
 * one begins and asks for the text of the wanted elements; at the matching end it stores that text
 * in the record opened last. A lighter handler stops at the root and tells whether a file is worth
 * reading at all.
 */
#include "answers/answer_file.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace tv {
namespace {

constexpr std::string_view kAcknowledgementRoot = "ACRF";
constexpr std::string_view kNotificationRoot = "NOTIFICATION";

// The open elements' local names from the root on, kept only as deep as
// the answers' values lie.
class OpenElements {
 public:
  // The deepest path below has five names, so its element lies at depth 5. A longer path must keep
  // its depth below this number, or at() answers false for it.
  static constexpr int kKept = 8;

  void open(std::string_view name, int depth) {
    // A deeper element leaves the kept names alone, so those of its ancestors still hold when the
    // reading comes back up.
    if (depth < kKept) names_[static_cast<std::size_t>(depth)] = name;
    depth_ = depth;
  }
  void close(int depth) { depth_ = depth - 1; }

  // Whether the element at `depth` (the one just opened or about to close)
  // lies at `path`, its names from the root's first child on.
  template <std::size_t N>
  bool at(int depth, const std::array<std::string_view, N>& path) const {
    // The root has depth 0 and is not part of a path, so a path of N names can match at depth N
    // and nowhere else: the ErrorID of an anomaly has four names and lies at depth 4. Names left
    // over from elements closed earlier lie deeper than that and are not compared.
    if (depth != static_cast<int>(N) || depth >= kKept) return false;
    for (std::size_t i = 0; i < N; ++i) {
      if (names_[i + 1] != path[i]) return false;
    }
    return true;
  }

 private:
  std::array<std::string, kKept> names_;
  int depth_ = -1;
};

template <class... Names>
constexpr auto path(Names... names) {
  return std::array<std::string_view, sizeof...(Names)>{names...};
}

// The values of an acknowledgement's Forms.
constexpr auto kReceptionForm = path("Form");
constexpr auto kReceptionFile = path("Form", "FileReference", "FileName");
constexpr auto kReceptionResult = path("Form", "ReceptionResult", "ResultCode");
constexpr auto kReceptionError = path("Form", "ReceptionResult", "ErrorID");

// The values of a notification's Forms.
constexpr auto kDeclarationForm = path("Form");
constexpr auto kDeclarationFile = path("Form", "FileReference", "FileName");
constexpr auto kDeclarationEmployer = path("Form", "EmployerId", "NOSSRegistrationNbr");
constexpr auto kDeclarationInss = path("Form", "NaturalPerson", "INSS");
constexpr auto kDeclarationResult = path("Form", "HandlingResult", "ResultCode");
constexpr auto kAnomaly = path("Form", "HandlingResult", "AnomalyReport");
constexpr auto kAnomalyError = path("Form", "HandlingResult", "AnomalyReport", "ErrorID");
constexpr auto kAnomalyClass = path("Form", "HandlingResult", "AnomalyReport", "AnomalyClass");
constexpr auto kAnomalyLabel = path("Form", "HandlingResult", "AnomalyReport", "AnomalyLabel");
constexpr auto kPeriodId =
    path("Form", "HandlingResult", "ImpactReport", "DimonaImpactReport", "DimonaPeriodId");

// Sets `value` to `text` unless it was set already: of a value the schema
// allows once, the first counts.
void setOnce(std::string& value, bool& set, std::string_view text) {
  // The flag decides, not the emptiness of `value`: a first element without text also counts, and
  // a later one cannot fill it in.
  if (set) return;
  value = xmlValue(text);
  set = true;
}

class AnswerReading final : public XmlFileHandler {
 public:
  explicit AnswerReading(std::size_t mostDeclarations) : mostDeclarations_(mostDeclarations) {}

  Next startElement(std::string_view local, int depth) override {
    elements_.open(local, depth);
    if (depth == 0) return root(local);
    if (acknowledgement_) {
      if (elements_.at(depth, kReceptionForm)) {
        acknowledgement_->receptions.emplace_back();
        // A new Form starts with its values unset; without this, the file name of the second Form
        // would be taken for a repeat and dropped.
        seen_ = {};
      }
      return wanted(depth, kReceptionFile, kReceptionResult, kReceptionError);
    }
    if (elements_.at(depth, kDeclarationForm)) {
      // Checked before the Form is added: with a limit of 2, the third Form finds two declarations
      // and stops the reading, so the list does not grow past the limit.
      if (notification_->declarations.size() == mostDeclarations_) {
        tooMany_ = true;
        return Next::kStop;
      }
      notification_->declarations.emplace_back();
      seen_ = {};
    } else if (elements_.at(depth, kAnomaly)) {
      // An AnomalyReport at this path lies inside a Form, whose start has already added a
      // declaration, so back() has one to give.
      notification_->declarations.back().anomalies.emplace_back();
      seenInAnomaly_ = {};
    }
    return wanted(depth, kDeclarationFile, kDeclarationEmployer, kDeclarationInss,
                  kDeclarationResult, kAnomalyError, kAnomalyClass, kAnomalyLabel, kPeriodId);
  }

  void endElement(std::string_view, int depth, std::string_view text) override {
    // An end may come before the first Form has been opened, and back() on an empty list is
    // undefined.
    if (acknowledgement_ && !acknowledgement_->receptions.empty()) {
      Reception& form = acknowledgement_->receptions.back();
      if (elements_.at(depth, kReceptionFile)) setOnce(form.fileName, seen_[0], text);
      if (elements_.at(depth, kReceptionResult)) setOnce(form.resultCode, seen_[1], text);
      // Repeats are kept here: three ErrorID elements give three entries, in document order.
      if (elements_.at(depth, kReceptionError)) form.errorIds.push_back(xmlValue(text));
    } else if (notification_ && !notification_->declarations.empty()) {
      Declaration& form = notification_->declarations.back();
      if (elements_.at(depth, kDeclarationFile)) setOnce(form.fileName, seen_[0], text);
      if (elements_.at(depth, kDeclarationEmployer)) setOnce(form.employer, seen_[1], text);
      if (elements_.at(depth, kDeclarationInss)) setOnce(form.inss, seen_[2], text);
      if (elements_.at(depth, kDeclarationResult)) setOnce(form.resultCode, seen_[3], text);
      if (elements_.at(depth, kPeriodId)) setOnce(form.periodId, seen_[4], text);
      if (!form.anomalies.empty()) {
        Anomaly& anomaly = form.anomalies.back();
        if (elements_.at(depth, kAnomalyError)) setOnce(anomaly.errorId, seenInAnomaly_[0], text);
        if (elements_.at(depth, kAnomalyClass)) {
          setOnce(anomaly.anomalyClass, seenInAnomaly_[1], text);
        }
        if (elements_.at(depth, kAnomalyLabel)) setOnce(anomaly.label, seenInAnomaly_[2], text);
      }
    }
    elements_.close(depth);
  }

  void documentType(std::string_view) override {}

  bool tooMany() const { return tooMany_; }

  // Callable on an rvalue only, as it moves the record out and leaves the handler spent.
  AnswerFile answer() && {
    if (acknowledgement_) return std::move(*acknowledgement_);
    if (notification_) return std::move(*notification_);
    return OtherDocument{std::move(root_)};
  }

 private:
  Next root(std::string_view local) {
    if (local == kAcknowledgementRoot) {
      acknowledgement_.emplace();
      return Next::kSkipText;
    }
    if (local == kNotificationRoot) {
      notification_.emplace();
      return Next::kSkipText;
    }
    root_ = std::string(local);
    return Next::kStop;
  }

  template <class... Paths>
  Next wanted(int depth, const Paths&... paths) const {
    return (elements_.at(depth, paths) || ...) ? Next::kKeepText : Next::kSkipText;
  }

  std::size_t mostDeclarations_;
  OpenElements elements_;
  std::optional<Acknowledgement> acknowledgement_;
  std::optional<Notification> notification_;
  std::string root_;
  std::array<bool, 5> seen_ = {};           // the current Form's values met
  std::array<bool, 3> seenInAnomaly_ = {};  // the current anomaly's values met
  bool tooMany_ = false;
};

// Reads up to the root.
class RootLook final : public XmlFileHandler {
 public:
  Next startElement(std::string_view local, int) override {
    answer_ = isAnswerRoot(local);
    return Next::kStop;
  }
  void endElement(std::string_view, int, std::string_view) override {}
  // Remembered in case the reading ends at the document type: a file whose document type names
  // ACRF then still counts as an answer here, and readAnswerFile gets to refuse it.
  void documentType(std::string_view root) override { answer_ = isAnswerRoot(root); }

  bool answer() const { return answer_; }

 private:
  static bool isAnswerRoot(std::string_view name) {
    return name == kAcknowledgementRoot || name == kNotificationRoot;
  }
  bool answer_ = false;
};

}  // namespace

Result<AnswerFile> readAnswerFile(const std::filesystem::path& path,
                                  std::size_t mostDeclarations, const XmlFileLimits& limits) {
  AnswerReading reading(mostDeclarations);
  if (Status read = readXmlFile(path, reading, limits); !read.ok()) return std::move(read).error();
  // The handler's own stop is no error of the reader, so the limit has to be asked for separately.
  if (reading.tooMany()) {
    return Error{Error::Kind::kLimit,
                 "more than " + std::to_string(mostDeclarations) + " declarations", {}};
  }
  return std::move(reading).answer();
}

Result<FileLook> lookAtFile(const std::filesystem::path& path, const XmlFileLimits& limits) {
  RootLook look;
  Status read = readXmlFile(path, look, limits);
  // Errors other than kIo are dropped: a file that is no XML leaves answer_ false and comes out as
  // kNotAnswer.
  if (!read.ok() && read.error().kind == Error::Kind::kIo) return std::move(read).error();
  return look.answer() ? FileLook::kAnswer : FileLook::kNotAnswer;
}

}  // namespace tv
