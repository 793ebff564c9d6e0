#pragma once

// The data file an answer names (FI.DIMN.…, root Dimona): who it declared,
// in order, for telling who got no answer and whose employer an answer is
// for. Read as untrusted input, as the answers are.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "answers/xml_file.h"
#include "base/result.h"

namespace tv {

// One Form of the data file.
struct DeclaredPerson {
  std::string inss;      // */NaturalPerson/INSS, as written
  std::string employer;  // */EmployerId/NOSSRegistrationNbr, as written

  friend bool operator==(const DeclaredPerson&, const DeclaredPerson&) = default;
};

// The persons of the data file at `path`, one per Form, in order; std::nullopt
// when its root is not Dimona. Errors as readXmlFile's, and kLimit for more
// than `mostPersons` Forms.
Result<std::optional<std::vector<DeclaredPerson>>> readDataFile(const std::filesystem::path& path,
                                                                std::size_t mostPersons,
                                                                const XmlFileLimits& limits = {});

}  // namespace tv
