#pragma once

// Every text the window shows of its own, in UTF-8, in one place, for both
// front-ends: written in Dutch and marked for the catalogs (N_), told in the
// language in use where they are shown (tr, texts/texts.h). The conversion's
// messages (refusals, write failures, the success report) live in the
// conversion core.

#include <cstddef>
#include <string>
#include <string_view>

#include "texts/texts.h"

namespace tv::texts {

inline constexpr std::string_view kWindowTitle = N_("Tessavir");

// Who deploys the tool and whom its users call: build settings, in UTF-8,
// one of each per language (cmake/deployment_texts.cmake), in the language in
// use. The owner button reads the owner notice followed by the version text,
// whose {versie} and {geldig_tot} are the version and its last day
// (base/version.h).
// The support line should be short enough to stand whole on the canvas,
// centred on its point, as the default is.
std::string_view ownerNotice();
std::string_view supportLine();
inline constexpr std::string_view kVersionText = N_(" Versie {versie} geldig tot {geldig_tot}");

// The owner button's label: the owner notice, then the version text.
std::string ownerButtonText();

// The texts on the canvas, in the order they stand (their places are in
// ui/core/window_layout.h).
inline constexpr std::string_view kHeading = N_("Tessavir Excel -> XML");
inline constexpr std::string_view kStep1 =
    N_("Stap 1: Maak je Excel input bestand op basis van dimona_template.xlsx aan.");
inline constexpr std::string_view kStep2 =
    N_("Stap 2: Via knop 'Open Excel bestand', kies het aangemaakte bestand.");
inline constexpr std::string_view kStep3 = N_("Stap 3: Volgende bestanden aangemaakt  FI... en GO... ");

inline constexpr std::string_view kOpenButton = N_("Open Excel bestand");
inline constexpr std::string_view kLeaveButton = N_("Verlaten");

// The file-open dialog and its three filters, each a name and a pattern; the
// first is selected when the dialog opens. The second shows the channel's
// answers.
inline constexpr std::string_view kChooseTitle = N_("Kies bestand");
inline constexpr std::string_view kXlsxFilterName = N_("xlsx bestanden");
inline constexpr std::string_view kXlsxFilterPattern = "*.xlsx";
inline constexpr std::string_view kAnswersFilterName = N_("Dimona antwoorden");
inline constexpr std::string_view kAnswersFilterPattern = "FO.*";
inline constexpr std::string_view kAllFilesFilterName = N_("alle bestanden");
inline constexpr std::string_view kAllFilesFilterPattern = "*.*";

// The boxes of the workbook's choice.
inline constexpr std::string_view kNoFileTitle = N_("Lege bestandsnaam");
inline constexpr std::string_view kNoFileText = N_("Geen excel bestand gekozen");
inline constexpr std::string_view kWrongFileTitle = N_("Verkeerd bestand");
inline constexpr std::string_view kWrongFileText = N_("Geen .xlsx bestand gekozen");
// More than one file dropped on the window or given to the program at once.
inline constexpr std::string_view kTooManyFilesTitle = N_("Te veel bestanden");
inline constexpr std::string_view kTooManyFilesText =
    N_("Meer dan één bestand gekozen; kies één .xlsx bestand");

// Below a run's box, after an empty line: the warnings of a success, or the
// further problems of a refusal, at most kProblemLines of them, then how many
// more there are (moreProblemsText).
inline constexpr std::string_view kWarningsHeading = N_("Let op:");
inline constexpr std::string_view kFurtherProblemsHeading = N_("Ook gevonden:");
inline constexpr std::size_t kProblemLines = 10;
// Before each detail of a listed problem, on the lines under it.
inline constexpr std::string_view kDetailIndent = "  ";

// The question before a pair with warnings is written: its title, the
// question under the warnings, and its two buttons; the second is the default.
inline constexpr std::string_view kWarningsQuestionTitle = N_("Waarschuwingen in Excel bestand");
inline constexpr std::string_view kWarningsQuestion = N_("Toch aanmaken?");
inline constexpr std::string_view kCreateButton = N_("Aanmaken");
inline constexpr std::string_view kDontCreateButton = N_("Niet aanmaken");

// "… en 5 andere": how many problems the list leaves out.
std::string moreProblemsText(std::size_t more);

// What the program says when something unforeseen stopped it, before the
// account of what happened.
inline constexpr std::string_view kUnexpectedFailureTitle = N_("Onverwachte fout");
inline constexpr std::string_view kUnexpectedFailure = N_("Onverwachte fout in het programma: ");
inline constexpr std::string_view kUnknownCause = N_("onbekende oorzaak");

}  // namespace tv::texts
