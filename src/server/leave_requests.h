// The requests of a department's employees for leave, in a file beside the department file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/dates.h"

namespace server {

// offen, genehmigt, abgelehnt, zurückgezogen; and for an approved request whose employee asked
// to cancel it stornierung-beantragt until the decision, then storniert when it was granted
// (declined, the request is genehmigt again).
enum class TRequestState { Open, Approved, Declined, Withdrawn, CancelAsked, Cancelled };
std::string StateWord(TRequestState state);
// Whether a request in the state waits for a decision: an open one, or a cancellation asked for.
bool AwaitsDecision(TRequestState state);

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
  std::string DecidedBy;    // who made the last decision, empty while none was made
  std::string DecidedAt;
  std::string Reason;  // UTF-8, the last decision's
  // The planner's warnings (UTF-8) given when the last decision marked the plan.
  std::vector<std::string> Warnings;
  std::string CancelAskedAt;  // when the employee asked to cancel; empty when he did not
};

// A department's requests file (VERKAUF.ANT beside VERKAUF.ABT) is UTF-8 text, one line each,
// lines ending in LF:
//
//   ZEP Anträge 2
//   ID<TAB>NUMMER<TAB>ART<TAB>VON<TAB>BIS<TAB>STATUS<TAB>GESTELLT_VON<TAB>GESTELLT_AM
//     <TAB>ENTSCHIEDEN_VON<TAB>ENTSCHIEDEN_AM<TAB>BEGRÜNDUNG<TAB>KOMMENTAR<TAB>HINWEISE
//     <TAB>STORNO_AM
//
// The first line names the format and its version; each further line is one request, in the
// order they were made, with ids rising. VON and BIS are days (2027-07-05), the moments are in
// UTC (2027-03-01T09:15:00Z), STATUS is a word of StateWord. ENTSCHIEDEN_VON, ENTSCHIEDEN_AM and
// BEGRÜNDUNG are those of the last decision (a granted or refused cancellation replaces the
// approval's); HINWEISE are the planner's warnings of the last decision that marked the plan, one
// per line; STORNO_AM is when the employee asked to cancel the approved request. The free texts,
// the reason, the comment and the warnings, write a backslash as \\, a tab as \t, a line feed as
// \n and a carriage return as \r; no other field may hold a tab, a line end or another control
// character. A new request is added at the end and a decision replaces the line of its request,
// both under the file's lock, every other line kept byte for byte, and the file is replaced
// atomically, so that a crash leaves the file as it was before or after the change. A file that
// breaks any of this is refused whole, never repaired by dropping lines.
//
// Version 1 had neither HINWEISE nor STORNO_AM. Such a file is read as well, and its first change
// writes it whole as version 2.
extern const std::string kRequestsHeader;
constexpr size_t kMaxRequestsFileSize = 16 << 20;
constexpr size_t kMaxCommentBytes = 500;

// Reads a file's bytes; false with the reason (UTF-8, naming the line) when they are no valid
// requests file.
bool ParseRequests(std::string_view bytes, std::vector<TLeaveRequest>& requests,
                   std::string& error);
// The line of a request, with its line end, as version 2 writes it.
std::string RequestLine(const TLeaveRequest& request);

// The requests of a file; a missing file has none. False with the reason (UTF-8) when it cannot
// be read or is no valid requests file.
bool ReadRequests(const std::string& file, std::vector<TLeaveRequest>& requests,
                  std::string& error);
// Adds a request at the end of the file, under its lock: the request gets the next free id. Run
// it through the engine gate. False with the reason (UTF-8) when nothing was written.
bool AppendRequest(const std::string& file, TLeaveRequest& request, std::string& error);

// How a change of one request came out.
enum class TRequestChange {
  Written,   // the request's line was replaced
  NotFound,  // the file holds no request of that id
  Refused,   // the change chose to write nothing; error says why
  Failed,    // the file could not be read or written; error says why
};
// Changes the request of an id, under the file's lock and from the file as it is on disk then:
// change gets the request and edits it, returning true to write it or false with the reason
// (UTF-8) to write nothing. The change may do other work that must happen under the lock, such
// as marking the plan, since no other process changes the file until it returns. Run it through
// the engine gate. request is the request as written (or as it stood when nothing was).
TRequestChange ChangeRequest(
    const std::string& file, int id,
    const std::function<bool(TLeaveRequest& request, std::string& error)>& change,
    TLeaveRequest& request, std::string& error);

// Whether a free text may be kept: valid UTF-8 of at most maxBytes, without control characters
// other than tab and line ends.
bool IsKeepableText(std::string_view text, size_t maxBytes);

}  // namespace server
