#include "ui/core/window_texts.h"

namespace tv::texts {

std::string ownerButtonText() {
  std::string text(kOwnerNotice);
  text += kVersionText;
  return text;
}

std::string moreProblemsText(std::size_t more) {
  return "… en " + std::to_string(more) + " andere";
}

}  // namespace tv::texts
