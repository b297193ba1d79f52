// The order of names that German readers expect, from Qt's collation for the German locale.
#pragma once

#include "core/common/name_collation.h"

namespace platform {

// Names as German readers order them (DIN 5007-1): umlauts with their base
// letters, ß as ss, capitals and small letters together. Without regard to
// case "Meier" and "meier" are equal; with it the small letter comes first.
zep::NameCollation GermanNameCollation();

}  // namespace platform
