#pragma once

// The peers of the end-to-end benchmark: other ways of reading the same two
// parts of a generated workbook, each doing the walk of person_walk.h, so that
// tessavir-convert --dry-run can be timed against them and against inflating
// the parts alone (tessavir_floor).

#include <zip.h>

#include <string>

#include "bench/end_to_end/person_walk.h"

namespace tv::bench {

struct Peer {
  const char* name;  // as tessavir_peers takes it
  // Reads the shared strings part's texts into `texts`, in order.
  std::string (*readTexts)(zip_t* archive, SharedTexts& texts);
  // Reports the worksheet part's rows and cells to `walk`.
  std::string (*walkSheet)(zip_t* archive, PersonWalk& walk);
  // Both return an empty string on success, else what went wrong.
};

// pugixml: each part inflated whole into one buffer, parsed into a document in
// place (load_buffer_inplace, parse_default), and the document walked.
extern const Peer kPugixmlPeer;

// Expat: each part parsed as it is inflated, into Expat's own buffer
// (XML_GetBuffer, XML_ParseBuffer), its events followed.
extern const Peer kExpatPeer;

// A hand scan with memchr over the inflated bytes, a row or a string
// at a time. Correct for the generated workbook's shape only: attributes in
// the order and quoting it writes, no comments, entities, rich text or
// prefixes. It refuses a row or a string of any other shape it meets.
extern const Peer kHandScanPeer;

}  // namespace tv::bench
