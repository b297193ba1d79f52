// The requests of a department's employees for leave, in a file beside the department file.
#include "server/leave_requests.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/text.h"
#include "server/iso_dates.h"
#include "server/locked_file.h"
#include "server/web_accounts.h"

namespace server {

// Turns leave requests into tab-separated lines and back, and changes the file that holds them.
// Reading stops at the first bad line and keeps a view of each raw line beside its parsed record.
// AppendRequest and ChangeRequest each hand ChangeFileLocked a callback that parses the current
// bytes and returns the new content, or nothing to leave the file alone. The new content is joined
// from those raw views, so the parsed bytes must stay alive until JoinRequests is done.
const std::string kRequestsHeader = "ZEP Anträge 2";

namespace {

// The header of the first version, whose lines end after KOMMENTAR.
const std::string kRequestsHeaderV1 = "ZEP Anträge 1";
// Fields f[0] to f[11] mean the same in both versions; version 2 adds the warnings as f[12] and
// CancelAskedAt as f[13].
constexpr size_t kFieldCountV1 = 12;
constexpr size_t kFieldCount = 14;

// These words are what the files store, and the table serves both ParseState and StateWord.
// Changing a word makes existing files that hold the old one invalid.
constexpr std::array<std::pair<TRequestState, const char*>, 6> kStates = {{
    {TRequestState::Open, "offen"},
    {TRequestState::Approved, "genehmigt"},
    {TRequestState::Declined, "abgelehnt"},
    {TRequestState::Withdrawn, "zurückgezogen"},
    {TRequestState::CancelAsked, "stornierung-beantragt"},
    {TRequestState::Cancelled, "storniert"},
}};

std::optional<TRequestState> ParseState(std::string_view word) {
  for (const auto& [state, text] : kStates) {
    if (word == text) return state;
  }
  return std::nullopt;
}

// Going byte by byte is sound for UTF-8, since the bytes of a multi-byte character are all 0x80 or
// above and match no case here. The result holds no raw tab or line feed, so neither SplitTabs nor
// the search for line ends can cut inside a text.
std::string EscapeText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Reverses EscapeText. An unknown escape gives no value instead of being passed through, so damage
// to a text is reported.
std::optional<std::string> UnescapeText(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Steps on to the letter after the backslash; a text that ends in a lone backslash has none.
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

// Stricter than IsKeepableText, as tabs and line ends fail too; an empty field passes. Escaped
// texts pass because their tabs and line ends are written as a backslash and a letter.
bool IsPlainField(std::string_view text) {
  return platform::IsValidUtf8(text) && std::none_of(text.begin(), text.end(), [](char c) {
           const auto u = static_cast<unsigned char>(c);
           return u < 0x20 || u == 0x7F;
         });
}

bool ParseWhole(std::string_view text, int low, int high, int& value) {
  // At most nine characters, sign included, keep n below 1000000000, so the sum cannot overflow
  // even a 32-bit long. The range is checked afterwards, and value is set only on success.
  if (text.empty() || text.size() > 9) return false;
  bool negative = text[0] == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return false;
  long n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (negative) n = -n;
  if (n < low || n > high) return false;
  value = static_cast<int>(n);
  return true;
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const size_t tab = line.find('\t');
    // Without a further tab, substr gets npos as its length and takes the rest. Empty fields are
    // kept: two tabs in a row give an empty field between them, and an empty line gives one field.
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

// Fills r as it goes, so after false r may be half filled and must be dropped. The reason in why
// carries no line number; SplitRequests puts it in front.
bool ParseRequestLine(std::string_view line, size_t fieldCount, TLeaveRequest& r,
                      std::string& why) {
  const std::vector<std::string_view> f = SplitTabs(line);
  if (f.size() != fieldCount) {
    why =
        "sie hat " + std::to_string(f.size()) + " statt " + std::to_string(fieldCount) + " Felder";
    return false;
  }
  // Checks the raw fields before any unescaping. A line ending in CR LF fails here too, since the
  // CR stays in its last field.
  for (size_t i = 0; i < fieldCount; ++i) {
    if (!IsPlainField(f[i])) {
      why = "Feld " + std::to_string(i + 1) + " enthält Steuerzeichen oder ist kein UTF-8";
      return false;
    }
  }
  if (!ParseWhole(f[0], 1, 999999999, r.Id)) {
    why = "die Nummer des Antrags ist keine Zahl ab 1";
    return false;
  }
  if (!ParseWhole(f[1], -32768, 32767, r.Employee)) {
    why = "die Mitarbeiternummer ist keine Zahl von -32768 bis 32767";
    return false;
  }
  r.Kind = f[2];
  if (r.Kind.empty()) {
    why = "die Art fehlt";
    return false;
  }
  const std::optional<zep::JulianDay> from = ParseIsoDate(f[3]);
  const std::optional<zep::JulianDay> to = ParseIsoDate(f[4]);
  // Equal days pass, as a request for a single day has the same From and To.
  if (!from || !to || *to < *from) {
    why = "VON und BIS sind keine Tage der Form JJJJ-MM-TT in dieser Reihenfolge";
    return false;
  }
  r.From = *from;
  r.To = *to;
  const std::optional<TRequestState> state = ParseState(f[5]);
  if (!state) {
    why =
        "der Status ist keiner von offen, genehmigt, abgelehnt, zurückgezogen, "
        "stornierung-beantragt, storniert";
    return false;
  }
  r.State = *state;
  r.RequestedBy = f[6];
  r.RequestedAt = f[7];
  r.DecidedBy = f[8];
  r.DecidedAt = f[9];
  const std::optional<std::string> reason = UnescapeText(f[10]);
  const std::optional<std::string> comment = UnescapeText(f[11]);
  if (!reason || !comment) {
    why = "ein Text enthält einen Rückstrich, der nichts bedeutet";
    return false;
  }
  r.Reason = *reason;
  r.Comment = *comment;
  // A version 1 line has no f[12] or f[13] to read; Warnings and CancelAskedAt keep what the
  // caller's record held.
  if (fieldCount == kFieldCountV1) return true;
  const std::optional<std::string> warnings = UnescapeText(f[12]);
  if (!warnings) {
    why = "ein Text enthält einen Rückstrich, der nichts bedeutet";
    return false;
  }
  r.Warnings.clear();
  std::string_view rest = *warnings;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    r.Warnings.emplace_back(rest.substr(0, end));
    // After the last warning end is npos, and end + 1 would wrap to 0: nothing would be removed
    // and the loop would never finish.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  r.CancelAskedAt = f[13];
  return true;
}

// The lines of a valid file: the header first, each without its line end.
struct TRequestLines {
  bool Version1 = false;
  // Lines[i] is the text of requests[i]; the header is not among them. The views point into the
  // bytes given to SplitRequests.
  std::vector<std::string_view> Lines;  // the requests' lines, in the file's order
};

// On failure requests still holds the records read before the bad line, so callers must go by the
// return value.
bool SplitRequests(std::string_view bytes, std::vector<TLeaveRequest>& requests,
                   TRequestLines& lines, std::string& error) {
  requests.clear();
  lines = TRequestLines();
  size_t lineNumber = 0;
  size_t fieldCount = kFieldCount;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    // The last line needs its line feed as well, so a file cut off within a line is refused.
    if (end == std::string_view::npos) {
      error = "Zeile " + std::to_string(lineNumber + 1) + " endet nicht mit einem Zeilenende";
      return false;
    }
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    if (++lineNumber == 1) {
      lines.Version1 = line == kRequestsHeaderV1;
      if (line != kRequestsHeader && !lines.Version1) {
        error = "die erste Zeile ist nicht \"" + kRequestsHeader + "\"";
        return false;
      }
      if (lines.Version1) fieldCount = kFieldCountV1;
      continue;
    }
    TLeaveRequest request;
    std::string why;
    if (!ParseRequestLine(line, fieldCount, request, why)) {
      error = "Zeile " + std::to_string(lineNumber) + ": " + why;
      return false;
    }
    // Ids must rise but may leave gaps: 1, 3 passes, while 3, 3 and 3, 2 fail. AppendRequest
    // relies on this when it takes the last id as the highest.
    if (!requests.empty() && request.Id <= requests.back().Id) {
      error = "Zeile " + std::to_string(lineNumber) + ": die Nummer " + std::to_string(request.Id) +
              " steigt nicht";
      return false;
    }
    requests.push_back(std::move(request));
    lines.Lines.push_back(line);
  }
  // Only a file of zero bytes gets here; a header alone is valid and means no requests.
  if (lineNumber == 0) {
    error = "die Datei ist leer";
    return false;
  }
  return true;
}

// Whether a request can be written as a line: its plain fields without control characters, its
// free texts keepable.
bool IsWritable(const TLeaveRequest& request) {
  // Applied before writing because the reader refuses a file whole: one bad field would make all
  // its requests unreadable.
  const auto plain = {request.Kind,      request.RequestedBy, request.RequestedAt,
                      request.DecidedBy, request.DecidedAt,   request.CancelAskedAt};
  if (std::any_of(plain.begin(), plain.end(),
                  [](const std::string& s) { return !IsPlainField(s); }) ||
      request.Kind.empty() || request.To < request.From) {
    return false;
  }
  return IsKeepableText(request.Comment, kMaxCommentBytes) &&
         IsKeepableText(request.Reason, kMaxCommentBytes) &&
         std::all_of(request.Warnings.begin(), request.Warnings.end(), [](const std::string& w) {
           // Warnings are stored joined by line feeds, so one that contained a line feed would
           // come back as two.
           return w.find('\n') == std::string::npos && IsKeepableText(w, 4 * kMaxCommentBytes);
         });
}

// The bytes of a file with its lines as they are, or each line written anew as version 2 when
// the file is of version 1; the line at replace (when it is one of them) becomes replacement.
std::string JoinRequests(const std::vector<TLeaveRequest>& requests, const TRequestLines& lines,
                         size_t replace, const std::string& replacement) {
  // The header is that of version 2 whatever was read, which is why lines of version 1, two fields
  // short, cannot be copied as they are.
  std::string out = kRequestsHeader + "\n";
  for (size_t i = 0; i < lines.Lines.size(); ++i) {
    if (i == replace) {
      // The replacement brings its own line end from RequestLine, unlike the raw views below.
      out += replacement;
    } else if (lines.Version1) {
      out += RequestLine(requests[i]);
    } else {
      out.append(lines.Lines[i]);
      out += '\n';
    }
  }
  return out;
}

}  // namespace

std::string StateWord(TRequestState state) {
  for (const auto& [s, text] : kStates) {
    if (s == state) return text;
  }
  return std::string();
}

bool IsKeepableText(std::string_view text, size_t maxBytes) {
  // The limit counts bytes before escaping, not characters: 500 bytes hold 250 letters "ä".
  return text.size() <= maxBytes && platform::IsValidUtf8(text) &&
         std::none_of(text.begin(), text.end(), [](char c) {
           const auto u = static_cast<unsigned char>(c);
           return (u < 0x20 && c != '\t' && c != '\n' && c != '\r') || u == 0x7F;
         });
}

bool ParseRequests(std::string_view bytes, std::vector<TLeaveRequest>& requests,
                   std::string& error) {
  TRequestLines lines;
  return SplitRequests(bytes, requests, lines, error);
}

std::string RequestLine(const TLeaveRequest& r) {
  std::string warnings;
  // The warnings become one text first and are escaped as a whole, so "a" and "b" are stored as
  // a\nb in a single field.
  for (const std::string& w : r.Warnings) warnings += (warnings.empty() ? "" : "\n") + w;
  return std::to_string(r.Id) + '\t' + std::to_string(r.Employee) + '\t' + r.Kind + '\t' +
         IsoDate(r.From) + '\t' + IsoDate(r.To) + '\t' + StateWord(r.State) + '\t' + r.RequestedBy +
         '\t' + r.RequestedAt + '\t' + r.DecidedBy + '\t' + r.DecidedAt + '\t' +
         EscapeText(r.Reason) + '\t' + EscapeText(r.Comment) + '\t' + EscapeText(warnings) + '\t' +
         r.CancelAskedAt + '\n';
}

bool ReadRequests(const std::string& file, std::vector<TLeaveRequest>& requests,
                  std::string& error) {
  std::string bytes;
  bool exists = false;
  // Cleared before reading, so that a missing file, which counts as success, yields an empty list.
  requests.clear();
  if (!ReadOwnFile(file, kMaxRequestsFileSize, bytes, exists, error)) return false;
  if (!exists) return true;
  if (ParseRequests(bytes, requests, error)) return true;
  error = "Antragsdatei " + file + " ist ungültig: " + error;
  return false;
}

bool AwaitsDecision(TRequestState state) {
  return state == TRequestState::Open || state == TRequestState::CancelAsked;
}

bool AppendRequest(const std::string& file, TLeaveRequest& request, std::string& error) {
  // This depends on the request alone, so it is settled before the file is touched.
  if (!IsWritable(request)) {
    error = "der Antrag enthält Zeichen, die nicht gespeichert werden können";
    return false;
  }
  const TFileChangeResult result = ChangeFileLocked(
      file,
      [&](const std::string& bytes, bool exists, std::string& why) -> std::optional<std::string> {
        std::vector<TLeaveRequest> requests;
        TRequestLines lines;
        // For a missing file requests and lines stay empty, and the result is the header followed
        // by the first request.
        if (exists && !SplitRequests(bytes, requests, lines, why)) {
          why = "Antragsdatei " + file + " ist ungültig: " + why + "; sie bleibt unverändert";
          return std::nullopt;
        }
        // The limit is 16777216 bytes, so a file of more than 16773120 takes no new request.
        if (exists && bytes.size() + 4096 > kMaxRequestsFileSize) {
          why = "Antragsdatei " + file + " ist voll";
          return std::nullopt;
        }
        // Ids 1, 2, 5 are followed by 6; gaps are not filled. The id is set before the file is
        // written, so it counts only when the function returns true.
        request.Id = requests.empty() ? 1 : requests.back().Id + 1;
        // The index one past the last line matches none, so JoinRequests keeps them all and the
        // new line follows.
        return JoinRequests(requests, lines, lines.Lines.size(), std::string()) +
               RequestLine(request);
      });
  error = result.Error;
  return result.Written;
}

TRequestChange ChangeRequest(
    const std::string& file, int id,
    const std::function<bool(TLeaveRequest& request, std::string& error)>& change,
    TLeaveRequest& request, std::string& error) {
  // Stands unless the callback finds a more exact outcome, and so covers an invalid file,
  // unwritable text and a failed write alike.
  TRequestChange outcome = TRequestChange::Failed;
  const TFileChangeResult result = ChangeFileLocked(
      file,
      [&](const std::string& bytes, bool exists, std::string& why) -> std::optional<std::string> {
        std::vector<TLeaveRequest> requests;
        TRequestLines lines;
        if (exists && !SplitRequests(bytes, requests, lines, why)) {
          why = "Antragsdatei " + file + " ist ungültig: " + why + "; sie bleibt unverändert";
          return std::nullopt;
        }
        const auto it = std::find_if(requests.begin(), requests.end(),
                                     [id](const TLeaveRequest& r) { return r.Id == id; });
        if (it == requests.end()) {
          outcome = TRequestChange::NotFound;
          return std::nullopt;
        }
        // Gives the caller the request as it stands on disk, which is what remains if the change
        // is refused.
        request = *it;
        // The change edits a copy, so a refused edit reaches neither the caller's request nor the
        // file.
        TLeaveRequest changed = *it;
        if (!change(changed, why)) {
          outcome = TRequestChange::Refused;
          return std::nullopt;
        }
        // Undoes any change of the id by the callback, which could otherwise break the rising
        // order and make the file invalid.
        changed.Id = id;
        if (!IsWritable(changed)) {
          why = "der Antrag enthält Zeichen, die nicht gespeichert werden können";
          return std::nullopt;
        }
        request = changed;
        // Records and raw lines share their order, so the record's position is also the index of
        // the line to replace.
        return JoinRequests(requests, lines, static_cast<size_t>(it - requests.begin()),
                            RequestLine(changed));
      });
  error = result.Error;
  // Must come before outcome, which still says Failed after a successful callback.
  if (result.Written) return TRequestChange::Written;
  return outcome;
}

}  // namespace server
