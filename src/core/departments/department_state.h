// What the departments layer keeps for one user of the engine: the kinds, the display
// settings and the loaded departments.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/departments/department.h"
#include "core/departments/display_settings.h"
#include "core/departments/kind_colours.h"
#include "core/departments/user_kinds.h"
#include "platform/context_slot.h"
#include "platform/log_font.h"

namespace zep {

// How plans and names are shown: read from the settings file at start-up, changed by the
// display dialogs.
struct TDisplaySettings {
  TColourTable KindColours = DefaultColours();
  bool ColourDisplay = true;
  TSymbolTable Symbols = DefaultSymbols();
  platform::LogFont ScreenFont{};
  int16_t MaxNameLength = 20;  // 0..255 as read
  uint8_t NameParts = kNamePartsAll;
};

// The departments layer's part of an engine context.
struct TDepartmentState {
  TUserKindTable UserKinds{};
  TDisplaySettings Display;
  // Every department loaded in this context, in loading order; the plans of the context point
  // into them, so they go only after the plans.
  std::vector<std::unique_ptr<TDepartment>> Loaded;
};

using TDepartmentSlot = platform::TContextSlot<TDepartmentState>;

}  // namespace zep
