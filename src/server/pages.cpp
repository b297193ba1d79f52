// The server's pages as HTML: German, usable without JavaScript, every text that is not the
// server's own escaped.
#include "server/pages.h"

#include <cstdio>
#include <map>

#include "core/departments/kind_colours.h"
#include "core/plans/kind_words.h"
#include "server/html.h"
#include "server/iso_dates.h"

namespace server {

namespace {

constexpr const char* kMonthNames[12] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                         "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

std::string CsrfField(const std::string& csrf) {
  return "<input type=\"hidden\" name=\"csrf\" value=\"" + HtmlEscape(csrf) + "\">";
}

std::string Head(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>" +
         HtmlEscape(title) +
         " – ZEP</title>\n<link rel=\"stylesheet\" href=\"/static/style.css\">\n"
         "<link rel=\"stylesheet\" href=\"/static/farben.css\">\n</head>\n";
}

std::string NavLink(const TPageFrame& frame, const char* path, const char* text) {
  const bool active = frame.Active == path;
  return std::string("<a href=\"") + path + "\"" + (active ? " aria-current=\"page\"" : "") + ">" +
         text + "</a>";
}

std::string StateTitle(TRequestState state) {
  switch (state) {
    case TRequestState::Open:
      return "offen";
    case TRequestState::Approved:
      return "genehmigt";
    case TRequestState::Declined:
      return "abgelehnt";
    case TRequestState::Withdrawn:
      return "zurückgezogen";
  }
  return std::string();
}

std::string Messages(const std::string& error, const std::vector<std::string>& warnings) {
  std::string html;
  if (!error.empty()) html += "<p class=\"error\" role=\"alert\">" + HtmlEscape(error) + "</p>\n";
  if (!warnings.empty()) {
    html += "<ul class=\"warnings\" role=\"status\">\n";
    for (const std::string& w : warnings) html += "<li>" + HtmlEscape(w) + "</li>\n";
    html += "</ul>\n";
  }
  return html;
}

std::string FiguresHtml(const TEmployeeYear& year) {
  const std::pair<const char*, std::string> figures[] = {
      {"Urlaub/Jahr", std::to_string(year.Entitlement)}, {"genommen", Figure(year.Taken)},
      {"davon geplant", Figure(year.Planned)},           {"Rest", Figure(year.Remaining)},
      {"Rest Vorjahr", Figure(year.CarriedOver)},
  };
  const char* ids[] = {"urlaub-jahr", "genommen", "geplant", "rest", "rest-vorjahr"};
  std::string html = "<dl class=\"figures\">\n";
  size_t i = 0;
  for (const auto& [label, value] : figures) {
    html += std::string("<div><dt>") + label + "</dt><dd id=\"" + ids[i++] + "\">" + value +
            "</dd></div>\n";
  }
  return html + "</dl>\n";
}

std::string MonthRows(const TEmployeeYear& year) {
  std::string html =
      "<div class=\"year\" role=\"region\" aria-label=\"Jahresplan\" tabindex=\"0\">\n"
      "<table class=\"plan\">\n<thead><tr><th scope=\"col\">Monat</th>";
  for (int d = 1; d <= 31; ++d) html += "<th scope=\"col\">" + std::to_string(d) + "</th>";
  html += "</tr></thead>\n<tbody>\n";
  size_t index = 0;
  for (int m = 1; m <= 12; ++m) {
    html += std::string("<tr><th scope=\"row\">") + kMonthNames[m - 1] + "</th>";
    const int days = zep::DaysInMonth(m, year.Year);
    for (int d = 1; d <= 31; ++d) {
      if (d > days || index >= year.Days.size()) {
        html += "<td class=\"none\"></td>";
        continue;
      }
      const TDayCell& cell = year.Days[index++];
      std::string classes;
      if (cell.Colour >= 0) classes = "c" + std::to_string(cell.Colour);
      if (cell.Locked) classes += classes.empty() ? "lock" : " lock";
      char date[32];
      std::snprintf(date, sizeof date, "%02d.%02d.", d, m);
      const std::string title =
          std::string(date) + " " + cell.KindName + (cell.Locked ? ", Urlaubssperre" : "");
      html += "<td" + (classes.empty() ? std::string() : " class=\"" + classes + "\"") +
              " title=\"" + HtmlEscape(title) + "\">" + HtmlEscape(cell.Symbol) + "</td>";
    }
    html += "</tr>\n";
  }
  return html + "</tbody>\n</table>\n</div>\n";
}

std::string Legend(const TEmployeeYear& year) {
  std::map<std::string, const TDayCell*> kinds;
  bool locked = false;
  for (const TDayCell& cell : year.Days) {
    if (!cell.KindWord.empty()) kinds.emplace(cell.KindName, &cell);
    locked = locked || cell.Locked;
  }
  std::string html = "<ul class=\"legend\">\n";
  for (const auto& [name, cell] : kinds) {
    html += "<li><span class=\"swatch" +
            (cell->Colour >= 0 ? " c" + std::to_string(cell->Colour) : std::string()) + "\">" +
            HtmlEscape(cell->Symbol) + "</span> " + HtmlEscape(name) + "</li>\n";
  }
  if (locked) html += "<li><span class=\"swatch lock\">&nbsp;</span> Urlaubssperre</li>\n";
  return html + "</ul>\n";
}

std::string RequestsTable(const std::vector<TLeaveRequest>& requests) {
  if (requests.empty()) return "<p>Noch keine Anträge.</p>\n";
  std::string html =
      "<div class=\"scroll\"><table class=\"requests\">\n<thead><tr><th>Nr.</th><th>Art</th>"
      "<th>von</th><th>bis</th><th>Status</th><th>Kommentar</th><th>Entscheidung</th></tr>"
      "</thead>\n<tbody>\n";
  for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
    const TLeaveRequest& r = *it;
    std::string decision;
    if (!r.DecidedBy.empty()) decision = r.DecidedBy + (r.Reason.empty() ? "" : ": " + r.Reason);
    html += "<tr id=\"antrag-" + std::to_string(r.Id) + "\"><td>" + std::to_string(r.Id) +
            "</td><td>" + HtmlEscape(KindTitle(r.Kind)) + "</td><td>" + GermanDate(r.From) +
            "</td><td>" + GermanDate(r.To) + "</td><td class=\"state " + StateWord(r.State) +
            "\">" + StateTitle(r.State) + "</td><td>" + HtmlEscape(r.Comment) + "</td><td>" +
            HtmlEscape(decision) + "</td></tr>\n";
  }
  return html + "</tbody>\n</table></div>\n";
}

}  // namespace

