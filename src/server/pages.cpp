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

// Builds the server's HTML as strings from data the callers have already read. The page functions
// put a body together from the fragment helpers and hand it to Page, which adds the head, the
// navigation and the logout form. Page inserts the body as it is, so text from data has to be
// escaped where a fragment takes it in. Day cells and legends name their colour by a class such as
// c3, and KindStyles writes the matching style rules.
constexpr const char* kMonthNames[12] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                         "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

// Goes into each form here that posts: login, logout, request, withdrawal and decision. The
// choosers use get and carry no token.
std::string CsrfField(const std::string& csrf) {
  return "<input type=\"hidden\" name=\"csrf\" value=\"" + HtmlEscape(csrf) + "\">";
}

// Leaves the html element open; Page adds the body and closes both.
std::string Head(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>" +
         HtmlEscape(title) +
         " – ZEP</title>\n<link rel=\"stylesheet\" href=\"/static/style.css\">\n"
         "<link rel=\"stylesheet\" href=\"/static/farben.css\">\n</head>\n";
}

// Path and text go in unescaped, so they have to be the server's own literals. The link of the
// current page is marked by comparing its path with frame.Active.
std::string NavLink(const TPageFrame& frame, const char* path, const char* text) {
  const bool active = frame.Active == path;
  return std::string("<a href=\"") + path + "\"" + (active ? " aria-current=\"page\"" : "") + ">" +
         text + "</a>";
}

// Gives an empty string when there is neither text nor warning, so callers can add the result
// without a test.
std::string NoticeHtml(const TPageNotice& notice) {
  std::string html;
  if (!notice.Text.empty()) {
    html += notice.Error ? "<p class=\"error\" role=\"alert\">"
                         : "<p class=\"notice\" role=\"status\">";
    html += HtmlEscape(notice.Text) + "</p>\n";
  }
  if (!notice.Warnings.empty()) {
    html += "<ul class=\"warnings\" role=\"status\">\n";
    for (const std::string& w : notice.Warnings) html += "<li>" + HtmlEscape(w) + "</li>\n";
    html += "</ul>\n";
  }
  return html;
}

// The form of one button that acts on a request (aktion: genehmigen, ablehnen, zurueckziehen).
std::string ActionForm(const std::string& csrf, const std::string& department, int id,
                       const char* action, const char* label, const char* style) {
  // Action, label and style are inserted unescaped and must be literals. The form posts to the
  // same address as the decision form in RequestsPage; the value of the pressed button tells the
  // actions apart.
  return "<form class=\"inline\" method=\"post\" action=\"/antraege/entscheiden\">" +
         CsrfField(csrf) + "<input type=\"hidden\" name=\"abteilung\" value=\"" +
         HtmlEscape(department) + "\"><input type=\"hidden\" name=\"nr\" value=\"" +
         std::to_string(id) + "\"><button type=\"submit\" name=\"aktion\" value=\"" + action +
         "\" class=\"" + style + "\">" + label + "</button></form>";
}

