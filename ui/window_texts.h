#pragma once

// Every text the window shows of its own, in one place. The conversion's
// messages (refusals, write failures, the success report) live in the core.

#include <QLatin1StringView>
#include <QStringView>
#include <array>
#include <string_view>

namespace tv::texts {

inline constexpr QLatin1StringView kWindowTitle{"Tessavir"};

// Who deploys the tool and whom its users call; the owner button reads the
// owner notice followed by the version text.
inline constexpr QLatin1StringView kOwnerNotice{"Tessavir"};
inline constexpr QLatin1StringView kVersionText{" Versie 2024/1 geldig tot 30/09/2024"};
// Short enough to stand whole on the canvas, centred on its point.
inline constexpr QLatin1StringView kSupportLine{
    "Bij vragen contacteer de dienst Personeelszaken op 02 000 00 00"};

// A text on the canvas, centred on (x, y).
struct CanvasText {
  int x;
  int y;
  QLatin1StringView text;
};

inline constexpr std::array<CanvasText, 5> kCanvasTexts{{
    {115, 150, QLatin1StringView{"Tessavir Excel -> XML"}},
    {276, 180,
     QLatin1StringView{
         "Stap 1: Maak je Excel input bestand op basis van dimona_template.xlsx aan."}},
    {257, 210,
     QLatin1StringView{"Stap 2: Via knop 'Open Excel bestand', kies het aangemaakte bestand."}},
    {208, 240, QLatin1StringView{"Stap 3: Volgende bestanden aangemaakt  FI... en GO... "}},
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
