/*
 * Finds the persons that data files already in a folder declare for the same employer in an
 * overlapping period. findDeclaredBefore selects candidates by name, sorts them and streams each
 * through a fresh FormsHandler, which keeps its place in the XML as a stack of zones, gathers four
 * texts per Form and judges the Form at its end tag. A file's numbers enter the result only after
 * its parse has succeeded, so a file that breaks off halfway adds nothing. fileDeclaring later
 * turns the index stored with a number back into a file name.
 */
#include "conversion/declared_before.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

#include "conversion/platform/directory_entry.h"
#include "xlsx/plain_file.h"
#include "xlsx/xml_stream.h"

namespace tv {
namespace {

constexpr std::string_view kDataFilePrefix = "FI.DIMN.";
constexpr std::size_t kChunkSize = 64 * 1024;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

// A registration number as compared: digits without leading zeros, anything
// else as it stands.
std::string_view employerKey(std::string_view text) {
  // "0012345" and "12345" give the same key. "000" gives "0" rather than an empty key, so it stays
  // distinct from an absent number. The result is a view into `text`.
  if (!allDigits(text)) return text;
  const std::size_t first = text.find_first_not_of('0');
  return first == std::string_view::npos ? text.substr(text.size() - 1) : text.substr(first);
}

// "YYYY-MM-DD", which compares as text in the order of the days.
bool isDate(std::string_view text) {
  // The size test comes first and keeps the indexing in range. Only the form is checked, not
  // whether the day exists.
  return text.size() == 10 && text[4] == '-' && text[7] == '-' &&
         allDigits(text.substr(0, 4)) && allDigits(text.substr(5, 2)) &&
         allDigits(text.substr(8, 2));
}

// The elements of a data file that are read, by where they stand.
enum class Zone : std::uint8_t {
  kOther,
  kDimona,         // the root
  kForm,           // /Dimona/Form
  kDimonaIn,       // .../Form/DimonaIn
  kStartingDate,   // .../DimonaIn/StartingDate
  kEndingDate,     // .../DimonaIn/EndingDate
  kEmployerId,     // .../DimonaIn/EmployerId
  kNoss,           // .../EmployerId/NOSSRegistrationNbr
  kNaturalPerson,  // .../DimonaIn/NaturalPerson
  kInss,           // .../NaturalPerson/INSS
};

// The zone an element named `local` (in no namespace) opens inside `parent`.
Zone zoneOf(Zone parent, std::string_view local) {
  switch (parent) {
    case Zone::kDimona:
      return local == "Form" ? Zone::kForm : Zone::kOther;
    case Zone::kForm:
      return local == "DimonaIn" ? Zone::kDimonaIn : Zone::kOther;
    case Zone::kDimonaIn:
      if (local == "StartingDate") return Zone::kStartingDate;
      if (local == "EndingDate") return Zone::kEndingDate;
      if (local == "EmployerId") return Zone::kEmployerId;
      if (local == "NaturalPerson") return Zone::kNaturalPerson;
      return Zone::kOther;
    case Zone::kEmployerId:
      return local == "NOSSRegistrationNbr" ? Zone::kNoss : Zone::kOther;
    case Zone::kNaturalPerson:
      return local == "INSS" ? Zone::kInss : Zone::kOther;
    default:
      // kOther ends here too, so nothing below an unknown element is read, whatever its name.
      return Zone::kOther;
  }
}

// The national numbers of the Forms of one data file that declare the
// employer for a period overlapping the batch's.
class FormsHandler final : public XmlHandler {
 public:
  // Keeps views only, the employer's key included: the three texts must outlive the handler.
  FormsHandler(std::string_view employer, std::string_view van, std::string_view tot)
      : employer_(employerKey(employer)), van_(van), tot_(tot) {}

  std::vector<std::uint64_t> numbers;

  void startElement(XmlStream& stream, XmlName name, const XmlAttributes&) override {
    // depth_ counts every open element, also those too deep to have a place in zones_; the clamp
    // keeps the index in range for them.
    const Zone parent = depth_ == 0 ? Zone::kOther : zones_[std::min(depth_, kDeepest) - 1];
    Zone zone = Zone::kOther;
    if (depth_ == 0) {
      if (!name.ns.empty() || name.local != "Dimona") {
        // Failing the stream makes the parse fail, which gets the file listed as unread.
        stream.fail(Error{Error::Kind::kDamaged, "the root element is not Dimona", stream.where()});
        return;
      }
      zone = Zone::kDimona;
    } else if (name.ns.empty() && depth_ < kDeepest) {
      zone = zoneOf(parent, name.local);
    }
    if (depth_ < kDeepest) zones_[depth_] = zone;
    ++depth_;
    // A fresh Form keeps a missing element from inheriting the previous Form's value; a leftover
    // end date would close a period that runs on.
    if (zone == Zone::kForm) form_ = Form{};
    // A child element inside a value sets this to null, so its text is not mixed in. A repeated
    // element starts again empty: the last one counts.
    into_ = textOf(zone);
    if (into_ != nullptr) into_->clear();
  }

  void endElement(XmlStream&, XmlName) override {
    --depth_;
    into_ = nullptr;
    // After the decrement, zones_[depth_] is the element that just ended.
    if (depth_ < kDeepest && zones_[depth_] == Zone::kForm) judge();
  }