// A select of the departments that submits its form when another is chosen without JavaScript
// through its button.
std::string DepartmentChooser(const char* action, const std::vector<std::string>& departments,
                              const std::string& current, const std::string& extra) {
  // With fewer than two departments there is nothing to choose. TeamPage relies on the empty
  // result to build a form for the groups alone.
  if (departments.size() < 2) return std::string();
  std::string html = std::string("<form class=\"choose\" method=\"get\" action=\"") + action +
                     "\"><label for=\"abteilung\">Abteilung</label> <select id=\"abteilung\" "
                     "name=\"abteilung\">";
  for (const std::string& d : departments) {
    html += "<option value=\"" + HtmlEscape(d) + "\"" + (d == current ? " selected" : "") + ">" +
            HtmlEscape(d) + "</option>";
  }
  // The extra part is finished HTML placed inside the form, so its fields are sent along with the
  // department.
  return html + "</select>" + extra +
         " <button type=\"submit\" class=\"secondary\">Zeigen</button></form>\n";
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

// The entitlement is a whole number and printed as such; the other figures can hold half days and
// go through Figure.
std::string FiguresHtml(const TEmployeeYear& year) {
  const std::pair<const char*, std::string> figures[] = {
      {"Urlaub/Jahr", std::to_string(year.Entitlement)}, {"genommen", Figure(year.Taken)},
      {"davon geplant", Figure(year.Planned)},           {"Rest", Figure(year.Remaining)},
      {"Rest Vorjahr", Figure(year.CarriedOver)},
  };
  // Matched to the figures by position. A figure added above needs its id at the same place here,
  // or i runs past the end of this array.
  const char* ids[] = {"urlaub-jahr", "genommen", "geplant", "rest", "rest-vorjahr"};
  std::string html = "<dl class=\"figures\">\n";
  size_t i = 0;
  for (const auto& [label, value] : figures) {
    html += std::string("<div><dt>") + label + "</dt><dd id=\"" + ids[i++] + "\">" + value +
            "</dd></div>\n";
  }
  return html + "</dl>\n";
}

// One index runs through year.Days across all twelve rows, so the days must lie in calendar order
// from 1 January without gaps.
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
      // Every row gets 31 cells, and the index does not move for the days a month lacks. In 2027
      // February fills Days[31] to Days[58], its three blank cells use none, and 1 March takes
      // Days[59]. The second test covers a list that is shorter than the year.
      if (d > days || index >= year.Days.size()) {
        html += "<td class=\"none\"></td>";
        continue;
      }
      const TDayCell& cell = year.Days[index++];
      std::string classes;
      if (cell.Colour >= 0) classes = "c" + std::to_string(cell.Colour);
      // The colour and the lock are separate classes, so a locked day with colour 3 becomes "c3
      // lock" and keeps its fill.
      if (cell.Locked) classes += classes.empty() ? "lock" : " lock";
      char date[32];
      std::snprintf(date, sizeof date, "%02d.%02d.", d, m);
      // The tooltip spells out what the one-character symbol stands for, and names the lock, which
      // the symbol does not show.
      const std::string title =
          std::string(date) + " " + cell.KindName + (cell.Locked ? ", Urlaubssperre" : "");
      html += "<td" + (classes.empty() ? std::string() : " class=\"" + classes + "\"") +
              " title=\"" + HtmlEscape(title) + "\">" + HtmlEscape(cell.Symbol) + "</td>";
    }
    html += "</tr>\n";
  }
  return html + "</tbody>\n</table>\n</div>\n";
}

// The map keeps one entry per name, sorted by name. It holds pointers into year.Days, which stay
// valid because year is not changed while the legend is built.
std::string Legend(const TEmployeeYear& year) {
  std::map<std::string, const TDayCell*> kinds;
  bool locked = false;
  for (const TDayCell& cell : year.Days) {
    // The first cell of a name supplies the symbol and colour; emplace ignores later ones.
    if (!cell.KindWord.empty()) kinds.emplace(cell.KindName, &cell);
    locked = locked || cell.Locked;
  }
  std::string html = "<ul class=\"legend\">\n";
  for (const auto& [name, cell] : kinds) {
    html += "<li><span class=\"swatch" +
            (cell->Colour >= 0 ? " c" + std::to_string(cell->Colour) : std::string()) + "\">" +
            HtmlEscape(cell->Symbol) + "</span> " + HtmlEscape(name) + "</li>\n";
  }
  // A lock lies on a day in addition to its kind, so it gets an entry of its own instead of one
  // for each kind.
  if (locked) html += "<li><span class=\"swatch lock\">&nbsp;</span> Urlaubssperre</li>\n";
  return html + "</ul>\n";
}

// Returns plain text that the caller has to escape. Without a decider the result is empty, even if
// a reason is set.
std::string DecisionText(const TLeaveRequest& r) {
  if (r.DecidedBy.empty()) return std::string();
  return r.DecidedBy + (r.Reason.empty() ? "" : ": " + r.Reason);
}

