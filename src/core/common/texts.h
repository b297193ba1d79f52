// Every text the system shows or writes under a name of its own, in one table: the numbered
// texts and those without a number, each defined once and named by an enumerator of Text.
#pragma once

#include <optional>
#include <string>

// The table. ZEP_NUMBERED(Name, number, text) is a text with a number of its own: message texts,
// captions, prompts, window titles and the names of the settings file's sections and keys.
// ZEP_UNNUMBERED(Name, text) is a text that has no number. The texts are UTF-8 and printf
// formats where they carry placeholders; they are turned into Windows-1252 once, at the first
// lookup. Numbered texts keep their numbers, because some callers count from one of them (the
// error texts, the keys of the symbols and of a font record).
// clang-format off
#define ZEP_TEXT_TABLE(ZEP_NUMBERED, ZEP_UNNUMBERED) \
  /* Input/output errors, by the DOS error code they stand for (2, 3, 4, 5, 6, 17, 100, 101, */ \
  /* 150, 151, 152, 154, 155/157/158/161, 156, 160, 162, and every other code). */ \
  ZEP_NUMBERED(IoFileNotFound, 1, "Datei nicht gefunden") \
  ZEP_NUMBERED(IoPathNotFound, 2, "Pfad nicht gefunden") \
  ZEP_NUMBERED(IoTooManyOpenFiles, 3, "Zuviele Dateien geöffnet") \
  ZEP_NUMBERED(IoAccessDenied, 4, "Dateizugriff verweigert") \
  ZEP_NUMBERED(IoInvalidHandle, 5, "Dateihandle zerstört") \
  ZEP_NUMBERED(IoNotSameDevice, 6, "Kann nur auf dem gleichen Laufwerk umbenennen") \
  ZEP_NUMBERED(IoReadError, 7, "Fehler beim Lesen") \
  ZEP_NUMBERED(IoWriteError, 8, "Fehler beim Schreiben") \
  ZEP_NUMBERED(IoWriteProtected, 9, "Datenträger ist schreibgeschützt") \
  ZEP_NUMBERED(IoInvalidDrive, 10, "Ungültige Laufwerksangabe") \
  ZEP_NUMBERED(IoDriveNotReady, 11, "Laufwerk nicht bereit") \
  ZEP_NUMBERED(IoDataError, 12, "Prüfsummenfehler (Datenfehler)") \
  ZEP_NUMBERED(IoDiskError, 13, "Diskettenfehler") \
  ZEP_NUMBERED(IoSeekError, 14, "Kopf-Positionierungsfehler") \
  ZEP_NUMBERED(IoWriteFault, 15, "Schreibfehler") \
  ZEP_NUMBERED(IoHardwareFailure, 16, "Hardwarefehler") \
  ZEP_NUMBERED(IoUnknownError, 17, "Unbekannter Fehler") \
  ZEP_UNNUMBERED(IoDiskFull, "Datenträger ist voll") \
  ZEP_UNNUMBERED(IoNotRegularFile, "keine reguläre Datei") \
  ZEP_UNNUMBERED(IoTooManyLinks, "zu viele symbolische Verweise") \
  ZEP_UNNUMBERED(IoNoReader, "Niemand liest aus der Pipe") \
  ZEP_UNNUMBERED(IoNotEnoughMemory, "Zuwenig Arbeitsspeicher") \
  ZEP_UNNUMBERED(IoSharingViolation, "Datei ist auf einem anderen Rechner geöffnet; bitte später noch einmal speichern") \
  ZEP_UNNUMBERED(IoNotSupported, "Vom Dateisystem nicht unterstützt") \
  ZEP_UNNUMBERED(IoNetworkError, "Verbindung zum Netzlaufwerk unterbrochen") \
  ZEP_UNNUMBERED(IoNetworkNameGone, "Datei wurde auf dem Netzlaufwerk ersetzt oder gelöscht; bitte neu öffnen") \
  ZEP_UNNUMBERED(IoFileExists, "Datei existiert bereits") \
  ZEP_UNNUMBERED(IoInvalidParameter, "Vom Dateisystem abgelehnt (ungültiger Name oder Vorgang)") \
  ZEP_UNNUMBERED(IoTimeout, "Das Netzlaufwerk antwortet nicht (Zeitüberschreitung)") \
  ZEP_UNNUMBERED(IoBusy, "Datei ist in Benutzung (auf diesem oder einem anderen Rechner geöffnet); bitte später noch einmal versuchen") \
  ZEP_UNNUMBERED(IoNameTooLong, "Dateiname oder Pfad zu lang") \
  ZEP_UNNUMBERED(IoFileTooBig, "Datei zu groß für das Dateisystem") \
  ZEP_UNNUMBERED(IoInterrupted, "Vorgang wurde unterbrochen") \
  ZEP_UNNUMBERED(RetrySuffix, " - Wiederholen?") \
  \
  /* Files: no room for the backup copy, damaged, missing and existing files, memory. */ \
  ZEP_NUMBERED(NoRoomForBackup, 19, "Nicht genügend Platz zum Anlegen einer .BAK - Datei!") \
  ZEP_NUMBERED(FileInvalid, 20, "Datei %s ungültig!") \
  ZEP_NUMBERED(FileNotFound, 24, "Datei %s nicht gefunden!") \
  ZEP_UNNUMBERED(FileIsInvalid, "Datei %s ist ungültig!") \
  ZEP_UNNUMBERED(ReadErrorIn, "Fehler beim Lesen von %s!") \
  ZEP_UNNUMBERED(FileExists, "Datei existiert bereits!") \
  ZEP_UNNUMBERED(OverwriteQuestion, "Datei %s überschreiben?") \
  ZEP_UNNUMBERED(OutOfMemory, "Zuwenig Speicherplatz!") \
  ZEP_UNNUMBERED(ListError, "Listenfehler!") \
  ZEP_UNNUMBERED(FileTooLarge, "Datei %s ist zu groß!") \
  ZEP_UNNUMBERED(InterruptedChangeUndone, "Eine unterbrochene Änderung an den Dateien von %s wurde rückgängig gemacht.") \
  ZEP_UNNUMBERED(InterruptedChangeFinished, "Eine unterbrochene Änderung an den Dateien von %s wurde abgeschlossen.") \
  ZEP_UNNUMBERED(FileHeldOpensReadOnly, "Datei %s wird von %s bearbeitet und wird schreibgeschützt geöffnet.") \
  ZEP_UNNUMBERED(FileHeldBy, "Datei %s wird von %s bearbeitet!") \
  ZEP_UNNUMBERED(FileChangedOnDisk, "Datei %s wurde seit dem Lesen von anderer Seite geändert. Trotzdem überschreiben?") \
  ZEP_UNNUMBERED(FileNotSaved, "Datei %s wurde nicht gespeichert.") \
  ZEP_UNNUMBERED(ReadOnlyMark, "(schreibgeschützt)") \
  ZEP_UNNUMBERED(FileHeldOfferUnlock, "Datei %s wird von %s bearbeitet und wird schreibgeschützt geöffnet.\n\nNur wenn sicher ist, dass sie dort nicht mehr geöffnet ist: Sperre aufheben und die Datei bearbeiten?") \
  ZEP_UNNUMBERED(UnlockQuestion, "Datei %s wird von %s bearbeitet. Nur wenn sicher ist, dass sie dort nicht mehr geöffnet ist: Sperre aufheben?") \
  ZEP_UNNUMBERED(StaleLockRemoved, "Die Sperre der Datei %s durch %s war verwaist und wurde entfernt.") \
  ZEP_UNNUMBERED(ChangeUnderWay, "Abteilung %s wird gerade von %s auf %s geändert.") \
  ZEP_UNNUMBERED(ChangeTakenOver, "Die Änderung an den Dateien von %s wurde von anderer Seite abgebrochen und zurückgenommen.") \
  ZEP_UNNUMBERED(SavedElsewhereSince, "Nicht zurückgesetzt, weil inzwischen von anderer Seite gespeichert: %s.") \
  ZEP_UNNUMBERED(PlanRowsOutOfStep, "Der Plan %s hat %d Zeilen, die Abteilung %s aber %d Mitarbeiter: Plan und Abteilung passen nicht zusammen.") \
  ZEP_UNNUMBERED(PlanRowsOutOfStepReadOnly, "Der Plan %s hat %d Zeilen, die Abteilung %s aber %d Mitarbeiter: Plan und Abteilung passen nicht zusammen. Der Plan wird schreibgeschützt geöffnet.") \
  ZEP_UNNUMBERED(PlanRowsOutOfStepNotSaved, "Der Plan %s hat %d Zeilen, die Abteilung %s aber %d Mitarbeiter: Plan und Abteilung passen nicht zusammen. Der Plan wird nicht gespeichert.") \
  ZEP_UNNUMBERED(DamagedPlanRefusesChange, "Die Datei %s ist kein lesbarer Plan. Die Abteilung wird nicht geändert, damit der Plan nicht aus dem Tritt gerät, wenn die Datei wiederhergestellt wird.") \
  ZEP_UNNUMBERED(LockLostMark, "(Sperre verloren)") \
  ZEP_UNNUMBERED(ReadOnlyHeldBy, "Datei %s ist schreibgeschützt geöffnet, weil %s sie bearbeitet. Sobald sie dort geschlossen ist, kann der Plan hier geändert werden.") \
  ZEP_UNNUMBERED(ReadOnlyChangeUnderWay, "Datei %s ist schreibgeschützt geöffnet, weil %s die Dateien der Abteilung ändert. Sobald die Änderung fertig ist, kann der Plan hier geändert werden.") \
  ZEP_UNNUMBERED(ReadOnlyWriteProtected, "Datei %s ist schreibgeschützt geöffnet, weil sie nicht beschrieben werden darf. Um den Plan zu ändern, das Fenster schließen, die Datei beschreibbar machen und den Plan neu öffnen.") \
  ZEP_UNNUMBERED(ReadOnlyRowsOutOfStep, "Datei %s ist schreibgeschützt geöffnet, weil sie %d Zeilen hat, die Abteilung %s aber %d Mitarbeiter: Plan und Abteilung passen nicht zusammen. Der Plan kann erst geändert werden, wenn er wieder zu seiner Abteilung passt (zep plan check nennt, was fehlt).") \
  ZEP_UNNUMBERED(ReadOnlyChangedElsewhere, "Datei %s ist schreibgeschützt geöffnet und wurde inzwischen von anderer Seite gespeichert. Um den Plan zu ändern, das Fenster schließen und den Plan neu öffnen.") \
  ZEP_UNNUMBERED(LeaveOnNewHolidaysRemoved, "Urlaub an Tagen, die jetzt Feiertage sind, wurde entfernt: %s") \
  ZEP_UNNUMBERED(LockLostSaveQuestion, "Die Sperre der Datei %s wurde von anderer Seite entfernt; dort kann die Datei inzwischen geändert worden sein. Trotzdem speichern?") \
  \
  /* Input dialogs of the calendar windows and the calendar editing dialogs, the common */ \
  /* caption of warnings, the range check of numeric entries, and the calendar's messages. */ \
  ZEP_NUMBERED(ChangeDateCaption, 37, "Datum ändern") \
  ZEP_NUMBERED(NewDatePrompt, 38, "Neues Datum:") \
  ZEP_NUMBERED(Attention, 40, "Achtung!") \
  ZEP_NUMBERED(NamePrompt, 42, "Name:") \
  ZEP_NUMBERED(ChangeWeekdaysCaption, 43, "Wochentage ändern") \
  ZEP_NUMBERED(ChangeMonthsCaption, 44, "Monate ändern") \
  ZEP_NUMBERED(ChangeHolidaysCaption, 45, "Feiertage ändern") \
  ZEP_NUMBERED(InvalidEntryRange, 48, "%s: ungültige Angabe (%d bis %d)!") \
  ZEP_UNNUMBERED(DateInvalid, "Datum ungültig!") \
  ZEP_UNNUMBERED(BadCalendarFile, "Ungültige Kalender-Definitionsdatei (%s)!") \
  ZEP_UNNUMBERED(SaveChangesInFile, "Änderungen in Datei %s speichern?") \
  \
  /* Department files and the department and employee dialogs. */ \
  ZEP_NUMBERED(InvalidDepartment, 200, "Ungültige Abteilungsdefinition!") \
  ZEP_NUMBERED(NewDepartment, 201, "Neue Abteilung") \
  ZEP_NUMBERED(WrongDepartmentExtension, 202, "Abteilungs-Definitionsdateien müssen die Extension %s haben!") \
  ZEP_NUMBERED(FileExistsChange, 203, "Datei %s existiert bereits! \nÄndern?") \
  ZEP_NUMBERED(InvalidNumber, 204, "Nummer: Ungültige Eingabe!") \
  ZEP_NUMBERED(InvalidLeaveDays, 205, "Anzahl Urlaubstage: Ungültige Eingabe!") \
  ZEP_NUMBERED(NewFileQuestion, 207, "Neue Datei %s anlegen?") \
  \
  /* Settings keys of the twelve plan symbols, in symbol order, and their section. */ \
  ZEP_NUMBERED(KeySymbolLeave, 208, "SymbolUrlaub") \
  ZEP_NUMBERED(KeySymbolSpecialLeave, 209, "SymbolSonderurlaub") \
  ZEP_NUMBERED(KeySymbolHoliday, 210, "SymbolFeiertag") \
  ZEP_NUMBERED(KeySymbolWeekend, 211, "SymbolWochenende") \
  ZEP_NUMBERED(KeySymbolWeekendWork, 212, "SymbolWEArbeit") \
  ZEP_NUMBERED(KeySymbolHolidayWork, 213, "SymbolFTArbeit") \
  ZEP_NUMBERED(KeySymbolAbsence, 214, "SymbolFehltag") \
  ZEP_NUMBERED(KeySymbolWorkingDay, 215, "SymbolArbeitstag") \
  ZEP_NUMBERED(KeySymbolHalfDay, 216, "SymbolHalberTag") \
  ZEP_NUMBERED(KeySymbolFree, 217, "SymbolFrei") \
  ZEP_NUMBERED(KeySymbolGroupFull, 218, "SymbolGrpVollz") \
  ZEP_NUMBERED(KeySymbolGroupShort, 219, "SymbolGrpUnterbes") \
  ZEP_UNNUMBERED(SectionSymbol, "Symbol") \
  \
  /* Groups and their minimum staffing; the screen font. */ \
  ZEP_NUMBERED(InvalidMinimumStaffing, 231, "Mindestbesetzung: ungültige Angabe!") \
  ZEP_NUMBERED(GroupNamePrompt, 232, "Bezeichnung der Gruppe eingeben") \
  ZEP_NUMBERED(ScreenFontError, 233, "Fehler bei der Initialisierung des Bildschirm-Fonts!") \
  \
  /* Settings keys of a font record, in the order they are written. */ \
  ZEP_NUMBERED(KeyFontHeight, 234, "Height") \
  ZEP_NUMBERED(KeyFontWidth, 235, "Width") \
  ZEP_NUMBERED(KeyFontEscapement, 236, "Escapement") \
  ZEP_NUMBERED(KeyFontOrientation, 237, "Orientation") \
  ZEP_NUMBERED(KeyFontWeight, 238, "Weight") \
  ZEP_NUMBERED(KeyFontItalic, 239, "Italic") \
  ZEP_NUMBERED(KeyFontUnderline, 240, "Underline") \
  ZEP_NUMBERED(KeyFontStrikeOut, 241, "StrikeOut") \
  ZEP_NUMBERED(KeyFontCharSet, 242, "CharSet") \
  ZEP_NUMBERED(KeyFontOutPrecision, 243, "OutPrecision") \
  ZEP_NUMBERED(KeyFontClipPrecision, 244, "ClipPrecision") \
  ZEP_NUMBERED(KeyFontQuality, 245, "Quality") \
  ZEP_NUMBERED(KeyFontFamily, 246, "Family") \
  ZEP_NUMBERED(KeyFontFaceName, 247, "FaceName") \
  \
  /* Name display settings; the heading labels of the plan window ("Monat" is also the key of */ \
  /* the month to print). */ \
  ZEP_NUMBERED(SectionDisplay, 251, "Anzeige") \
  ZEP_NUMBERED(NameLength, 252, "Namenslänge") \
  ZEP_NUMBERED(LabelDate, 253, "Datum") \
  ZEP_NUMBERED(LabelWeek, 254, "Kalenderwoche") \
  ZEP_NUMBERED(LabelMonth, 255, "Monat") \
  \
  /* Evaluation window: title, the two heading lines, the name title, and the previous year's */ \
  /* plan file that is missing when remaining leave is taken over. */ \
  ZEP_NUMBERED(EvaluationTitle, 258, "Auswertung") \
  ZEP_NUMBERED(EvaluationHeading1, 259, "Urlaub Urlaub Rest    Rest  Sond.-  Fehl- Freie Halbe Arbeits-") \
  ZEP_NUMBERED(EvaluationHeading2, 260, "/Jahr  genom. Urlaub  Vorj. Urlaub  tage  Tage  tage  tage") \
  ZEP_NUMBERED(NameTitle, 261, "Mitarbeiter") \
  ZEP_NUMBERED(PreviousYearMissing, 262, "Datei mit Daten aus dem Vorjahr (%s) nicht gefunden!") \
  \
  /* Employee numbers and the minimum staffing input. */ \
  ZEP_NUMBERED(NumberInUse, 264, "Mitarbeiternummer ist bereits vergeben!") \
  ZEP_NUMBERED(MinimumStaffingCaption, 265, "Mindestbesetzung festlegen") \
  ZEP_NUMBERED(MinimumStaffingPrompt, 266, "Mindestbesetzung:") \
  \
  /* Settings sections and keys of the screen font and of the plan printout. */ \
  ZEP_NUMBERED(SectionScreenFont, 267, "BildschirmFont") \
  ZEP_NUMBERED(SectionPlanPrintFont, 268, "PlanDruckFont") \
  ZEP_NUMBERED(SectionPlanPrint, 269, "Plan Drucken") \
  ZEP_NUMBERED(KeyMarginLeft, 270, "Rand Links") \
  ZEP_NUMBERED(KeyMarginRight, 271, "Rand Rechts") \
  ZEP_NUMBERED(KeyMarginTop, 272, "Rand Oben") \
  ZEP_NUMBERED(KeyMarginBottom, 273, "Rand Unten") \
  ZEP_NUMBERED(KeyWholeYear, 274, "Ganzes_Jahr") \
  ZEP_NUMBERED(KeyEmphasisName, 279, "Hervorhebung Name") \
  ZEP_NUMBERED(KeyEmphasisDate, 280, "Hervorhebung Datum") \
  ZEP_NUMBERED(KeyEmphasisHoliday, 281, "Hervorhebung Feiertag") \
  ZEP_NUMBERED(KeyEmphasisWeekend, 282, "Hervorhebung Wochenende") \
  ZEP_NUMBERED(KeyEmphasisSymbols, 283, "Hervorhebung Symbole") \
  ZEP_NUMBERED(KeyPrintNameLength, 284, "Namenslänge") \
  \
  /* Settings sections and keys of the evaluation printout. */ \
  ZEP_NUMBERED(SectionEvaluationPrint, 287, "Auswertung drucken") \
  ZEP_NUMBERED(KeyEmphasisHeadings, 288, "Hervorhebung Überschriften") \
  ZEP_NUMBERED(KeyEmphasisValues, 289, "Hervorhebung Werte") \
  ZEP_NUMBERED(SectionEvaluationPrintFont, 290, "AuswertungDruckFont") \
  \
  /* Printing: a page too small for the chosen font. */ \
  ZEP_NUMBERED(PageTooSmall, 291, "Das eingestellte Seitenformat ist zu klein für die gewählte Schrift!") \
  \
  /* Settings sections and keys of the employee plan printout, and its texts: the period */ \
  /* kinds, the remaining leave and the day count. */ \
  ZEP_NUMBERED(SectionEmployeePlanFont, 292, "Mitarbeiterplan Font") \
  ZEP_NUMBERED(SectionEmployeeNameFont, 293, "Mitarbeitername Font") \
  ZEP_NUMBERED(SectionEmployeePlanPrint, 294, "Mitarbeiterplan drucken") \
  ZEP_NUMBERED(KeyEmphasisData, 295, "Hervorhebung Daten") \
  ZEP_NUMBERED(KeyEmphasisKind, 296, "Hervorhebung Art") \
  ZEP_NUMBERED(PeriodFree, 297, "Frei") \
  ZEP_NUMBERED(PeriodLeave, 298, "Urlaub") \
  ZEP_NUMBERED(PeriodSpecialLeave, 299, "Sonderurlaub") \
  ZEP_NUMBERED(PeriodAbsence, 300, "Fehltag(e)") \
  ZEP_NUMBERED(PeriodHalfDay, 301, "½ Tag(e)") \
  ZEP_NUMBERED(LeaveRemaining, 302, "Verbleiben %s Urlaubstage") \
  ZEP_NUMBERED(LeaveTooMuch, 303, "%s Tag(e) Urlaub zuviel") \
  ZEP_NUMBERED(KeyNameAlignment, 304, "Ausrichtung Name") \
  /* The printer setup kept in each printout's section. */ \
  ZEP_UNNUMBERED(KeyPrinter, "Drucker") \
  ZEP_UNNUMBERED(KeyPaper, "Papier") \
  ZEP_UNNUMBERED(KeyLandscape, "Querformat") \
  ZEP_UNNUMBERED(PdfFileCaption, "PDF-Datei speichern") \
  ZEP_UNNUMBERED(ICalendarExportCaption, "Als iCalendar exportieren") \
  ZEP_UNNUMBERED(SpreadsheetExportCaption, "Als Tabelle exportieren") \
  ZEP_UNNUMBERED(AbsenceImportCaption, "Abwesenheiten importieren") \
  /* Targets an export refuses, and the kinds of the system's files. */ \
  ZEP_UNNUMBERED(ExportIsSystemFile, "%s ist %s und wird nicht überschrieben!") \
  ZEP_UNNUMBERED(ExportIsHeld, "%s wird von %s bearbeitet und wird nicht überschrieben!") \
  ZEP_UNNUMBERED(ExportIsFolder, "%s ist ein Ordner, keine Datei!") \
  ZEP_UNNUMBERED(ExportKindDepartment, "eine Abteilungsdatei") \
  ZEP_UNNUMBERED(ExportKindPlan, "eine Plandatei") \
  ZEP_UNNUMBERED(ExportKindCalendar, "eine Kalenderdatei") \
  ZEP_UNNUMBERED(ExportKindUserKinds, "die Datei der anwenderdefinierten Urlaubstage") \
  ZEP_UNNUMBERED(ExportKindUserFile, "die Benutzerdatei") \
  ZEP_UNNUMBERED(ExportKindSettings, "die Einstellungsdatei") \
  ZEP_UNNUMBERED(ExportKindDesktop, "die Desktop-Datei") \
  ZEP_UNNUMBERED(ExportKindCompanion, "eine Sicherungs-, Journal- oder Sperrdatei") \
  \
  /* Name display: which name parts are shown, and the question when none is. */ \
  ZEP_NUMBERED(KeyNameParts, 305, "Ausgabe des Namens") \
  ZEP_NUMBERED(HideNameQuestion, 306, "Soll der Name wirklich ganz ausgeblendet werden?") \
  ZEP_NUMBERED(Days, 307, "Tage") \
  \
  /* Settings of the desktop and the exit dialog, and the desktop that cannot be restored. */ \
  ZEP_NUMBERED(SectionSurface, 308, "Oberfläche") \
  ZEP_NUMBERED(KeySave, 309, "Speichern") \
  ZEP_NUMBERED(KeyAskSave, 310, "Fragen ob speichern") \
  ZEP_UNNUMBERED(DesktopInvalid, "Oberfläche kann nicht wiederhergestellt werden - ZEPW.DSK ungültig!") \
  /* A settings or data file that cannot be written, said once per file and run. */ \
  ZEP_UNNUMBERED(FileNotWritten, "In die Datei %s kann nicht geschrieben werden!\nDie Änderungen werden nicht gespeichert.") \
  \
  /* Window titles of the plan and group windows, the repaired employee number, and the */ \
  /* titles of the calendar windows. */ \
  ZEP_NUMBERED(PlanTitle, 311, "Planung - ") \
  ZEP_NUMBERED(GroupsTitle, 312, "Gruppen - ") \
  ZEP_NUMBERED(DuplicateNumberReplaced, 313, "Mitarbeiter %s: Mitarbeiternummer bereits vorhanden!\nNummer %d wird durch %d ersetzt!") \
  ZEP_UNNUMBERED(DuplicateNumbersReplaced, "%d Mitarbeiternummern waren mehrfach vergeben und wurden durch freie Nummern ersetzt!") \
  ZEP_NUMBERED(CalendarTitle, 314, "Kalender") \
  ZEP_NUMBERED(InformationTitle, 315, "Informationen") \
  ZEP_NUMBERED(CalculationTitle, 316, "Berechnungen") \
  /* The lines of the calendar information and calculation windows. */ \
  ZEP_UNNUMBERED(NoHoliday, "kein Feiertag") \
  ZEP_UNNUMBERED(InfoFullMoons, " VM: ") \
  ZEP_UNNUMBERED(InfoNewMoons, " NM: ") \
  ZEP_UNNUMBERED(InfoDayOfYear, " %3d. Tag d.J.,  %2d. Wt.d.M.,  %3d. Wt.d.J.") \
  ZEP_UNNUMBERED(InfoWeek, " %2d. Woche  ") \
  ZEP_UNNUMBERED(InfoNoLeapYear, "kein ") \
  ZEP_UNNUMBERED(InfoIndiction, "Schaltjahr  I: %2d") \
  ZEP_UNNUMBERED(InfoGoldenNumber, "  GZ: %d") \
  ZEP_UNNUMBERED(InfoJulian, " Jul. Tag: %7d   Jul. Jahr: %4d") \
  ZEP_UNNUMBERED(CalcDays, "= %7d Tag(e)") \
  ZEP_UNNUMBERED(CalcWorkdays, "= %7d Werktag(e)") \
  ZEP_UNNUMBERED(CalcWeeks, "= %7d Woche(n)") \
  ZEP_UNNUMBERED(NeverSuffix, " (nie)") \
  ZEP_UNNUMBERED(CalendarModifiedStatus, "Kalender geändert – speichern mit Umschalt+F2") \
  ZEP_UNNUMBERED(CharacterNotStorable, "Das markierte Zeichen kann in den Dateien nicht gespeichert werden. Bitte ersetzen Sie es.") \
  ZEP_UNNUMBERED(CharacterNotInCalendar, "Das Zeichen \"%s\" kann die Kalenderdatei nicht speichern. Bitte ersetzen Sie es.") \
  \
  /* Captions and questions of errors and of saving changes. */ \
  ZEP_NUMBERED(ErrorCaption, 320, "Fehler!") \
  ZEP_NUMBERED(SaveChanges, 322, "Änderungen speichern?") \
  ZEP_UNNUMBERED(ErrorCaptionPlain, "Fehler") \
  \
  /* Start-up, the user-defined kinds and the login. */ \
  ZEP_UNNUMBERED(AlreadyRunning, "ZEP darf nur einmal gestartet werden!") \
  ZEP_UNNUMBERED(UserKindsInvalid, "Datei UserData.ZEP ungültig!") \
  ZEP_UNNUMBERED(LoginInvalid, "Ungültige Kombination Passwort/Benutzer!") \
  \
  /* Plan commands: marking days, remaining leave and its cut-off day, statistics. */ \
  ZEP_UNNUMBERED(TooMuchLeave, "Mitarbeiter %s: %s Tag(e) Urlaub zuviel!") \
  ZEP_UNNUMBERED(LeaveDespiteLock, "Mitarbeiter %s: Urlaub trotz Urlaubssperre!") \
  ZEP_UNNUMBERED(CarriedOverTaken, "Resturlaub aus %d wurde übernommen!") \
  ZEP_UNNUMBERED(CarriedOverAgainQuestion, "Resturlaub aus %d wurde bereits übernommen. Nochmals übernehmen?") \
  ZEP_UNNUMBERED(CutOffCaption, "Stichtag") \
  ZEP_UNNUMBERED(CutOffPrompt, "Datum, bis zu dem der Resturlaub genommen sein muß:") \
  ZEP_UNNUMBERED(CutOffOtherYear, "Der Stichtag liegt in einem anderen Jahr!") \
  ZEP_UNNUMBERED(CarriedOverInvalid, "Resturlaub: ungültige Angabe!") \
  ZEP_UNNUMBERED(StatisticsHeading, "Abteilung %s mit %ld Mitarbeitern\n%ld") \
  ZEP_UNNUMBERED(StatisticsPrintHeading, "Abt. %s mit %li Mitarbeitern, %li") \
  \
  /* Plan windows: the year of a new or opened plan, the rework after a calendar change, */ \
  /* and the file dialog of the department. */ \
  ZEP_UNNUMBERED(PlanYearCaption, "Gewünschtes Jahr eingeben") \
  ZEP_UNNUMBERED(PlanYearPrompt, "&Jahr") \
  ZEP_UNNUMBERED(CalendarChangedRework, "Das verwendete Kalendarium wurde geändert!\nSoll Datei überarbeitet werden?") \
  ZEP_UNNUMBERED(OpenFileCaption, "Datei öffnen") \
  \
  /* Print engine errors: a text and its caption for each error kind. */ \
  ZEP_NUMBERED(PrintAbortedByApplication, 65000, "Die Anwendung hat den Druckvorgang abgebrochen") \
  ZEP_NUMBERED(PrintAbortedByApplicationCaption, 65001, "Abbruch durch Anwendung") \
  ZEP_NUMBERED(PrintUnknownError, 65002, "Unbekannter Drucker-Fehler") \
  ZEP_NUMBERED(PrintUnknownErrorCaption, 65003, "Gesamtfehler") \
  ZEP_NUMBERED(PrintNoDiskForSpooler, 65004, "Nicht genug freier Disketten-Speicherplatz für den Spooler") \
  ZEP_NUMBERED(PrintNoDiskForSpoolerCaption, 65005, "Nicht genügend Disketten-Speicher") \
  ZEP_NUMBERED(PrintNoMemoryForSpooling, 65006, "Nicht genügend Speicher für Spooling") \
  ZEP_NUMBERED(PrintNoMemoryForSpoolingCaption, 65007, "Nicht genügend Speicherplatz") \
  ZEP_NUMBERED(PrintCancelledByUser, 65008, "Spooling durch Anwender abgebrochen") \
  ZEP_NUMBERED(PrintCancelledByUserCaption, 65009, "Abbruch durch Anwender") \
  ZEP_NUMBERED(PrintCannotActivate, 65010, "Ich kann den Drucker nicht aktivieren") \
  ZEP_NUMBERED(PrintCannotActivateCaption, 65011, "Drucker-Fehler") \
  ZEP_NUMBERED(PrintNoAbortDialog, 65012, "Ich kann den Abbruch-Dialog nicht erstellen") \
  ZEP_NUMBERED(PrintNoAbortDialogCaption, 65013, "Drucker-Fehler") \
  ZEP_NUMBERED(PrintNoErrorProcedure, 65014, "Ich kann die Fehler-Prozedur nicht installieren") \
  ZEP_NUMBERED(PrintNoErrorProcedureCaption, 65015, "Fehler") \
  \
  /* The weekdays by their usual names, Monday first, where no calendar names them. */ \
  ZEP_UNNUMBERED(Monday, "Montag") \
  ZEP_UNNUMBERED(Tuesday, "Dienstag") \
  ZEP_UNNUMBERED(Wednesday, "Mittwoch") \
  ZEP_UNNUMBERED(Thursday, "Donnerstag") \
  ZEP_UNNUMBERED(Friday, "Freitag") \
  ZEP_UNNUMBERED(Saturday, "Samstag") \
  ZEP_UNNUMBERED(Sunday, "Sonntag")
