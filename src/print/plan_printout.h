// The plan printout: a chart of names and one column of symbols per day, a month or a whole year.
#pragma once

#include <QWidget>

#include "print/print_device.h"
#include "print/print_settings.h"

namespace zep {
class TPlan;
}

namespace zep::print {

// What the lines of the chart are: the plan's employees, or the groups of
// its department with the symbol of their staffing on each day, as the
// group window shows them.
enum class PlanChart { Employees, Groups };

// Lays the chart out on a device whose job runs. A page too small for the
// names and one month gives message 291 and no chart. False when the chart
// is not complete.
bool LayOutPlan(TFontPrintDevice& device, const TPlan& plan, const TPlanPrintSettings& settings,
                PlanChart chart = PlanChart::Employees);

// The whole job: the settings' printer and font, the job titled with the
// plan's file name, the chart, the end of the job. True when the whole
// chart was printed without an error.
bool RunPlanPrintout(TFontPrintDevice& device, const TPlan& plan,
                     const TPlanPrintSettings& settings, QWidget* owner,
                     PlanChart chart = PlanChart::Employees);

}  // namespace zep::print
