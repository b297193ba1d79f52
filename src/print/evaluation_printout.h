// The evaluation printout: a table of each employee's figures for the year or one month, with a
// column for each active user-defined kind.
#pragma once

#include <QWidget>

#include "print/print_device.h"
#include "print/print_settings.h"

namespace zep {
class TPlan;
}

namespace zep::print {

// Lays the table out on a device whose job runs, for days firstDay..lastDay
// of the year (both 0 for the whole year). The plan's figures stay those of
// the year. False when the table is not complete.
bool LayOutEvaluation(TFontPrintDevice& device, const TPlan& plan,
                      const TEvaluationPrintSettings& settings, int firstDay, int lastDay);

// The whole job, titled with the plan's file name. True when the whole
// table was printed without an error.
bool RunEvaluationPrintout(TFontPrintDevice& device, const TPlan& plan,
                           const TEvaluationPrintSettings& settings, int firstDay, int lastDay,
                           QWidget* owner);

}  // namespace zep::print
