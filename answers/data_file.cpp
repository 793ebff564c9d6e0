/*
 * Streams one data file through a handler that gathers a person per Form, with the number of the
 * person and of the employer. On each start tag the handler decides from depth and parent whether
 * the text is wanted, and on the end tag it stores that text. Two flags outlive the reading, and
 * readDataFile turns them into its error or its empty result.
 */
#include "answers/data_file.h"

#include <string_view>
#include <utility>

namespace tv {
namespace {

constexpr std::string_view kRoot = "Dimona";

// Form (depth 1), one block under it (DimonaIn and the like, depth 2), then
// NaturalPerson/INSS or EmployerId/NOSSRegistrationNbr (depths 3 and 4).
class DataFileReading final : public XmlFileHandler {
 public:
  explicit DataFileReading(std::size_t mostPersons) : mostPersons_(mostPersons) {}

  Next startElement(std::string_view local, int depth) override {
    if (depth == 0) {
      if (local != kRoot) return Next::kStop;
      dimona_ = true;
      return Next::kSkipText;
    }
    if (depth == 1) {
      // Set anew by every element at depth 1, so a sibling that is not a Form also ends the
      // previous Form's collecting.
      inForm_ = local == "Form";
      if (inForm_) {
        // Checked before adding: with a limit of 2, the third Form stops the reading while two
        // persons are held.
        if (persons_.size() == mostPersons_) {
          tooMany_ = true;
          return Next::kStop;
        }
        persons_.emplace_back();
      }
    }
    if (depth == 3) parent_ = std::string(local);
    if (inForm_ && depth == 4 &&
        ((parent_ == "NaturalPerson" && local == "INSS") ||
         (parent_ == "EmployerId" && local == "NOSSRegistrationNbr"))) {
      return Next::kKeepText;
    }
    return Next::kSkipText;
  }

  void endElement(std::string_view local, int depth, std::string_view text) override {
    if (!inForm_ || depth != 4) return;
    DeclaredPerson& person = persons_.back();
    // The first value that is not empty stays; a repeated INSS in the same Form changes nothing.
    if (local == "INSS" && person.inss.empty()) person.inss = xmlValue(text);
    if (local == "NOSSRegistrationNbr" && person.employer.empty()) {
      person.employer = xmlValue(text);
    }
  }

  void documentType(std::string_view) override {}

  bool dimona() const { return dimona_; }
  bool tooMany() const { return tooMany_; }
  std::vector<DeclaredPerson> persons() && { return std::move(persons_); }

 private:
  std::size_t mostPersons_;
  bool dimona_ = false;
  bool inForm_ = false;
  bool tooMany_ = false;
  std::string parent_;
  std::vector<DeclaredPerson> persons_;
};

}  // namespace

Result<std::optional<std::vector<DeclaredPerson>>> readDataFile(const std::filesystem::path& path,
                                                                std::size_t mostPersons,
                                                                const XmlFileLimits& limits) {
  DataFileReading reading(mostPersons);
  if (Status read = readXmlFile(path, reading, limits); !read.ok()) return std::move(read).error();
  // Comes before the list is handed out, since a reading stopped at the limit holds only the first
  // persons.
  if (reading.tooMany()) {
    return Error{Error::Kind::kLimit, "more than " + std::to_string(mostPersons) + " persons", {}};
  }
  // Distinct from an empty list, which is a Dimona file without any Form.
  if (!reading.dimona()) return std::optional<std::vector<DeclaredPerson>>();
  return std::optional<std::vector<DeclaredPerson>>(std::move(reading).persons());
}

}  // namespace tv
