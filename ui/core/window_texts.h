#pragma once

// Every text the window shows of its own, in UTF-8, in one place, for both
// front-ends. The conversion's messages (refusals, write failures, the
// success report) live in the conversion core.

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/core/deployment_texts.h"

namespace tv::texts {

inline constexpr std::string_view kWindowTitle = "Tessavir";

// Who deploys the tool and whom its users call: build settings, in UTF-8
// (cmake/deployment_texts.cmake). The owner button reads the owner notice
// followed by the version text. The support line should be short enough to
// stand whole on the canvas, centred on its point, as the default is.
inline constexpr std::string_view kOwnerNotice = TESSAVIR_OWNER_NOTICE;
inline constexpr std::string_view kVersionText = " Versie 2024/1 geldig tot 30/09/2024";
inline constexpr std::string_view kSupportLine = TESSAVIR_SUPPORT_LINE;

// The owner button's label: the owner notice, then the version text.
std::string ownerButtonText();

// The texts on the canvas, in the order they stand (their places are in
// ui/core/window_layout.h).
inline constexpr std::string_view kHeading = "Tessavir Excel -> XML";
inline constexpr std::string_view kStep1 =
    "Stap 1: Maak je Excel input bestand op basis van dimona_template.xlsx aan.";
inline constexpr std::string_view kStep2 =
    "Stap 2: Via knop 'Open Excel bestand', kies het aangemaakte bestand.";
inline constexpr std::string_view kStep3 = "Stap 3: Volgende bestanden aangemaakt  FI... en GO... ";

inline constexpr std::string_view kOpenButton = "Open Excel bestand";
inline constexpr std::string_view kLeaveButton = "Verlaten";

// The file-open dialog and its two filters, each a name and a pattern; the
// first is selected when the dialog opens.
inline constexpr std::string_view kChooseTitle = "Kies bestand";
inline constexpr std::string_view kXlsxFilterName = "xlsx bestanden";
inline constexpr std::string_view kXlsxFilterPattern = "*.xlsx";
inline constexpr std::string_view kAllFilesFilterName = "alle bestanden";
inline constexpr std::string_view kAllFilesFilterPattern = "*.*";

// The boxes of the workbook's choice.
inline constexpr std::string_view kNoFileTitle = "Lege bestandsnaam";
inline constexpr std::string_view kNoFileText = "Geen excel bestand gekozen";
inline constexpr std::string_view kWrongFileTitle = "Verkeerd bestand";
inline constexpr std::string_view kWrongFileText = "Geen .xlsx bestand gekozen";
// More than one file dropped on the window or given to the program at once.
inline constexpr std::string_view kTooManyFilesTitle = "Te veel bestanden";
inline constexpr std::string_view kTooManyFilesText =
    "Meer dan één bestand gekozen; kies één .xlsx bestand";

// Below a run's box, after an empty line: the warnings of a success, or the
// further problems of a refusal, at most kProblemLines of them, then how many
// more there are (moreProblemsText).
inline constexpr std::string_view kWarningsHeading = "Let op:";
inline constexpr std::string_view kFurtherProblemsHeading = "Ook gevonden:";
inline constexpr std::size_t kProblemLines = 10;
// Before each detail of a listed problem, on the lines under it.
inline constexpr std::string_view kDetailIndent = "  ";

// The question before a pair with warnings is written: its title, the
// question under the warnings, and its two buttons; the second is the default.
inline constexpr std::string_view kWarningsQuestionTitle = "Waarschuwingen in Excel bestand";
inline constexpr std::string_view kWarningsQuestion = "Toch aanmaken?";
inline constexpr std::string_view kCreateButton = "Aanmaken";
inline constexpr std::string_view kDontCreateButton = "Niet aanmaken";

// "… en 5 andere": how many problems the list leaves out.
std::string moreProblemsText(std::size_t more);

// What the program says when something unforeseen stopped it, before the
// account of what happened.
inline constexpr std::string_view kUnexpectedFailureTitle = "Onverwachte fout";
inline constexpr std::string_view kUnexpectedFailure = "Onverwachte fout in het programma: ";
inline constexpr std::string_view kUnknownCause = "onbekende oorzaak";

}  // namespace tv::texts
