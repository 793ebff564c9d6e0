/*
 * Decides what the main window does with the files it gets, until one workbook or a set of answer
 * files is accepted or the user leaves. Files given at the start, picked or dropped all end in
 * choose, save those the constructor can accept at once. gone_ marks the end, after which further
 * events change nothing.
 */
#include "ui/core/main_window_flow.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ui/core/window_texts.h"
#include "ui/core/xlsx_extension.h"

namespace tv {
namespace {

// A box of `title` and `text`, in the language in use.
Message box(std::string_view title, std::string_view text) {
  return {std::string(tr(title)), std::string(tr(text))};
}

}  // namespace

MainWindowFlow::MainWindowFlow(WindowFront& front, std::vector<std::filesystem::path> given,
                               AnswerTest isAnswer)
    : front_(front), given_(std::move(given)), isAnswer_(std::move(isAnswer)) {
  // Only files that can be accepted are settled here; others stay in given_ until shown(), when
  // the main window can own the message boxes.
  if (holdsAnswers(given_)) {
    answers_ = std::move(given_);
    given_.clear();
    gone_ = true;
  } else if (given_.size() == 1 && hasXlsxExtension(given_.front())) {
    quit(std::move(given_.front()));
    given_.clear();
  }
}

bool MainWindowFlow::holdsAnswers(const std::vector<std::filesystem::path>& files) const {
  if (!isAnswer_) return false;
  return std::any_of(files.begin(), files.end(), [&](const std::filesystem::path& file) {
    return !hasXlsxExtension(file) && isAnswer_(file);
  });
}

void MainWindowFlow::shown() {
  if (gone_ || given_.empty()) return;
  // Emptied before choosing, so a second call does not handle the same files again.
  const std::vector<std::filesystem::path> given = std::move(given_);
  given_.clear();
  choose(given);
}

void MainWindowFlow::callback() {
  if (gone_) return;
  std::optional<std::filesystem::path> chosen = front_.chooseWorkbook();
  if (!chosen || chosen->empty()) {
    front_.inform(BoxOwner::kMainWindow, box(texts::kNoFileTitle, texts::kNoFileText));
    return;
  }
  choose({std::move(*chosen)});
}

void MainWindowFlow::dropped(const std::vector<std::filesystem::path>& files) {
  if (gone_ || files.empty()) return;
  choose(files);
}

void MainWindowFlow::verlaat() {
  // Keeps a late call from clearing a workbook already accepted.
  if (gone_) return;
  filename_.reset();
  gone_ = true;
}

void MainWindowFlow::choose(const std::vector<std::filesystem::path>& files) {
  // Comes before the count test, as several files are allowed when one of them is an answer; the
  // whole list is kept. `files` must not be empty, since front() is read below.
  if (holdsAnswers(files)) {
    answers_ = files;
    gone_ = true;
    return;
  }
  if (files.size() > 1) {
    front_.inform(BoxOwner::kMainWindow, box(texts::kTooManyFilesTitle, texts::kTooManyFilesText));
    return;
  }
  if (!hasXlsxExtension(files.front())) {
    front_.inform(BoxOwner::kMainWindow, box(texts::kWrongFileTitle, texts::kWrongFileText));
    return;
  }
  quit(files.front());
}

void MainWindowFlow::quit(std::filesystem::path workbook) {
  filename_ = std::move(workbook);
  gone_ = true;
}

}  // namespace tv
