// The requests of a department's employees for leave, in a file beside the department file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/dates/dates.h"

namespace server {

// offen, genehmigt, abgelehnt, zurückgezogen.
enum class TRequestState { Open, Approved, Declined, Withdrawn };
std::string StateWord(TRequestState state);

struct TLeaveRequest {
  int Id = 0;        // 1, 2, ... within the department's file
  int Employee = 0;  // the employee's number in the department
  std::string Kind;  // the kind word, as zep plan mark takes it: urlaub, halbtag, sonderurlaub
  zep::JulianDay From = 0;
  zep::JulianDay To = 0;
  std::string Comment;  // UTF-8, the employee's
  TRequestState State = TRequestState::Open;
  std::string RequestedBy;  // the account that asked
  std::string RequestedAt;  // a moment in UTC, 2027-03-01T09:15:00Z
  std::string DecidedBy;    // the account that decided, empty while open
  std::string DecidedAt;
  std::string Reason;  // UTF-8, the decision's
};

// A department's requests file (VERKAUF.ANT beside VERKAUF.ABT) is UTF-8 text, one line each,
// lines ending in LF:
//
//   ZEP Anträge 1
//   ID<TAB>NUMMER<TAB>ART<TAB>VON<TAB>BIS<TAB>STATUS<TAB>GESTELLT_VON<TAB>GESTELLT_AM
//     <TAB>ENTSCHIEDEN_VON<TAB>ENTSCHIEDEN_AM<TAB>BEGRÜNDUNG<TAB>KOMMENTAR
//
// The first line names the format and its version; each further line is one request, in the
// order they were made, with ids rising. VON and BIS are days (2027-07-05), the moments are in
// UTC (2027-03-01T09:15:00Z), STATUS is a word of StateWord. The two free texts, the reason and
// the comment, write a backslash as \\, a tab as \t, a line feed as \n and a carriage return as
// \r; no other field may hold a tab, a line end or another control character. A new request is
// added at the end under the file's lock, the lines before it kept byte for byte, and the file is
// replaced atomically, so that a crash leaves the file as it was before or after the change.
// A file that breaks any of this is refused whole, never repaired by dropping lines.
extern const std::string kRequestsHeader;
constexpr size_t kMaxRequestsFileSize = 16 << 20;
constexpr size_t kMaxCommentBytes = 500;

// Reads a file's bytes; false with the reason (UTF-8, naming the line) when they are no valid
// requests file.
bool ParseRequests(std::string_view bytes, std::vector<TLeaveRequest>& requests,
                   std::string& error);
// The line of a request, with its line end.
std::string RequestLine(const TLeaveRequest& request);

// The requests of a file; a missing file has none. False with the reason (UTF-8) when it cannot
// be read or is no valid requests file.
bool ReadRequests(const std::string& file, std::vector<TLeaveRequest>& requests,
                  std::string& error);
// Adds a request at the end of the file, under its lock: the request gets the next free id. Run
// it through the engine gate. False with the reason (UTF-8) when nothing was written.
bool AppendRequest(const std::string& file, TLeaveRequest& request, std::string& error);

// Whether a free text may be kept: valid UTF-8 of at most maxBytes, without control characters
// other than tab and line ends.
bool IsKeepableText(std::string_view text, size_t maxBytes);

}  // namespace server
