// The employee plan printout: one page per chosen employee with his absences of the year as
// periods and his remaining leave.
#pragma once

#include <QWidget>
#include <string>

#include "print/print_device.h"
#include "print/print_settings.h"

namespace zep {
class TPlan;
}

namespace zep::print {

// Lays the pages of the settings' selection out on a device whose job runs;
// false when they are not complete.
bool LayOutEmployeePlans(TFontPrintDevice& device, const TPlan& plan,
                         const TEmployeePlanPrintSettings& settings);

// The whole job, titled with the plan's file name. True when all pages
// were printed without an error.
bool RunEmployeePlanPrintout(TFontPrintDevice& device, const TPlan& plan,
                             const TEmployeePlanPrintSettings& settings, QWidget* owner);

// The name a PDF file of the employee plans is proposed under: VERKAUF-2027-Mitarbeiterpläne.pdf.
std::string EmployeePlansFileName(const TPlan& plan);

// The text of a period's kind and length: "Urlaub   3 Tage", "Sonderurlaub   1 Tag".
std::string PeriodText(uint16_t kind, int days);
// "Verbleiben 12.5 Urlaubstage", or "2.5 Tag(e) Urlaub zuviel" for a negative remaining leave.
std::string RemainingLeaveText(double remaining);

}  // namespace zep::print