// The employee's own requests; with a csrf token, those that can still be withdrawn or
// cancelled get their button.
std::string RequestsTable(const std::vector<TLeaveRequest>& requests, const std::string& csrf,
                          const std::string& department) {
  if (requests.empty()) return "<p>Noch keine Anträge.</p>\n";
  // Needed to tell whether an approved request still lies ahead.
  const zep::JulianDay today = LocalToday();
  std::string html =
      "<div class=\"scroll\"><table class=\"requests\">\n<thead><tr><th>Nr.</th><th>Art</th>"
      "<th>von</th><th>bis</th><th>Status</th><th>Kommentar</th><th>Entscheidung</th>"
      "<th></th></tr></thead>\n<tbody>\n";
  // Walks the list backwards, so the request added last stands on top.
  for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
    const TLeaveRequest& r = *it;
    std::string action;
    // An open request can be withdrawn, and an approved one that starts today or later can be
    // asked to be cancelled. Both buttons post the same aktion value and differ only in their
    // label. In other states the last cell stays empty.
    if (r.State == TRequestState::Open) {
      action = ActionForm(csrf, department, r.Id, "zurueckziehen", "Zurückziehen", "secondary");
    } else if (r.State == TRequestState::Approved && r.From >= today) {
      action = ActionForm(csrf, department, r.Id, "zurueckziehen", "Stornierung beantragen",
                          "secondary");
    }
    html += "<tr id=\"antrag-" + std::to_string(r.Id) + "\"><td>" + std::to_string(r.Id) +
            "</td><td>" + HtmlEscape(KindTitle(r.Kind)) + "</td><td>" + GermanDate(r.From) +
            "</td><td>" + GermanDate(r.To) + "</td><td class=\"state " + StateWord(r.State) +
            "\">" + StateTitle(r.State) + "</td><td>" + HtmlEscape(r.Comment) + "</td><td>" +
            HtmlEscape(DecisionText(r)) + "</td><td>" + action + "</td></tr>\n";
  }
  return html + "</tbody>\n</table></div>\n";
}

// A group is marked short only when it falls below its minimum: 2 present with 3 needed is short,
// 3 present is not. Groups with enough people are listed too, so the approver sees the margin.
std::string StaffingHtml(const std::vector<TGroupStaffing>& staffing) {
  if (staffing.empty()) return std::string();
  std::string html = "<ul class=\"staffing\">\n";
  for (const TGroupStaffing& s : staffing) {
    const bool short_ = s.LowestPresent < s.Minimum;
    html += std::string("<li") + (short_ ? " class=\"short\"" : "") + ">Gruppe " +
            HtmlEscape(s.Group) + ": mit der Genehmigung an jedem Tag mindestens " +
            std::to_string(s.LowestPresent) + " anwesend, nötig sind " + std::to_string(s.Minimum) +
            "</li>\n";
  }
  return html + "</ul>\n";
}

}  // namespace

std::string Figure(double value) {
  char text[32];
  // Adding 0.0 turns a negative zero into a plain one, which would otherwise print as "-0.0".
  std::snprintf(text, sizeof text, "%.1f", value + 0.0);
  std::string s = text;
  for (char& c : s) {
    // German figures use a decimal comma: 2.5 becomes "2,5".
    if (c == '.') c = ',';
  }
  return s;
}

// A word that is not among the request kinds comes back unchanged. It is then text from the data,
// so the result has to be escaped like any other.
std::string KindTitle(const std::string& word) {
  for (const TRequestKind& kind : RequestKinds()) {
    if (word == kind.Word) return kind.Title;
  }
  return word;
}

std::string StateTitle(TRequestState state) {
  // There is no default case, which lets a compiler warn about a state added later. A value
  // outside the list falls through to the empty string.
  switch (state) {
    case TRequestState::Open:
      return "offen";
    case TRequestState::Approved:
      return "genehmigt";
    case TRequestState::Declined:
      return "abgelehnt";
    case TRequestState::Withdrawn:
      return "zurückgezogen";
    case TRequestState::CancelAsked:
      return "Stornierung beantragt";
    case TRequestState::Cancelled:
      return "storniert";
  }
  return std::string();
}

