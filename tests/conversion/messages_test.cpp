#include "conversion/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>

namespace tv {
namespace {

TEST(Messages, WriteFailuresGiveTheirReasonInDutch) {
  const struct {
    std::errc code;
    std::string reason;
  } cases[] = {
      {std::errc::permission_denied, "geen toestemming om het bestand in deze map te schrijven"},
      {std::errc::operation_not_permitted,
       "geen toestemming om het bestand in deze map te schrijven"},
      {std::errc::no_space_on_device, "de schijf is vol"},
      {std::errc::read_only_file_system, "de schijf is alleen-lezen"},
      {std::errc::is_a_directory, "er bestaat al een map met die naam"},
      {std::errc::io_error, "the system's own words"},  // no Dutch reason: the system's
  };
  for (const auto& c : cases) {
    const std::error_code code = std::make_error_code(c.code);
    SCOPED_TRACE(code.message());
    const Message message = writeFailureMessage("GO.DIMN.X.20240903.00001.T.1",
                                                writeFailureOf(code), "the system's own words");
    EXPECT_EQ(message.title, "Fout bij aanmaken bestanden");
    EXPECT_EQ(message.text,
              "Het bestand GO.DIMN.X.20240903.00001.T.1 kon niet aangemaakt worden: " + c.reason);
  }
  EXPECT_EQ(writeFailureOf(std::error_code()), WriteFailure::kOther);
}

}  // namespace
}  // namespace tv