std::string Figure(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value + 0.0);
  std::string s = text;
  for (char& c : s) {
    if (c == '.') c = ',';
  }
  return s;
}

std::string KindTitle(const std::string& word) {
  for (const TRequestKind& kind : RequestKinds()) {
    if (word == kind.Word) return kind.Title;
  }
  return word;
}

std::string Page(const TPageFrame& frame, const std::string& body) {
  std::string html = Head(frame.Title) +
                     "<body>\n<header class=\"top\">\n<span class=\"brand\">"
                     "ZEP Urlaub</span>\n";
  if (frame.Account) {
    html += "<nav>" + NavLink(frame, "/urlaub", "Mein Urlaub") + " " +
            NavLink(frame, "/antrag", "Antrag stellen") + "</nav>\n";
    html += "<form class=\"logout\" method=\"post\" action=\"/abmelden\">" + CsrfField(frame.Csrf) +
            "<span class=\"who\">" + HtmlEscape(frame.Account->Name) + " (" +
            RoleTitle(frame.Account->Role) +
            ")</span> <button type=\"submit\">Abmelden</button></form>\n";
  }
  html += "</header>\n<main>\n" + body + "</main>\n</body>\n</html>\n";
  return html;
}

std::string LoginPage(const std::string& csrf, const std::string& name,
                      const std::string& message) {
  TPageFrame frame;
  frame.Title = "Anmelden";
  std::string body = "<h1>Anmelden</h1>\n";
  if (!message.empty())
    body += "<p class=\"error\" role=\"alert\">" + HtmlEscape(message) + "</p>\n";
  body += "<form class=\"card\" method=\"post\" action=\"/anmelden\">\n" + CsrfField(csrf) +
          "\n<label for=\"name\">Name</label>\n"
          "<input id=\"name\" name=\"name\" autocomplete=\"username\" required maxlength=\"64\" "
          "value=\"" +
          HtmlEscape(name) +
          "\">\n<label for=\"passwort\">Passwort</label>\n"
          "<input id=\"passwort\" name=\"passwort\" type=\"password\" "
          "autocomplete=\"current-password\" required maxlength=\"255\">\n"
          "<button type=\"submit\">Anmelden</button>\n</form>\n";
  return Page(frame, body);
}

