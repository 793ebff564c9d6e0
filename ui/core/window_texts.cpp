/*
 * Builds the window's texts that depend on build settings or a count, looking up the language on
 * each call, so nothing here is kept from before useLanguage().
 */
#include "ui/core/window_texts.h"

#include "base/text_pattern.h"
#include "base/version.h"
#include "ui/core/deployment_texts.h"

namespace tv::texts {
namespace {

// The deployer's texts in the language in use; Dutch's when it has none.
const DeploymentTexts& deployed() {
  for (const DeploymentTexts& texts : kDeploymentTexts) {
    if (texts.language == languageInUse()) return texts;
  }
  return kDeploymentTexts[0];
}

}  // namespace

std::string_view ownerNotice() { return deployed().ownerNotice; }

std::string_view supportLine() { return deployed().supportLine; }

std::string ownerButtonText() {
  std::string text(ownerNotice());
  // Translated before it is filled, since the catalog knows the text with its placeholders, not
  // with a version in it.
  text += fillPattern(tr(kVersionText),
                      {{"versie", kVersionWritten}, {"geldig_tot", kVersionValidUntil}});
  return text;
}

std::string moreProblemsText(std::size_t more) {
  std::string text(trn("\u2026 en {aantal} andere", "\u2026 en {aantal} andere", more));
  // A translation without the placeholder is returned as it stands; otherwise 12 gives "… en 12
  // andere" in Dutch.
  if (const std::size_t at = text.find("{aantal}"); at != std::string::npos) {
    text.replace(at, std::string_view("{aantal}").size(), std::to_string(more));
  }
  return text;
}

}  // namespace tv::texts
