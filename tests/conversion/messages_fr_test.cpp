// The conversion's texts in French: every refusal, every warning, the counts
// and the boxes, each as the French catalog gives it, with the same values in
// the same places as the Dutch (messages_test.cpp).

#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "conversion/conversion_run.h"
#include "conversion/messages.h"
#include "texts/texts.h"

namespace tv {
namespace {

// The language is state shared by the whole process, so each test switches it and the fixture
// restores Dutch. Otherwise, tests that run later in the same program and expect Dutch texts would
// depend on the order of the tests.
class MessagesInFrench : public ::testing::Test {
 protected:
  // A fatal assertion in SetUp skips the test's body, so if French is not in use the test ends
  // here instead of failing on each text.
  void SetUp() override { ASSERT_EQ(useLanguage("fr"), "fr"); }
  // GoogleTest calls this even after a failed SetUp or a failed assertion, so the language is put
  // back in those cases too.
  void TearDown() override { useLanguage("nl"); }
};

// Goes through the refusals as the box shows them: usually a sentence on the problem, and for some
// a line break and the details, such as one line per empty cell. Values keep one form in each
// language: 45642.5 has a point, not a French comma, and a truth value reads TRUE. The control
// character in A8 is shown as a blank. The "x" given with an unreadable workbook does not appear
// in the text.
TEST_F(MessagesInFrench, EveryRefusal) {
  const struct {
    // Built by the same factory functions that the reading code's tests use, so the flag of
    // emptyRow matters: with true the text speaks of formatted cells left in the row and no longer
    // offers to fill the row in.
    Refusal refusal;
    std::string box;  // the box's text
  } cases[] = {
      {Refusal::emptyFields({"A2", "G2"}),
       "Un ou plusieurs champs de la ligne 2 du classeur Excel sont vides ; veuillez les "
       "compléter.\nLa cellule A2 (Numéro ONSS de l'employeur) est vide.\nLa cellule G2 (Type de "
       "fichier) est vide."},
      {Refusal::of(MessageId::Emptyline_deel2),
       "À la ligne 2 du classeur Excel, le numéro d'établissement et la référence ne peuvent pas "
       "être vides tous les deux ; veuillez corriger.\nLa cellule D2 (Numéro d'établissement) est "
       "vide.\nLa cellule E2 (Référence) est vide."},
      {Refusal::emptyRow(9, false),
       "Il y a une ligne vide dans le classeur Excel ; le programme s'arrête.\nLa ligne 9 est "
       "vide ; supprimez-la (clic droit sur le numéro de ligne 9, Supprimer) ou complétez-la."},
      {Refusal::emptyRow(9, true),
       "Il y a une ligne vide dans le classeur Excel ; le programme s'arrête.\nLa ligne 9 est "
       "vide, mais la feuille y conserve des cellules mises en forme, comme un tableur en laisse "
       "souvent sous les données ; supprimez cette ligne (clic droit sur le numéro de ligne 9, "
       "Supprimer)."},
      {Refusal::unreadableWorkbook(Unreadable::kProtectedOrOldXls, "x"),
       "Le fichier choisi n'est pas un classeur Excel (.xlsx) valide ; le programme s'arrête.\nle "
       "fichier est protégé par un mot de passe ou est un ancien fichier .xls ; enregistrez-le "
       "dans Excel au format .xlsx, sans mot de passe"},
      {Refusal::atCell(MessageId::GeenDatum, "B2", Text{"16/12/2024"}),
       "La cellule B2 contient « 16/12/2024 » sous forme de texte et non une date."},
      {Refusal::atCell(MessageId::GeenDatum, "C2", FractionalNumber{45642.5}),
       "La cellule C2 contient le nombre 45642.5 et non une date."},
      {Refusal::atCell(MessageId::GeenDatum, "C2", TruthValue{true}),
       "La cellule C2 contient la valeur logique TRUE et non une date."},
      {Refusal::atCell(MessageId::DatumInPlaatsVanRszNummer, "A2", DateTime{2024, 12, 16}),
       "La cellule A2 contient la date 16/12/2024 au lieu du numéro ONSS ; veuillez corriger."},
      {Refusal::atCell(MessageId::DatumInPlaatsVanVolgnummer, "F2", DateTime{2024, 12, 16}),
       "La cellule F2 contient la date 16/12/2024 au lieu du numéro de séquence ; veuillez "
       "corriger."},
      {Refusal::atRow(MessageId::RijksregisternummerOntbreekt, 8),
       "À la ligne 8 du classeur Excel, le numéro NISS manque dans la colonne A ; veuillez le "
       "compléter."},
      {Refusal::atCell(MessageId::FormuleZonderWaarde, "D8"),
       "La cellule D8 contient une formule sans valeur calculée ; ouvrez le fichier dans Excel, "
       "enregistrez-le et réessayez."},
      {Refusal::atCell(MessageId::TekensInBestandsnaam, "H2", Text{"00/123"}),
       "La cellule H2 contient « 00/123 », avec un caractère interdit dans un nom de fichier (/ "
       "\\ : * ? \" < > | ou un caractère invisible) ; veuillez corriger."},
      {Refusal::atCell(MessageId::TekensInXml, "A8", Text{"x\x01"}),
       "La cellule A8 contient « x  », avec un caractère interdit dans un fichier XML (un "
       "caractère de contrôle invisible ou un caractère non valide) ; veuillez corriger."},
      {Refusal::forFile(MessageId::GeenVolgnummer, "FI.DIMN.X.20240903.zeven.R.1.1",
                        Text{"zeven"}),
       "La cellule F2 contient « zeven » et non un numéro de séquence, et le fichier "
       "FI.DIMN.X.20240903.zeven.R.1.1 existe déjà ; veuillez corriger."},
      {Refusal::emptySheet("Feuil1", 2),
       "Seule la première feuille, « Feuil1 », est lue, et elle est vide (rien à la ligne 2, "
       "aucune personne) ; le classeur compte 2 feuilles : placez la feuille complétée en "
       "premier."},
  };
  for (const auto& c : cases) {
    // The assertions are shared by all cases, so the expected text is attached to a failure to
    // show which one it was.
    SCOPED_TRACE(c.box);
    const Message box = refusalMessage(c.refusal);
    // The title is the same for each refusal, and the space at its end is part of the compared
    // text.
    EXPECT_EQ(box.title, "Erreur dans le classeur Excel ");
    EXPECT_EQ(box.text, c.box);
  }
  // The form for a list of problems puts everything on one line: where the box breaks the line
  // before the detail, this one sets the detail in parentheses.
  EXPECT_EQ(refusalProblem(Refusal::unreadableWorkbook(Unreadable::kTooLarge, "x")).text,
            "Le fichier choisi n'est pas un classeur Excel (.xlsx) valide ; le programme "
            "s'arrête. (le fichier est trop volumineux pour être lu)");
}

// Compares the one-line text of each warning. Some take several wordings from a single id,
// depending on the data: rows 12 to 16 below the empty ones give a plural, while 12 to 12 gives
// "une personne (ligne 12)" with a singular verb.
TEST_F(MessagesInFrench, EveryWarning) {
  Warning noPersonAbove = Warning::of(WarningId::GeenPersonen);
  // Selects the other wording of GeenPersonen. With empty rows the text says that no person stands
  // above rows 7 and 9; without them it says that there is none from row 6 on.
  noPersonAbove.emptyRows = {7, 9};
  Warning mended = Warning::atCell(WarningId::RijksregisternummerAangevuld, "A6", "5031512367");
  // The factory takes the value found in the cell; what it turns into is set afterwards. The
  // stored number has lost its leading zero, so 5031512367 with 10 digits is declared as
  // 05031512367 with 11, and the text quotes both.
  mended.becomes = "05031512367";
  Warning fraction = Warning::atCell(WarningId::VolgnummerGeenGeheelGetal, "F2", "1.5");
  // Likewise two values: the text quotes the cell's "1.5" and the sequence number "001.5" that the
  // file names carry.
  fraction.becomes = "001.5";
  // The NISS numbers differ in their check digits: 850730033 mod 97 is 69 and 97 - 69 = 28, so
  // 85073003328 is right and 85073003329 is the wrong one. In duplicate() the later row comes
  // first, then the row it repeats. The text on a reference that is too long names D2 and E2
  // together, whatever cell the warning was given.
  const struct {
    Warning warning;
    std::string text;
  } cases[] = {
      {Warning::atCell(WarningId::RszNummerOngeldig, "A2", "12"),
       "La cellule A2 contient « 12 », qui n'est pas un numéro ONSS accepté par Dimona (un "
       "nombre de 9 chiffres au plus, de 100006 à 199999934)."},
      {Warning::atCell(WarningId::RszNummerControlegetal, "A2", "123456789"),
       "La cellule A2 contient le numéro ONSS 123456789, mais le nombre de contrôle (les 2 "
       "derniers chiffres) est inexact ; Dimona refusera les déclarations."},
      {Warning::atCell(WarningId::RszNummerVoorlopig, "A2", "5123456789"),
       "La cellule A2 contient le numéro provisoire 5123456789 ; un numéro provisoire a sa place "
       "ailleurs dans la déclaration, pas comme numéro ONSS : Dimona refusera donc les "
       "déclarations."},
      {Warning::atCell(WarningId::DatumTeVroeg, "B2", "01/01/1900"),
       "La cellule B2 contient la date 01/01/1900, antérieure à 1920 ; vérifiez la date."},
      {Warning::atCell(WarningId::DatumTeVer, "C2", "01/01/2099"),
       "La cellule C2 contient la date 01/01/2099, située plus de dix ans dans le futur ; vérifiez la "
       "date."},
      {Warning::atCell(WarningId::EindeVoorBegin, "C2", "01/09/2024"),
       "La cellule C2 contient la date de fin 01/09/2024, antérieure à la date de début de la "
       "cellule B2 ; vérifiez la période."},
      {Warning::of(WarningId::ReferentieLeeg),
       "À la ligne 2, le numéro d'établissement et la référence (D2 et E2) forment ensemble une "
       "référence vide ; Dimona exige de 1 à 20 caractères."},
      {Warning::atCell(WarningId::ReferentieTeLang, "E2", "123456789012345678901"),
       "À la ligne 2, le numéro d'établissement et la référence (D2 et E2) forment ensemble la "
       "référence « 123456789012345678901 », qui dépasse 20 caractères ; Dimona en accepte 20 "
       "au maximum."},
      {Warning::atCell(WarningId::BestandstypeOnbekend, "G2", "x"),
       "La cellule G2 contient « x » comme type de fichier ; ce doit être T (test) ou R (réel)."},
      {Warning::atCell(WarningId::AfzenderGeenZesCijfers, "H2", "123"),
       "La cellule H2 contient « 123 » comme expéditeur dans les noms de fichier ; Dimona attend "
       "6 chiffres, par exemple 000123 (saisissez-le comme texte)."},
      {Warning::atCell(WarningId::RijksregisternummerGeenElfCijfers, "A7", "123"),
       "La cellule A7 contient « 123 », qui n'est pas un numéro NISS de 11 chiffres ; Dimona "
       "refusera cette déclaration."},
      {Warning::atCell(WarningId::RijksregisternummerControlegetal, "A7", "85073003329"),
       "La cellule A7 contient le numéro NISS 85073003329, mais le nombre de contrôle (les 2 "
       "derniers chiffres) est inexact ; Dimona refusera cette déclaration."},
      {mended,
       "La cellule A6 contient le numéro NISS 5031512367 sous forme de nombre, sans le 0 "
       "initial ; il est déclaré sous la forme 05031512367."},
      {Warning::duplicate(9, 6, "85073003328"),
       "La ligne 9 porte le même numéro NISS 85073003328 que la ligne 6 ; Dimona refusera la "
       "seconde déclaration."},
      {Warning::atCell(WarningId::AardVanTewerkstelling, "D8", "ouvrier"),
       "La cellule D8 contient « ouvrier » et non exactement « Ouvrier » ou « Employé » ; la "
       "personne est déclarée comme employé (EMPLOYEE)."},
      {Warning::atCell(WarningId::AardVanTewerkstellingLeeg, "D8"),
       "La cellule D8 est vide ; la personne est déclarée comme employé (EMPLOYEE)."},
      {fraction,
       "La cellule F2 contient « 1.5 », qui n'est pas un nombre entier égal ou supérieur à 1 ; les "
       "noms de fichier portent le numéro de séquence 001.5."},
      {Warning::personsBelow({10, 11}, 12, 16),
       "Sous les lignes vides 10 et 11 figurent encore des personnes (de la ligne 12 à la "
       "ligne 16) ; elles ne sont pas déclarées."},
      {Warning::personsBelow({7, 9}, 12, 12),
       "Sous les lignes vides 7 et 9 figure encore une personne (ligne 12) ; elle n'est pas "
       "déclarée."},
      {Warning::of(WarningId::GeenPersonen),
       "À partir de la ligne 6, le classeur Excel ne contient aucune personne ; Dimona refuse un "
       "fichier sans déclaration."},
      {noPersonAbove,
       "Au-dessus des lignes vides 7 et 9, il n'y a aucune personne ; Dimona refuse un fichier "
       "sans déclaration."},
      {Warning::declaredBefore(8, "85073003328", "FI.DIMN.000123.20261216.00001.T.1.1"),
       "Ligne 8 : 85073003328 figure déjà dans FI.DIMN.000123.20261216.00001.T.1.1 pour une "
       "période qui se chevauche ; Dimona refusera la seconde déclaration."},
  };
  for (const auto& c : cases) {
    // No trace is needed here: a mismatch prints both texts, which identify the warning.
    EXPECT_EQ(warningProblem(c.warning).text, c.text);
  }
}

TEST_F(MessagesInFrench, CountsPrefixesAndBoxes) {
  // French sets a space before the colon as well as after it, where the Dutch prefix has one after
  // it alone.
  EXPECT_EQ(problemPrefix(Problem::Kind::kFout), "erreur : ");
  EXPECT_EQ(problemPrefix(Problem::Kind::kWaarschuwing), "avertissement : ");
  // French counts 0 and 1 alike.
  EXPECT_EQ(problemCountText(0, 0), "0 erreur et 0 avertissement trouvés.");
  // Each noun follows its own count, so singular and plural can meet in one sentence. The
  // arguments are errors first, then warnings.
  EXPECT_EQ(problemCountText(1, 2), "1 erreur et 2 avertissements trouvés.");
  // The arguments are all persons and the workers among them; the employees are the difference, 12
  // - 7 = 5.
  EXPECT_EQ(personCountText(12, 7), "12 personnes : 7 ouvriers, 5 employés");
  // The three nouns are counted separately: 1 person, 0 workers in the singular, and 1 - 0 = 1
  // employee.
  EXPECT_EQ(personCountText(1, 0), "1 personne : 0 ouvrier, 1 employé");
  // The arguments are the number used, then the first and the last number already taken. When
  // those two are equal the text speaks of a single file.
  EXPECT_EQ(sequenceMovedText("00002", "00001", "00001"),
            "Numéro de séquence 00002 utilisé : un fichier portant le numéro 00001 existait "
            "déjà.");
  // A first number below the last gives the plural wording with the range, here 00007 to 00009,
  // and 00010 as the number used.
  EXPECT_EQ(sequenceMovedText("00010", "00007", "00009"),
            "Numéro de séquence 00010 utilisé : des fichiers portant les numéros 00007 à 00009 "
            "existaient déjà.");
  // The error kind supplies the reason in parentheses; the rest says what was left unchecked,
  // namely persons declared twice.
  EXPECT_EQ(unreadFileText("FI.DIMN.X.20240903.00001.T.1.1", Error::Kind::kIo),
            "Le fichier FI.DIMN.X.20240903.00001.T.1.1 n'a pas pu être lu (il ne peut pas être "
            "ouvert) ; il n'a donc pas été vérifié si les personnes qu'il contient sont "
            "déclarées deux fois.");
  // The system's own message is passed on as it is; the words before it alone are translated.
  EXPECT_EQ(technicalDetail("Is a directory"), "détails techniques : Is a directory");
  const Message written = writeFailureMessage(
      "GO.DIMN.X.20240903.00001.T.1",
      writeFailureOf(std::make_error_code(std::errc::no_space_on_device)), "No space");
  EXPECT_EQ(written.title, "Erreur lors de la création des fichiers");
  // The cause is worded from the error code, no_space_on_device, as a full disk. The raw "No
  // space" handed in as third argument does not show up in this text.
  EXPECT_EQ(written.text, "Le fichier GO.DIMN.X.20240903.00001.T.1 n'a pas pu être créé : le "
                          "disque est plein");

  // Sets just the members that the success box is checked for; the others keep their defaults.
  RunOutcome outcome;
  outcome.kind = RunOutcome::Kind::kSuccess;
  outcome.dataFileName = "FI.DIMN.X.20240903.00001.T.1.1";
  outcome.goFileName = "GO.DIMN.X.20240903.00001.T.1";
  outcome.personen = 2;
  // Leaves 2 - 1 = 1 employee, a count that the box derives and the outcome is not given here.
  outcome.arbeiders = 1;
  const Message success = successMessage(outcome);
  EXPECT_EQ(success.title, "Fichiers Dimona créés");
  // The data file comes before the go file, each on a line of its own, with a blank line before
  // and after the pair. The last line has the same form as personCountText gives.
  EXPECT_EQ(success.text,
            "Fichiers créés : \n\nFI.DIMN.X.20240903.00001.T.1.1\nGO.DIMN.X.20240903.00001.T.1"
            "\n\n2 personnes : 1 ouvrier, 1 employé");
}

// Dutch again once the language is back: nothing of French stays behind.
TEST_F(MessagesInFrench, DutchAgainAfterwards) {
  // SetUp has already switched to French, so this is a real change back within one test. TearDown
  // then sets Dutch a second time, which changes nothing.
  useLanguage("nl");
  EXPECT_EQ(problemPrefix(Problem::Kind::kFout), "fout: ");
  // Uses a count as well as a prefix, so that the plural forms are seen to return to Dutch along
  // with the plain texts.
  EXPECT_EQ(personCountText(2, 1), "2 personen: 1 arbeider, 1 bediende");
}

}  // namespace
}  // namespace tv