std::string LeavePage(const TPageFrame& frame, const TEmployeeYear& year,
                      const std::vector<TLeaveRequest>& requests, const std::string& notice) {
  std::string body = "<h1>Mein Urlaub " + std::to_string(year.Year) + "</h1>\n";
  body += "<p class=\"years\"><a href=\"/urlaub?jahr=" + std::to_string(year.Year - 1) +
          "\" rel=\"prev\">&larr; " + std::to_string(year.Year - 1) +
          "</a> <a href=\"/urlaub?jahr=" + std::to_string(year.Year + 1) + "\" rel=\"next\">" +
          std::to_string(year.Year + 1) + " &rarr;</a></p>\n";
  if (!notice.empty())
    body += "<p class=\"notice\" role=\"status\">" + HtmlEscape(notice) + "</p>\n";
  body += "<p class=\"employee\">" + HtmlEscape(year.FirstName) + " " + HtmlEscape(year.Name) +
          ", Nr. " + std::to_string(year.Number) + ", Abteilung " + HtmlEscape(year.Department) +
          "</p>\n";
  if (!year.HasPlan) {
    body += "<p class=\"notice\">Für " + std::to_string(year.Year) +
            " gibt es noch keinen Plan der Abteilung.</p>\n";
  } else {
    if (!year.HeldBy.empty()) {
      body += "<p class=\"notice\">Plan wird gerade von " + HtmlEscape(year.HeldBy) +
              " bearbeitet.</p>\n";
    }
    body += FiguresHtml(year) + MonthRows(year) + Legend(year);
  }
  body += "<h2>Meine Anträge</h2>\n" + RequestsTable(requests);
  body += "<p><a class=\"button\" href=\"/antrag\">Antrag stellen</a></p>\n";
  return Page(frame, body);
}

std::string RequestPage(const TPageFrame& frame, const TRequestForm& form) {
  std::string body = "<h1>Antrag stellen</h1>\n" + Messages(form.Error, form.Warnings);
  if (form.Checked && form.Error.empty()) {
    body += std::string("<p class=\"notice\" role=\"status\">") +
            (form.Warnings.empty() ? "Der Antrag ist so möglich."
                                   : "Der Antrag ist möglich, aber mit diesen Hinweisen.") +
            " Mit „Antrag stellen“ wird er eingereicht.</p>\n";
  }
  body += "<form class=\"card\" method=\"post\" action=\"/antrag\">\n" + CsrfField(frame.Csrf) +
          "\n<div class=\"dates\"><div><label for=\"von\">von</label>\n"
          "<input id=\"von\" name=\"von\" type=\"date\" required value=\"" +
          HtmlEscape(form.From) +
          "\"></div>\n<div><label for=\"bis\">bis</label>\n"
          "<input id=\"bis\" name=\"bis\" type=\"date\" required value=\"" +
          HtmlEscape(form.To) +
          "\"></div></div>\n<label for=\"art\">Art</label>\n<select id=\"art\" "
          "name=\"art\">\n";
  for (const TRequestKind& kind : RequestKinds()) {
    body += std::string("<option value=\"") + kind.Word + "\"" +
            (form.Kind == kind.Word ? " selected" : "") + ">" + kind.Title + "</option>\n";
  }
  body +=
      "</select>\n<label for=\"kommentar\">Kommentar</label>\n"
      "<textarea id=\"kommentar\" name=\"kommentar\" rows=\"3\" maxlength=\"500\">" +
      HtmlEscape(form.Comment) +
      "</textarea>\n<div class=\"buttons\">"
      "<button type=\"submit\" name=\"aktion\" value=\"pruefen\" class=\"secondary\">Prüfen"
      "</button>\n<button type=\"submit\" name=\"aktion\" value=\"stellen\">Antrag stellen"
      "</button></div>\n</form>\n";
  return Page(frame, body);
}

std::string RequestMadePage(const TPageFrame& frame, const TLeaveRequest& request,
                            const std::vector<std::string>& warnings) {
  std::string body = "<h1>Antrag gestellt</h1>\n<p class=\"notice\" role=\"status\">Antrag Nr. " +
                     std::to_string(request.Id) + ": " + HtmlEscape(KindTitle(request.Kind)) +
                     " vom " + GermanDate(request.From) + " bis " + GermanDate(request.To) +
                     " ist gestellt und wartet auf die Entscheidung.</p>\n";
  body += Messages(std::string(), warnings);
  body += "<p><a class=\"button\" href=\"/urlaub?jahr=" + IsoDate(request.From).substr(0, 4) +
          "\">Zu meinem Urlaub</a></p>\n";
  return Page(frame, body);
}

std::string MessagePage(const TPageFrame& frame, const std::string& title,
                        const std::string& message) {
  TPageFrame f = frame;
  f.Title = title;
  return Page(f, "<h1>" + HtmlEscape(title) + "</h1>\n<p class=\"error\">" + HtmlEscape(message) +
                     "</p>\n<p><a href=\"/\">Zur Startseite</a></p>\n");
}

std::string KindStyles() {
  std::string css = "/* Die Farben der Tagesarten, wie die Einstellungen sie festlegen. */\n";
  for (int i = 0; i < zep::kColourCount; ++i) {
    const zep::TRgb fill = zep::KindColours()[static_cast<size_t>(i)];
    if (fill == zep::kNoFill) continue;
    const zep::TRgb text = zep::ReadableTextOn(fill, 0x000000);
    css += ".c" + std::to_string(i) + "{background:" + zep::ColourText(fill) +
           ";color:" + zep::ColourText(text) + "}\n";
  }
  return css;
}

}  // namespace server