// The title is escaped in Head, but the body is taken as finished HTML.
std::string Page(const TPageFrame& frame, const std::string& body) {
  std::string html = Head(frame.Title) +
                     "<body>\n<header class=\"top\">\n<span class=\"brand\">"
                     "ZEP Urlaub</span>\n";
  // Without an account, as on the login page, there is neither navigation nor logout.
  if (frame.Account) {
    html += "<nav>" + NavLink(frame, "/urlaub", "Mein Urlaub") + " " +
            NavLink(frame, "/antrag", "Antrag stellen") + " " + NavLink(frame, "/team", "Team");
    // This governs the link only, not access to the page behind it.
    if (frame.Account->Role != TRole::Employee)
      html += " " + NavLink(frame, "/antraege", "Anträge");
    html += "</nav>\n";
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
  // The frame has no account, so Page leaves out navigation and logout. The token therefore comes
  // as a parameter of its own.
  TPageFrame frame;
  frame.Title = "Anmelden";
  std::string body = "<h1>Anmelden</h1>\n";
  if (!message.empty())
    body += "<p class=\"error\" role=\"alert\">" + HtmlEscape(message) + "</p>\n";
  // The name is filled in again after a failed attempt, the password is not.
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

// Does not look at year.Error. Callers have to handle it before, since a year that could not be
// read has HasPlan false and would show as one without a plan.
std::string LeavePage(const TPageFrame& frame, const TEmployeeYear& year,
                      const std::vector<TLeaveRequest>& requests, const TPageNotice& notice) {
  std::string body =
      "<h1>Mein Urlaub " + std::to_string(year.Year) + "</h1>\n" + NoticeHtml(notice);
  body += "<p class=\"years\"><a href=\"/urlaub?jahr=" + std::to_string(year.Year - 1) +
          "\" rel=\"prev\">&larr; " + std::to_string(year.Year - 1) +
          "</a> <a href=\"/urlaub?jahr=" + std::to_string(year.Year + 1) + "\" rel=\"next\">" +
          std::to_string(year.Year + 1) + " &rarr;</a></p>\n";
  body += "<p class=\"employee\">" + HtmlEscape(year.FirstName) + " " + HtmlEscape(year.Name) +
          ", Nr. " + std::to_string(year.Number) + ", Abteilung " + HtmlEscape(year.Department) +
          "</p>\n";
  // Without a plan the figures are left out altogether, including the entitlement that
  // ReadEmployeeYear took from the department.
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
  // The requests are listed with or without a plan. The department is needed for the hidden field
  // of their buttons.
  body += "<h2>Meine Anträge</h2>\n" + RequestsTable(requests, frame.Csrf, year.Department);
  body += "<p><a class=\"button\" href=\"/antrag\">Antrag stellen</a></p>\n";
  return Page(frame, body);
}

// Shows the form again with what was entered, so that a refused or merely checked request need not
// be typed anew.
std::string RequestPage(const TPageFrame& frame, const TRequestForm& form) {
  std::string body = "<h1>Antrag stellen</h1>\n" + Messages(form.Error, form.Warnings);
  // Appears only after a check that found no error. Warnings change the wording but do not stop
  // the employee from submitting.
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
  // When form.Kind matches none of the kinds, no option is marked and the browser preselects the
  // first one.
  for (const TRequestKind& kind : RequestKinds()) {
    body += std::string("<option value=\"") + kind.Word + "\"" +
            (form.Kind == kind.Word ? " selected" : "") + ">" + kind.Title + "</option>\n";
  }
  // Both buttons submit the same form and differ in the value of aktion. The check button must
  // stay first, because browsers use the first submit button when Enter is pressed in a field. The
  // maxlength binds only the browser; a longer comment can still arrive.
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
  // Warnings are repeated here because they did not prevent the request; the empty first argument
  // means there is no error to show.
  body += Messages(std::string(), warnings);
  // Links to the year of the request, which need not be the current one: a first day of 2027-07-05
  // gives 2027.
  body += "<p><a class=\"button\" href=\"/urlaub?jahr=" + IsoDate(request.From).substr(0, 4) +
          "\">Zu meinem Urlaub</a></p>\n";
  return Page(frame, body);
}

// Shows the pending requests as cards with a decision form each, followed by a table of the
// decided ones. The department goes into each form as a hidden field, so a decision refers to the
// department on display.
std::string RequestsPage(const TPageFrame& frame, const TRequestsOverview& overview,
                         const std::vector<std::string>& departments, const TPageNotice& notice) {
  std::string body = "<h1>Anträge der Abteilung " + HtmlEscape(overview.Department) + "</h1>\n" +
                     DepartmentChooser("/antraege", departments, overview.Department, "") +
                     NoticeHtml(notice);
  // The notice does not disable anything below: the buttons for approving stay in place while the
  // plan is held.
  if (!overview.HeldBy.empty()) {
    body += "<p class=\"notice\">Plan wird gerade von " + HtmlEscape(overview.HeldBy) +
            " bearbeitet. Eine Genehmigung wartet, bis der Plan wieder frei ist; ablehnen geht "
            "jederzeit.</p>\n";
  }
  body += "<h2>Offen</h2>\n";
  if (overview.Pending.empty()) body += "<p>Keine offenen Anträge.</p>\n";
  for (const TPendingRequest& p : overview.Pending) {
    const TLeaveRequest& r = p.Request;
    const std::string id = std::to_string(r.Id);
    // For a request whose cancellation is asked, approving means approving the cancellation. The
    // posted values are the same as for a new request; only the heading and the button labels
    // change.
    const bool cancel = r.State == TRequestState::CancelAsked;
    body += "<article class=\"card wide pending\" id=\"antrag-";
    body += id;
    body += "\">\n<h3>Nr. ";
    body += id;
    body += ": " + HtmlEscape(p.EmployeeName) + " – " + HtmlEscape(KindTitle(r.Kind)) +
            (cancel ? " (Stornierung beantragt)" : "") + "</h3>\n<p class=\"days\">" +
            GermanDate(r.From) + " bis " + GermanDate(r.To) + "</p>\n";
    // The comment and the note are optional, and their paragraphs are left out when empty.
    if (!r.Comment.empty()) body += "<p class=\"comment\">„" + HtmlEscape(r.Comment) + "“</p>\n";
    if (!p.Note.empty()) body += "<p class=\"notice\">" + HtmlEscape(p.Note) + "</p>\n";
    // The staffing lines come before the warnings, and both before the buttons, so they are read
    // ahead of the decision.
    body += StaffingHtml(p.Staffing) + Messages(std::string(), p.Warnings);
    body += "<form method=\"post\" action=\"/antraege/entscheiden\">" + CsrfField(frame.Csrf) +
            "<input type=\"hidden\" name=\"abteilung\" value=\"" + HtmlEscape(overview.Department) +
            "\"><input type=\"hidden\" name=\"nr\" value=\"";
    // The number is part of the element ids as well, because the page can hold many of these forms
    // and a label must find its own text field.
    body += id;
    body += "\">\n<label for=\"begruendung-";
    body += id;
    body += "\">Begründung (für die Ablehnung nötig)</label>\n<textarea id=\"begruendung-";
    body += id;
    // The text field has no required attribute although its label calls the reason necessary for
    // declining. One form serves both buttons, and the browser would otherwise block an approval
    // without a reason.
    body += std::string(
                "\" name=\"begruendung\" rows=\"2\" maxlength=\"500\"></textarea>\n"
                "<div class=\"buttons\"><button type=\"submit\" name=\"aktion\" "
                "value=\"genehmigen\">") +
            (cancel ? "Stornierung genehmigen" : "Genehmigen") +
            "</button> <button type=\"submit\" name=\"aktion\" value=\"ablehnen\" "
            "class=\"secondary\">" +
            (cancel ? "Stornierung ablehnen" : "Ablehnen") +
            "</button></div>\n</form>\n</article>\n";
  }
  body += "<h2>Entschieden</h2>\n";
  if (overview.Decided.empty()) {
    body += "<p>Noch nichts entschieden.</p>\n";
  } else {
    body +=
        "<div class=\"scroll\"><table "
        "class=\"requests\">\n<thead><tr><th>Nr.</th><th>Mitarbeiter</th>"
        "<th>Art</th><th>von</th><th>bis</th><th>Status</th><th>Entscheidung</th></tr></thead>\n"
        "<tbody>\n";
    // Shows at most the first 100 entries in the order given. EmployeeNames runs parallel to
    // Decided and must hold a name for each entry shown.
    for (size_t i = 0; i < overview.Decided.size() && i < 100; ++i) {
      const TLeaveRequest& r = overview.Decided[i];
      // The id prefix differs from that of the pending cards, so the two parts of the page cannot
      // share an id.
      body += "<tr id=\"entschieden-" + std::to_string(r.Id) + "\"><td>" + std::to_string(r.Id) +
              "</td><td>" + HtmlEscape(overview.EmployeeNames[i]) + "</td><td>" +
              HtmlEscape(KindTitle(r.Kind)) + "</td><td>" + GermanDate(r.From) + "</td><td>" +
              GermanDate(r.To) + "</td><td class=\"state " + StateWord(r.State) + "\">" +
              StateTitle(r.State) + "</td><td>" + HtmlEscape(DecisionText(r)) + "</td></tr>\n";
    }
    body += "</tbody>\n</table></div>\n";
  }
  return Page(frame, body);
}

namespace {

// Indexed directly by the result of zep::Weekday, so Monday has to be 0 and Sunday 6.
constexpr const char* kWeekdayLetters[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
constexpr const char* kLongMonthNames[12] = {"Januar",    "Februar", "März",     "April",
                                             "Mai",       "Juni",    "Juli",     "August",
                                             "September", "Oktober", "November", "Dezember"};

// The cell of one employee's day. Whoever may see the kind sees the symbol and colour of a day
// away or of a kind of his own making; the others see "–" (or "½" for half a day) for a day
// away. Free days (weekends, holidays, days off) are grey for everybody, working days empty.
std::string TeamCell(const TTeamDay& day, const std::string& date) {
  // The tests run from the most specific to the plainest, and the first match decides. A day that
  // is both away and free therefore shows as away.
  if (day.KindShown && day.Away) {
    const TDayCell& c = day.Cell;
    std::string classes = "away";
    if (c.Colour >= 0) classes += " c" + std::to_string(c.Colour);
    return "<td class=\"" + classes + "\" title=\"" + HtmlEscape(date + " " + c.KindName) + "\">" +
           HtmlEscape(c.Symbol) + "</td>";
  }
  // Reached only when the kind must stay hidden. Neither the kind's name nor its colour or symbol
  // may be written here, not even in the tooltip; only the difference between a half and a whole
  // day is shown.
  if (day.Away) {
    const char* what = day.Half ? "halbtags abwesend" : "abwesend";
    return std::string("<td class=\"away hidden-kind\" title=\"") + HtmlEscape(date) + " " + what +
           "\">" + (day.Half ? "½" : "–") + "</td>";
  }
  // The grey cell looks the same for everyone, but the name of the free day is given only to those
  // who may see kinds; the others read "frei".
  if (day.Free) {
    const std::string what = day.KindShown ? day.Cell.KindName : std::string("frei");
    return "<td class=\"free\" title=\"" + HtmlEscape(date + " " + what) + "\"></td>";
  }
  // Covers days with a special mark on which the employee is present. Without the right to see
  // kinds such a day falls through to the empty cell and looks like a working day.
  if (day.KindShown && day.Cell.KindWord != "arbeitstag") {
    const TDayCell& c = day.Cell;
    return "<td" +
           (c.Colour >= 0 ? " class=\"c" + std::to_string(c.Colour) + "\"" : std::string()) +
           " title=\"" + HtmlEscape(date + " " + c.KindName) + "\">" + HtmlEscape(c.Symbol) +
           "</td>";
  }
  return "<td></td>";
}

// One month of the team as a table: a row per employee, a column per day.
std::string TeamMonth(const TTeamView& view, int month, int year) {
  // Serves as the base for turning a day of this month into a position in the members' lists.
  const zep::JulianDay first = zep::DateToJulianDay(1, month, year);
  const int days = zep::DaysInMonth(month, year);
  std::string html = "<h2>" + std::string(kLongMonthNames[month - 1]) + " " + std::to_string(year) +
                     "</h2>\n<div class=\"year\" role=\"region\" aria-label=\"" +
                     kLongMonthNames[month - 1] +
                     "\" tabindex=\"0\">\n<table class=\"plan team\">\n"
                     "<thead><tr><th scope=\"col\">Mitarbeiter</th>";
  for (int d = 1; d <= days; ++d) {
    const int weekday = zep::Weekday(d, month, year);
    // Counts Saturday and every later weekday number as weekend.
    html += "<th scope=\"col\"" +
            std::string(weekday >= zep::kSaturday ? " class=\"weekend\"" : "") + ">" +
            std::to_string(d) + "<br>" + kWeekdayLetters[weekday] + "</th>";
  }
  html += "</tr></thead>\n<tbody>\n";
  for (const TTeamMember& m : view.Members) {
    html += "<tr><th scope=\"row\">" + HtmlEscape(m.Name) + "</th>";
    for (int d = 1; d <= days; ++d) {
      const zep::JulianDay day = first + (d - 1);
      // Days[0] of a member is view.From, so with a view from 1 June the 3rd has position 2. The
      // test against From has to come first: a negative difference cast to size_t would become a
      // huge position. Days outside the view or beyond a short list get a blank cell.
      if (day < view.From || day > view.To ||
          static_cast<size_t>(day - view.From) >= m.Days.size()) {
        html += "<td class=\"none\"></td>";
        continue;
      }
      char date[32];
      std::snprintf(date, sizeof date, "%02d.%02d.", d, month);
      html += TeamCell(m.Days[static_cast<size_t>(day - view.From)], date);
    }
    html += "</tr>\n";
  }
  return html + "</tbody>\n</table>\n</div>\n";
}

}  // namespace

std::string TeamPage(const TPageFrame& frame, const TTeamView& view,
                     const std::vector<std::string>& departments, bool yearView) {
  // The month and year shown come from view.From alone; view.To only limits which cells are
  // filled.
  int16_t d = 0, m = 0, y = 0;
  zep::JulianDayToDate(view.From, d, m, y);
  std::string body = "<h1>Team der Abteilung " + HtmlEscape(view.Department) +
                     (view.Group.empty() ? std::string() : ", Gruppe " + HtmlEscape(view.Group)) +
                     "</h1>\n";
  // The choice of department and group, and the way to the month before and after.
  std::string groups;
  if (!view.Groups.empty()) {
    // The empty value stands for all groups and is preselected when no group matches.
    groups =
        " <label for=\"gruppe\">Gruppe</label> <select id=\"gruppe\" name=\"gruppe\">"
        "<option value=\"\">alle</option>";
    for (const std::string& g : view.Groups) {
      groups += "<option value=\"" + HtmlEscape(g) + "\"" + (g == view.Group ? " selected" : "") +
                ">" + HtmlEscape(g) + "</option>";
    }
    groups += "</select>";
  }
  // Carries the period along as a hidden field, so another department or group opens for the same
  // year or month. The month is cut from the ISO date: 2027-07-01 gives 2027-07.
  const std::string period =
      yearView ? "<input type=\"hidden\" name=\"jahr\" value=\"" + std::to_string(y) + "\">"
               : "<input type=\"hidden\" name=\"monat\" value=\"" +
                     IsoDate(view.From).substr(0, 7) + "\">";
  std::string chooser = DepartmentChooser("/team", departments, view.Department, groups + period);
  // With a single department the chooser is empty, but the groups still need a form. The
  // department then goes along as a hidden field. With neither departments nor groups to choose
  // from, no form appears.
  if (chooser.empty() && !groups.empty()) {
    chooser =
        "<form class=\"choose\" method=\"get\" action=\"/team\"><input type=\"hidden\" "
        "name=\"abteilung\" value=\"" +
        HtmlEscape(view.Department) + "\">" + groups + period +
        " <button type=\"submit\" class=\"secondary\">Zeigen</button></form>\n";
  }
  body += chooser;
  // Already escaped for use inside an href: the names are URL-encoded and the separator is written
  // as &amp;. The links below append their period to it, which keeps department and group while
  // paging.
  const std::string keep =
      "abteilung=" + UrlEncode(view.Department) +
      (view.Group.empty() ? std::string() : "&amp;gruppe=" + UrlEncode(view.Group));
  // Writes the month in the same form as the hidden field above, such as 2027-07.
  auto monthLink = [&](int year, int month, const char* text, const char* rel) {
    char value[16];
    std::snprintf(value, sizeof value, "%04d-%02d", year, month);
    return std::string("<a href=\"/team?") + keep + "&amp;monat=" + value + "\" rel=\"" + rel +
           "\">" + text + "</a>";
  };
  if (yearView) {
    // The way back to the month view leads to January, since a year view has no current month.
    body += "<p class=\"years\"><a href=\"/team?" + keep + "&amp;jahr=" + std::to_string(y - 1) +
            "\" rel=\"prev\">&larr; " + std::to_string(y - 1) + "</a> <a href=\"/team?" + keep +
            "&amp;jahr=" + std::to_string(y + 1) + "\" rel=\"next\">" + std::to_string(y + 1) +
            " &rarr;</a> " + monthLink(y, 1, "Monatsansicht", "alternate") + "</p>\n";
  } else {
    // The year changes with the wrap: before January 2027 comes 12 of 2026, after December 2027
    // comes 1 of 2028.
    const int prevMonth = m == 1 ? 12 : m - 1, prevYear = m == 1 ? y - 1 : y;
    const int nextMonth = m == 12 ? 1 : m + 1, nextYear = m == 12 ? y + 1 : y;
    body += "<p class=\"years\">" + monthLink(prevYear, prevMonth, "&larr; Vormonat", "prev") +
            " " + monthLink(nextYear, nextMonth, "Folgemonat &rarr;", "next") +
            " <a href=\"/team?" + keep + "&amp;jahr=" + std::to_string(y) +
            "\">Jahresansicht</a></p>\n";
  }
  // Returns only after the choosers and links were added, so the reader can still move to a period
  // or department that has a plan.
  if (!view.HasPlan) {
    body += "<p class=\"notice\">Für " + std::to_string(y) +
            " gibt es noch keinen Plan der Abteilung.</p>\n";
    return Page(frame, body);
  }
  bool anyHidden = false;
  std::map<std::string, const TDayCell*> kinds;
  for (const TTeamMember& member : view.Members) {
    // One member whose kinds are hidden is enough for the legend to explain the neutral marks.
    anyHidden = anyHidden || !member.KindsShown;
    for (const TTeamDay& day : member.Days) {
      // Collects only kinds whose symbol the viewer may see. Free days are left out because a
      // fixed entry below covers them, and working days because their cells are empty.
      if (day.KindShown && !day.Free && !day.Cell.KindWord.empty() &&
          day.Cell.KindWord != "arbeitstag") {
        // Points into view, which outlives the map; the first day of each name supplies symbol and
        // colour.
        kinds.emplace(day.Cell.KindName, &day.Cell);
      }
    }
  }
  if (yearView) {
    for (int month = 1; month <= 12; ++month) body += TeamMonth(view, month, y);
  } else {
    body += TeamMonth(view, m, y);
  }
  body += "<ul class=\"legend\">\n";
  for (const auto& [name, cell] : kinds) {
    body += "<li><span class=\"swatch" +
            (cell->Colour >= 0 ? " c" + std::to_string(cell->Colour) : std::string()) + "\">" +
            HtmlEscape(cell->Symbol) + "</span> " + HtmlEscape(name) + "</li>\n";
  }
  // Explains the two neutral marks that TeamCell writes for a hidden kind; they must match its
  // symbols and classes.
  if (anyHidden) {
    body +=
        "<li><span class=\"swatch away hidden-kind\">–</span> abwesend</li>\n"
        "<li><span class=\"swatch away hidden-kind\">½</span> halbtags abwesend</li>\n";
  }
  body +=
      "<li><span class=\"swatch free\">&nbsp;</span> frei (Wochenende, Feiertag, freier "
      "Tag)</li>\n</ul>\n";
  if (anyHidden) {
    body +=
        "<p class=\"employee\">Die Art einer Abwesenheit sehen nur die Genehmiger und die "
        "Verwaltung.</p>\n";
  }
  return Page(frame, body);
}

std::string MessagePage(const TPageFrame& frame, const std::string& title,
                        const std::string& message) {
  // Works on a copy, so the caller's frame keeps its title while account, token and navigation
  // carry over to the message.
  TPageFrame f = frame;
  f.Title = title;
  return Page(f, "<h1>" + HtmlEscape(title) + "</h1>\n<p class=\"error\">" + HtmlEscape(message) +
                     "</p>\n<p><a href=\"/\">Zur Startseite</a></p>\n");
}

// Writes one rule per colour, with a text colour chosen to suit the fill. The number in the class
// is the position in the colour table, the same one DayCellOf puts into Colour. The rules are
// written even when colours are switched off, since the cells then name no class.
std::string KindStyles() {
  std::string css = "/* Die Farben der Tagesarten, wie die Einstellungen sie festlegen. */\n";
  for (int i = 0; i < zep::kColourCount; ++i) {
    const zep::TRgb fill = zep::KindColours()[static_cast<size_t>(i)];
    // DayCellOf leaves Colour at -1 for such a kind, so no cell refers to the rule left out here.
    if (fill == zep::kNoFill) continue;
    const zep::TRgb text = zep::ReadableTextOn(fill, 0x000000);
    css += ".c" + std::to_string(i) + "{background:" + zep::ColourText(fill) +
           ";color:" + zep::ColourText(text) + "}\n";
  }
  return css;
}

}  // namespace server
