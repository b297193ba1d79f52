// The numbered texts of the system: message texts, captions, prompts, window titles and the
// names of the settings file's sections and keys.
#include "core/common/string_table.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/text.h"

namespace zep {

namespace {

struct StringEntry {
  int id;
  const char* text;  // UTF-8
};

// Sorted by number. The texts are written in UTF-8 and turned into Windows-1252 once, at the
// first lookup. They are printf formats where they carry placeholders.
constexpr StringEntry kStrings[] = {
    // Input/output errors, by the DOS error code they stand for (2, 3, 4, 5, 6, 17, 100, 101,
    // 150, 151, 152, 154, 155/157/158/161, 156, 160, 162, and every other code).
    {1, "Datei nicht gefunden"},
    {2, "Pfad nicht gefunden"},
    {3, "Zuviele Dateien geöffnet"},
    {4, "Dateizugriff verweigert"},
    {5, "Dateihandle zerstört"},
    {6, "Kann nur auf dem gleichen Laufwerk umbenennen"},
    {7, "Fehler beim Lesen"},
    {8, "Fehler beim Schreiben"},
    {9, "Diskette ist schreibgeschützt"},
    {10, "Ungültige Laufwerksangabe"},
    {11, "Laufwerk nicht bereit"},
    {12, "Prüfsummenfehler (Datenfehler)"},
    {13, "Diskettenfehler"},
    {14, "Kopf-Positionierungsfehler"},
    {15, "Schreibfehler"},
    {16, "Hardwarefehler"},
    {17, "Unbekannter Fehler"},

    // Files: no room for the backup copy, damaged and missing files.
    {19, "Nicht genügend Platz zum Anlegen einer .BAK - Datei!"},
    {20, "Datei %s ungültig!"},
    {24, "Datei %s nicht gefunden!"},

    // Input dialogs of the calendar windows and the calendar editing dialogs, the common
    // caption of warnings, and the range check of numeric entries.
    {37, "Datum ändern"},
    {38, "Neues Datum:"},
    {40, "Achtung!"},
    {42, "Name:"},
    {43, "Wochentage ändern"},
    {44, "Monate ändern"},
    {45, "Feiertage ändern"},
    {48, "%s: ungültige Angabe (%d bis %d)!"},

    // Department files and the department and employee dialogs.
    {200, "Ungültige Abteilungsdefinition!"},
    {201, "Neue Abteilung"},
    {202, "Abteilungs-Definitionsdateien müssen die Extension %s haben!"},
    {203, "Datei %s existiert bereits! \nÄndern?"},
    {204, "Nummer: Ungültige Eingabe!"},
    {205, "Anzahl Urlaubstage: Ungültige Eingabe!"},
    {207, "Neue Datei %s anlegen?"},

    // Settings keys of the twelve plan symbols, in symbol order (section "Symbol").
    {208, "SymbolUrlaub"},
    {209, "SymbolSonderurlaub"},
    {210, "SymbolFeiertag"},
    {211, "SymbolWochenende"},
    {212, "SymbolWEArbeit"},
    {213, "SymbolFTArbeit"},
    {214, "SymbolFehltag"},
    {215, "SymbolArbeitstag"},
    {216, "SymbolHalberTag"},
    {217, "SymbolFrei"},
    {218, "SymbolGrpVollz"},
    {219, "SymbolGrpUnterbes"},

    // Groups and their minimum staffing; the screen font.
    {231, "Mindestbesetzung: ungültige Angabe!"},
    {232, "Bezeichnung der Gruppe eingeben"},
    {233, "Fehler bei der Initialisierung des Bildschirm-Fonts!"},

    // Settings keys of a font record, in the order they are written.
    {234, "Height"},
    {235, "Width"},
    {236, "Escapement"},
    {237, "Orientation"},
    {238, "Weight"},
    {239, "Italic"},
    {240, "Underline"},
    {241, "StrikeOut"},
    {242, "CharSet"},
    {243, "OutPrecision"},
    {244, "ClipPrecision"},
    {245, "Quality"},
    {246, "Family"},
    {247, "FaceName"},

    // Name display settings; the heading labels of the plan window ("Monat" is also the key of
    // the month to print).
    {251, "Anzeige"},
    {252, "Namenslänge"},
    {253, "Datum"},
    {254, "Kalenderwoche"},
    {255, "Monat"},

    // Evaluation window: title, the two heading lines, the name title, and the previous year's
    // plan file that is missing when remaining leave is taken over.
    {258, "Auswertung"},
    {259, "Urlaub Urlaub Rest    Rest  Sond.-  Fehl- Freie Halbe Arbeits-"},
    {260, "/Jahr  genom. Urlaub  Vorj. Urlaub  tage  Tage  tage  tage"},
    {261, "Mitarbeiter"},
    {262, "Datei mit Daten aus dem Vorjahr (%s) nicht gefunden!"},

    // Employee numbers and the minimum staffing input.
    {264, "Mitarbeiternummer ist bereits vergeben!"},
    {265, "Mindestbesetzung festlegen"},
    {266, "Mindestbesetzung:"},

    // Settings sections and keys of the screen font and of the plan printout.
    {267, "BildschirmFont"},
    {268, "PlanDruckFont"},
    {269, "Plan Drucken"},
    {270, "Rand Links"},
    {271, "Rand Rechts"},
    {272, "Rand Oben"},
    {273, "Rand Unten"},
    {274, "Ganzes_Jahr"},
    {279, "Hervorhebung Name"},
    {280, "Hervorhebung Datum"},
    {281, "Hervorhebung Feiertag"},
    {282, "Hervorhebung Wochenende"},
    {283, "Hervorhebung Symbole"},
    {284, "Namenslänge"},

    // Settings sections and keys of the evaluation printout.
    {287, "Auswertung drucken"},
    {288, "Hervorhebung Überschriften"},
    {289, "Hervorhebung Werte"},
    {290, "AuswertungDruckFont"},

    // Printing: a page too small for the chosen font.
    {291, "Das eingestellte Seitenformat ist zu klein für die gewählte Schrift!"},

    // Settings sections and keys of the employee plan printout, and its texts: the period
    // kinds, the remaining leave and the day count.
    {292, "Mitarbeiterplan Font"},
    {293, "Mitarbeitername Font"},
    {294, "Mitarbeiterplan drucken"},
    {295, "Hervorhebung Daten"},
    {296, "Hervorhebung Art"},
    {297, "Frei"},
    {298, "Urlaub"},
    {299, "Sonderurlaub"},
    {300, "Fehltag(e)"},
    {301, "½ Tag(e)"},
    {302, "Verbleiben %s Urlaubstage"},
    {303, "%s Tag(e) Urlaub zuviel"},
    {304, "Ausrichtung Name"},

    // Name display: which name parts are shown, and the question when none is.
    {305, "Ausgabe des Namens"},
    {306, "Soll der Name wirklich ganz ausgeblendet werden?"},
    {307, "Tage"},

    // Settings of the desktop and the exit dialog.
    {308, "Oberfläche"},
    {309, "Speichern"},
    {310, "Fragen ob speichern"},

    // Window titles of the plan and group windows, the repaired employee number, and the
    // titles of the calendar windows.
    {311, "Planung - "},
    {312, "Gruppen - "},
    {313, "Mitarbeiter %s: Mitarbeiternummer bereits vorhanden!\nNummer %d wird durch %d ersetzt!"},
    {314, "Kalender"},
    {315, "Informationen"},
    {316, "Berechnungen"},

    // Captions and questions of errors and of saving changes.
    {320, "Fehler!"},
    {322, "Änderungen speichern?"},

    // Print engine errors: a text and its caption for each error kind.
    {65000, "Die Anwendung hat den Druckvorgang abgebrochen"},
    {65001, "Abbruch durch Anwendung"},
    {65002, "Unbekannter Drucker-Fehler"},
    {65003, "Gesamtfehler"},
    {65004, "Nicht genug freier Disketten-Speicherplatz für den Spooler"},
    {65005, "Nicht genügend Disketten-Speicher"},
    {65006, "Nicht genügend Speicher für Spooling"},
    {65007, "Nicht genügend Speicherplatz"},
    {65008, "Spooling durch Anwender abgebrochen"},
    {65009, "Abbruch durch Anwender"},
    {65010, "Ich kann den Drucker nicht aktivieren"},
    {65011, "Drucker-Fehler"},
    {65012, "Ich kann den Abbruch-Dialog nicht erstellen"},
    {65013, "Drucker-Fehler"},
    {65014, "Ich kann die Fehler-Prozedur nicht installieren"},
    {65015, "Fehler"},
};

struct AnsiEntry {
  int id;
  std::string text;
};

// The table in Windows-1252, made once; a function-local static is initialised safely even
// when two threads ask at once.
const std::vector<AnsiEntry>& AnsiTable() {
  static const std::vector<AnsiEntry> table = [] {
    std::vector<AnsiEntry> t;
    t.reserve(std::size(kStrings));
    for (const StringEntry& e : kStrings) t.push_back({e.id, platform::Utf8ToAnsi(e.text)});
    return t;
  }();
  return table;
}

const AnsiEntry* Find(int id) {
  const auto& table = AnsiTable();
  auto it = std::lower_bound(table.begin(), table.end(), id,
                             [](const AnsiEntry& e, int key) { return e.id < key; });
  if (it == table.end() || it->id != id) return nullptr;
  return &*it;
}

// The lookup relies on the order; this fails the build when an entry is out of place.
constexpr bool IsSortedUnique() {
  for (size_t i = 1; i < std::size(kStrings); ++i)
    if (kStrings[i - 1].id >= kStrings[i].id) return false;
  return true;
}
static_assert(IsSortedUnique(), "the string table must be sorted by number without repeats");

}  // namespace

const std::string& LoadString(int id) {
  static const std::string empty;
  const AnsiEntry* e = Find(id);
  return e ? e->text : empty;
}

std::string LoadStringUtf8(int id) {
  return platform::AnsiToUtf8(LoadString(id));
}

bool HasString(int id) {
  return Find(id) != nullptr;
}

}  // namespace zep
