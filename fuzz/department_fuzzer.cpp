// Feeds the department reader arbitrary files in every version; whatever it accepts must read
// back as written.
#include "core/departments/department.h"
#include "fuzz_support.h"
#include "platform/byte_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = zep_fuzz::WriteInput("VERKAUF.ABT", data, size);
  zep::ForgetLoadedDepartments();
  const zep::TDepartment* department = zep::OpenDepartment(path);
  if (department) {
    platform::ByteWriter out;
    department->Write(out);
    zep::TDepartment again;
    platform::ByteReader in(out.Data());
    platform::ByteWriter twice;
    if (again.LoadBytes(in) != zep::TDepartment::LoadResult::Ok) {
      zep_fuzz::Fail("an accepted department does not read back");
    }
    again.Write(twice);
    if (twice.Data() != out.Data()) zep_fuzz::Fail("a department reads back changed");
  }
  zep::ForgetLoadedDepartments();
  return 0;
}
