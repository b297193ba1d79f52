// A plan file's bytes in each version the reader knows.
#include "plan_bytes.h"

#include "platform/byte_stream.h"

namespace plan_fixture {

using namespace zep;

// Builds the bytes of a plan file: the header of the version, the department and calendar strings,
// the calendar stamp, the year, a list head of three numbers and then the rows, each behind its
// type word. Rows of V2 are written by TPlanRow::Store; those of V0 and V1 are laid out here field
// by field. Figures go out as they stand in the rows and are not computed.
std::string PlanBytes(PlanVersion version, const std::string& departmentPath, int year,
                      const std::vector<TPlanRow>& rows, const std::string& calendarName,
                      uint32_t calendarTime) {
  platform::ByteWriter out;
  switch (version) {
    case PlanVersion::V0:
      out.Bytes(kPlanHeaderV0);
      break;
    case PlanVersion::V1:
      out.Bytes(kPlanHeaderV1);
      break;
    case PlanVersion::V2:
      out.Bytes(kPlanHeader);
      break;
  }
  out.ShortString(departmentPath);
  out.ShortString(calendarName);
  out.U32(calendarTime);
  out.I16(static_cast<int16_t>(year));
  out.I16(static_cast<int16_t>(rows.size()));
  out.I16(static_cast<int16_t>(rows.size() + 3));
  out.I16(5);
  for (const TPlanRow& row : rows) {
    out.U16(kTypePlanRow);
    if (version == PlanVersion::V2) {
      row.Store(out);
      continue;
    }
    for (int d = 1; d <= TPlanRow::kMaxDays; ++d) out.U16(row.Days[static_cast<size_t>(d)]);
    out.I16(row.DaysInYear);
    if (version == PlanVersion::V0) {
      // V0 holds whole numbers: the cast cuts 12.5 to 12, and half days have no field.
      out.I16(static_cast<int16_t>(row.WorkDays));
      out.I16(static_cast<int16_t>(row.LeaveTaken));
      out.I16(row.SpecialLeave);
      out.I16(row.Absences);
      out.I16(row.FreeDays);
      out.I16(static_cast<int16_t>(row.LeaveRemaining));
      out.I16(static_cast<int16_t>(row.CarriedOver));
      out.I16(row.Entitlement);
    } else {
      // V1 keeps fractions as reals and ends with the half days.
      out.Real(row.WorkDays);
      out.Real(row.LeaveTaken);
      out.I16(row.SpecialLeave);
      out.I16(row.Absences);
      out.I16(row.FreeDays);
      out.Real(row.LeaveRemaining);
      out.Real(row.CarriedOver);
      out.I16(row.Entitlement);
      out.I16(row.HalfDays);
    }
  }
  return out.Take();
}

}  // namespace plan_fixture
