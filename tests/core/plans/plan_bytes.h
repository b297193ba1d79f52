// A plan file's bytes in each version the reader knows, for tests and fuzz seeds: the
// program itself writes only the current version.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/plans/plan.h"

namespace plan_fixture {

// A plan file's bytes in a version, with the rows as they stand.
std::string PlanBytes(zep::PlanVersion version, const std::string& departmentPath, int year,
                      const std::vector<zep::TPlanRow>& rows,
                      const std::string& calendarName = "Z_KAL.KDF", uint32_t calendarTime = 0);

}  // namespace plan_fixture
