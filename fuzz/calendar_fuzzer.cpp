// Feeds the calendar reader arbitrary files; whatever it accepts is queried for a whole year and
// must survive being written and read again.
#include "core/calendar/calendar.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = zep_fuzz::WriteInput("Z_KAL.KDF", data, size);
  std::unique_ptr<zep::TCalendar> calendar = zep::LoadCalendar(path);
  if (!calendar || !calendar->IsValid()) return 0;
  for (int year : {1582, 1996, 2000, 2399}) {
    for (int day = 1; day <= 366; ++day) calendar->IsFreeDay(day, 0, 0, year);
  }
  const std::string image = calendar->FileImage();
  std::unique_ptr<zep::TCalendar> again =
      zep::LoadCalendar(zep_fuzz::WriteInput("AGAIN.KDF", image));
  if (!again || !again->IsValid() || again->FileImage() != image) {
    zep_fuzz::Fail("an accepted calendar does not read back as written");
  }
  return 0;
}