  void characters(XmlStream&, std::string_view text) override {
    if (into_ == nullptr) return;
    // Text may come in pieces. With 30 characters held, a piece of 5 exceeds the 2 left, and the
    // 33 question marks stored instead are neither digits nor a date. The min keeps the
    // subtraction from wrapping once those 33 are held.
    if (text.size() > kLongest - std::min(into_->size(), kLongest)) {
      into_->assign(kLongest + 1, '?');  // too long to be what is looked for
      return;
    }
    into_->append(text);
  }

 private:
  // Deeper than INSS nothing is read.
  static constexpr std::size_t kDeepest = 6;
  // Longer than any value looked for.
  static constexpr std::size_t kLongest = 32;

  struct Form {
    std::string start, end, employer, inss;
  };

  std::string* textOf(Zone zone) {
    switch (zone) {
      case Zone::kStartingDate:
        return &form_.start;
      case Zone::kEndingDate:
        return &form_.end;
      case Zone::kNoss:
        return &form_.employer;
      case Zone::kInss:
        return &form_.inss;
      default:
        return nullptr;
    }
  }

  // The Form just ended: its national number kept when it counts.
  void judge() {
    // Eleven digits fit in 64 bits, so the stoull below cannot throw.
    if (form_.inss.size() != 11 || !allDigits(form_.inss)) return;
    if (employerKey(form_.employer) != employer_) return;
    if (!isDate(form_.start)) return;
    // Without an end date the period runs on.
    if (!form_.end.empty() && !isDate(form_.end)) return;
    // Both bounds are inclusive. For a batch from 2024-03-01 to 2024-03-31, a Form starting on
    // 2024-03-31 overlaps, and one ending on 2024-02-29 does not.
    const bool overlaps = form_.start <= tot_ && (form_.end.empty() || van_ <= form_.end);
    if (overlaps) numbers.push_back(std::stoull(form_.inss));
  }

  std::string_view employer_;
  std::string_view van_;
  std::string_view tot_;
  std::size_t depth_ = 0;
  std::array<Zone, kDeepest> zones_{};
  Form form_;
  std::string* into_ = nullptr;
};

}  // namespace

std::optional<std::string_view> DeclaredBefore::fileDeclaring(std::uint64_t number) const {
  const std::optional<std::uint32_t> file = numbers_.find(number);
  if (!file) return std::nullopt;
  // Indexes are stored from 1. The view returned points into files_ and lives no longer than it.
  return files_[*file - 1];
}

bool couldBeDataFileOf(std::string_view name, const HeaderFields& header) {
  // FI.DIMN.<sender>.
  if (!name.starts_with(kDataFilePrefix)) return false;
  name.remove_prefix(kDataFilePrefix.size());
  if (!name.starts_with(header.IdVerzender)) return false;
  name.remove_prefix(header.IdVerzender.size());
  if (!name.starts_with('.')) return false;
  name.remove_prefix(1);
  // <date>.
  if (name.size() < 9 || !allDigits(name.substr(0, 8)) || name[8] != '.') return false;
  name.remove_prefix(9);
  // <sequence>.<type>.1.1
  const std::string ending = "." + header.Bestandstype + ".1.1";
  // The strict comparison demands at least one character of sequence: with type "X", "00001.X.1.1"
  // passes and ".X.1.1" does not.
  return name.size() > ending.size() && name.ends_with(ending);
}

DeclaredBefore findDeclaredBefore(const std::filesystem::path& folder, const HeaderFields& header,
                                  std::uint64_t maxSize) {
  DeclaredBefore found;
  Result<std::vector<std::string>> names = namesInFolder(folder);
  if (!names) {
    found.folderUnread_ = true;
    return found;
  }
  std::vector<std::string> candidates;
  for (std::string& name : *names) {
    if (couldBeDataFileOf(name, header)) candidates.push_back(std::move(name));
  }
  std::sort(candidates.begin(), candidates.end());
  // Held outside the loop because each handler keeps a view into it.
  const std::string employer = cellText(header.stamnr);
  for (std::string& name : candidates) {
    const std::filesystem::path path = folder / std::filesystem::path(name);
    // Anything but a regular file is skipped without being listed as unread.
    if (entryKind(path) != EntryKind::kFile) continue;
    const Status read = [&]() -> Status {
      try {
        FormsHandler forms(employer, header.van, header.tot);
        Result<std::unique_ptr<PlainFile>> file = PlainFile::open(path, name, maxSize);
        if (!file) return std::move(file).error();
        if (Status parsed = parseWhole(std::move(*file), forms, kChunkSize); !parsed) return parsed;
        if (forms.numbers.empty()) return {};
        found.files_.push_back(name);
        // Taken after the push, so the first file kept gets 1.
        const auto index = static_cast<std::uint32_t>(found.files_.size());
        for (const std::uint64_t number : forms.numbers) found.numbers_.add(number, index);
        return {};
      } catch (const std::bad_alloc&) {
        // Running out of memory costs this one file; the loop goes on with the next.
        return Error{Error::Kind::kLimit, "out of memory", name};
      }
    }();
    if (!read) found.unread_.push_back({std::move(name), read.error().kind});
  }
  return found;
}

}  // namespace tv