// clang-format on

namespace zep {

// A text of the table. A numbered text's enumerator has its number as value; the texts without
// a number follow from kFirstUnnumberedText on.
constexpr int kFirstUnnumberedText = 100000;

// clang-format off
enum class Text : int {
#define ZEP_NUMBERED(name, number, text) name = (number),
#define ZEP_UNNUMBERED(name, text)
  ZEP_TEXT_TABLE(ZEP_NUMBERED, ZEP_UNNUMBERED)
#undef ZEP_NUMBERED
#undef ZEP_UNNUMBERED
  BeforeUnnumbered = kFirstUnnumberedText - 1,
#define ZEP_NUMBERED(name, number, text)
#define ZEP_UNNUMBERED(name, text) name,
  ZEP_TEXT_TABLE(ZEP_NUMBERED, ZEP_UNNUMBERED)
#undef ZEP_NUMBERED
#undef ZEP_UNNUMBERED
};
// clang-format on

// The text in Windows-1252, as the model holds text; an empty string for a value that names no
// text of the table.
const std::string& GetText(Text id);
// The text as UTF-8, for output at the edges.
std::string GetTextUtf8(Text id);
// True when the value names a text of the table.
bool HasText(Text id);

// The numbered text of that number, for the callers that count from a first number.
constexpr Text NumberedText(int number) {
  return static_cast<Text>(number);
}
// The text index places after first in a run of numbered texts, such as the keys of the
// symbols or of a font record.
constexpr Text TextAt(Text first, int index) {
  return static_cast<Text>(static_cast<int>(first) + index);
}
// The number of a numbered text; nothing for a text without a number.
constexpr std::optional<int> TextNumber(Text id) {
  const int value = static_cast<int>(id);
  if (value >= kFirstUnnumberedText) return std::nullopt;
  return value;
}

}  // namespace zep
