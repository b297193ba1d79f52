// A printf for the numbered texts that checks every argument against its conversion.
#include "core/common/format.h"

#include <cstdio>

namespace zep {

namespace {

// One conversion as written in the format: %[flags][width][.precision][length]conversion.
struct Directive {
  std::string flags;
  int width = -1;       // -1: none
  int precision = -1;   // -1: none
  char conversion = 0;  // 0: the format ended inside the conversion
};

// Hands out the arguments in order; a missing one is reported as absent.
class ArgCursor {
 public:
  explicit ArgCursor(const std::vector<FormatArg>& args) : args_(args) {}
  const FormatArg* Next() { return next_ < args_.size() ? &args_[next_++] : nullptr; }

 private:
  const std::vector<FormatArg>& args_;
  size_t next_ = 0;
};

// A width or precision as written in the format.
struct Number {
  bool present = false;  // digits or "*" were written
  bool faulty = false;   // "*" whose argument is missing or not an integer
  int value = 0;         // negative only when "*" took a negative argument
};

// Reads a width or precision written as digits or as "*" (taken from the arguments).
Number ReadNumber(std::string_view format, size_t& i, ArgCursor& args) {
  Number n;
  if (i < format.size() && format[i] == '*') {
    ++i;
    n.present = true;
    const FormatArg* a = args.Next();
    if (!a || !std::holds_alternative<int64_t>(*a)) {
      n.faulty = true;
      return n;
    }
    const int64_t v = std::get<int64_t>(*a);
    n.value = static_cast<int>(v > 4096 ? 4096 : v < -4096 ? -4096 : v);
    return n;
  }
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
    n.present = true;
    if (n.value < 4096) n.value = n.value * 10 + (format[i] - '0');
    ++i;
  }
  if (n.value > 4096) n.value = 4096;
  return n;
}

// Pads text to the width, on the right with the flag '-', else on the left.
void AppendPadded(std::string& out, std::string_view text, const Directive& directive) {
  const size_t width = directive.width > 0 ? static_cast<size_t>(directive.width) : 0;
  const size_t fill = text.size() < width ? width - text.size() : 0;
  const bool left = directive.flags.find('-') != std::string::npos;
  if (!left) out.append(fill, ' ');
  out.append(text);
  if (left) out.append(fill, ' ');
}

// Lets the C library format one number with the flags, width and precision of the directive.
template <class T>
void AppendNumber(std::string& out, const Directive& directive, const char* length, T value) {
  std::string fmt = "%" + directive.flags;
  if (directive.width >= 0) fmt += std::to_string(directive.width);
  if (directive.precision >= 0) fmt += "." + std::to_string(directive.precision);
  fmt += length;
  fmt += directive.conversion;
  char small[128];
  const int n = std::snprintf(small, sizeof small, fmt.c_str(), value);
  if (n < 0) {
    out += '?';
  } else if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, static_cast<size_t>(n));
  } else {
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), fmt.c_str(), value);
    big.resize(static_cast<size_t>(n));
    out += big;
  }
}

void AppendConversion(std::string& out, const Directive& directive, const FormatArg* arg) {
  switch (directive.conversion) {
    case 'd':
    case 'i':
      if (arg && std::holds_alternative<int64_t>(*arg)) {
        AppendNumber(out, directive, "ll", static_cast<long long>(std::get<int64_t>(*arg)));
        return;
      }
      break;
    case 'u':
    case 'x':
    case 'X':
    case 'o':
      if (arg && std::holds_alternative<int64_t>(*arg)) {
        AppendNumber(out, directive, "ll",
                     static_cast<unsigned long long>(std::get<int64_t>(*arg)));
        return;
      }
      break;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
      if (arg && std::holds_alternative<double>(*arg)) {
        AppendNumber(out, directive, "", std::get<double>(*arg));
        return;
      }
      break;
    case 'c':
      if (arg && std::holds_alternative<int64_t>(*arg)) {
        const char c = static_cast<char>(std::get<int64_t>(*arg));
        AppendPadded(out, std::string_view(&c, 1), directive);
        return;
      }
      break;
    case 's':
      if (arg && std::holds_alternative<std::string>(*arg)) {
        std::string_view s = std::get<std::string>(*arg);
        if (directive.precision >= 0 && s.size() > static_cast<size_t>(directive.precision))
          s = s.substr(0, static_cast<size_t>(directive.precision));
        AppendPadded(out, s, directive);
        return;
      }
      break;
    default:
      break;
  }
  out += '?';
}

}  // namespace

std::string FormatV(std::string_view format, const std::vector<FormatArg>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  ArgCursor cursor(args);
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i++];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i < format.size() && format[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    const size_t start = i - 1;
    Directive directive;
    while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos)
      directive.flags += format[i++];
    bool faulty = false;
    const Number width = ReadNumber(format, i, cursor);
    faulty = faulty || width.faulty;
    if (width.present && width.value < 0) {
      // As in printf, a negative width from "*" means left-justified in that width.
      directive.flags += '-';
      directive.width = -width.value;
    } else if (width.present) {
      directive.width = width.value;
    }
    if (i < format.size() && format[i] == '.') {
      ++i;
      // A "." without digits is precision 0; a negative one from "*" counts as none.
      const Number precision = ReadNumber(format, i, cursor);
      faulty = faulty || precision.faulty;
      directive.precision = precision.value < 0 ? -1 : precision.value;
    }
    // Length modifiers change nothing here: every integer is carried as 64 bits.
    while (i < format.size() &&
           std::string_view("hlLqjzt").find(format[i]) != std::string_view::npos)
      ++i;
    if (i >= format.size()) {
      // A conversion cut off by the end of the format is kept as written.
      out.append(format.substr(start));
      break;
    }
    directive.conversion = format[i++];
    if (std::string_view("diuxXocsfFeEgG").find(directive.conversion) == std::string_view::npos) {
      // Not a conversion: show it as written and use no argument.
      out.append(format.substr(start, i - start));
      continue;
    }
    const FormatArg* arg = cursor.Next();
    if (faulty) arg = nullptr;
    AppendConversion(out, directive, arg);
  }
  return out;
}

std::string JoinSentences(std::string first, std::string_view next) {
  if (first.empty()) return std::string(next);
  const char last = first.back();
  if (last != '.' && last != '!' && last != '?') first += '.';
  first += ' ';
  first.append(next);
  return first;
}

std::string InputForMessage(std::string_view utf8) {
  // A character starts at every byte that is not a continuation byte (10xxxxxx).
  size_t characters = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    if (characters == kQuotedInputLength) return std::string(utf8.substr(0, i)) + "\xE2\x80\xA6";
    ++characters;
  }
  return std::string(utf8);
}

std::string AnsiInputForMessage(std::string_view ansi) {
  if (ansi.size() <= kQuotedInputLength) return std::string(ansi);
  return std::string(ansi.substr(0, kQuotedInputLength)) + "\x85";
}

}  // namespace zep
