// The bytes of the logical font record.
#include "platform/log_font.h"

#include "platform/byte_stream.h"

namespace platform {

// The record carries no field tags, so the order and width of these calls are the format;
// ReadLogFont must mirror any change.
void WriteLogFont(ByteWriter& out, const LogFont& f) {
  out.I16(f.Height);
  out.I16(f.Width);
  out.I16(f.Escapement);
  out.I16(f.Orientation);
  out.I16(f.Weight);
  out.U8(f.Italic);
  out.U8(f.Underline);
  out.U8(f.StrikeOut);
  out.U8(f.CharSet);
  out.U8(f.OutPrecision);
  out.U8(f.ClipPrecision);
  out.U8(f.Quality);
  out.U8(f.PitchAndFamily);
  // Cutting to 31 leaves room for a final zero: "Arial" gets 27 zeros, a 40-character name one.
  std::string face = f.FaceName.substr(0, 31);
  face.resize(32, '\0');
  out.Bytes(face);
}

LogFont ReadLogFont(ByteReader& in) {
  LogFont f;
  f.Height = in.I16();
  f.Width = in.I16();
  f.Escapement = in.I16();
  f.Orientation = in.I16();
  f.Weight = in.I16();
  f.Italic = in.U8();
  f.Underline = in.U8();
  f.StrikeOut = in.U8();
  f.CharSet = in.U8();
  f.OutPrecision = in.U8();
  f.ClipPrecision = in.U8();
  f.Quality = in.U8();
  f.PitchAndFamily = in.U8();
  std::string face = in.Bytes(32);
  // Without a zero, find gives npos and all 32 characters are kept; WriteLogFont would then drop
  // the last.
  f.FaceName = face.substr(0, face.find('\0'));
  return f;
}

}  // namespace platform
