#pragma once

// Every text the window shows of its own, in one place. The conversion's
// messages (refusals, write failures, the success report) live in the core.

#include <QLatin1StringView>
#include <QStringView>
#include <QUtf8StringView>
#include <array>
#include <string_view>

#include "ui/deployment_texts.h"

namespace tv::texts {

inline constexpr QLatin1StringView kWindowTitle{"Tessavir"};

// Who deploys the tool and whom its users call: build settings, in UTF-8
// (cmake/deployment_texts.cmake). The owner button reads the owner notice
// followed by the version text. The support line should be short enough to
// stand whole on the canvas, centred on its point, as the default is.
inline constexpr QUtf8StringView kOwnerNotice{TESSAVIR_OWNER_NOTICE};
inline constexpr QLatin1StringView kVersionText{" Versie 2024/1 geldig tot 30/09/2024"};
inline constexpr QUtf8StringView kSupportLine{TESSAVIR_SUPPORT_LINE};

// A text on the canvas, centred on (x, y).
struct CanvasText {
  int x;
  int y;
  QUtf8StringView text;
};

inline constexpr std::array<CanvasText, 5> kCanvasTexts{{
    {115, 150, QUtf8StringView{"Tessavir Excel -> XML"}},
    {276, 180,
     QUtf8StringView{"Stap 1: Maak je Excel input bestand op basis van dimona_template.xlsx aan."}},
    {257, 210,
     QUtf8StringView{"Stap 2: Via knop 'Open Excel bestand', kies het aangemaakte bestand."}},
    {208, 240, QUtf8StringView{"Stap 3: Volgende bestanden aangemaakt  FI... en GO... "}},
    {220, 310, kSupportLine},
}};

inline constexpr QLatin1StringView kOpenButton{"Open Excel bestand"};
inline constexpr QLatin1StringView kLeaveButton{"Verlaten"};

inline constexpr QLatin1StringView kChooseTitle{"Kies bestand"};
inline constexpr QLatin1StringView kXlsxFilter{"xlsx bestanden (*.xlsx)"};
inline constexpr QLatin1StringView kAllFilesFilter{"alle bestanden (*.*)"};

inline constexpr QLatin1StringView kNoFileTitle{"Lege bestandsnaam"};
inline constexpr QLatin1StringView kNoFileText{"Geen excel bestand gekozen"};
inline constexpr QLatin1StringView kWrongFileTitle{"Verkeerd bestand"};
inline constexpr QLatin1StringView kWrongFileText{"Geen .xlsx bestand gekozen"};

// Below a run's box, after an empty line: the warnings of a success, or the
// further problems of a refusal, at most kProblemLines of them, then how many
// more there are (%1).
inline constexpr QLatin1StringView kWarningsHeading{"Let op:"};
inline constexpr QLatin1StringView kFurtherProblemsHeading{"Ook gevonden:"};
inline constexpr QStringView kMoreProblems{u"\u2026 en %1 andere"};
inline constexpr int kProblemLines = 10;
// Before each detail of a listed problem, on the lines under it.
inline constexpr std::string_view kDetailIndent{"  "};

}  // namespace tv::texts
