// The German collation of names through QCollator.
#include "widgets/name_collation.h"

#include <QCollator>
#include <QLocale>

#include "widgets/qt_text.h"

namespace platform {

namespace {

// Builds a name comparison from two German collators that differ only in case sensitivity; the
// returned function picks one on each call.
QCollator GermanCollator(Qt::CaseSensitivity caseSensitivity) {
  QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
  collator.setCaseSensitivity(caseSensitivity);
  collator.setNumericMode(false);
  collator.setIgnorePunctuation(false);
  return collator;
}

}  // namespace

zep::NameCollation GermanNameCollation() {
  // The closure holds both collators by value, so they are set up once and outlive this call.
  return [insensitive = GermanCollator(Qt::CaseInsensitive),
          sensitive = GermanCollator(Qt::CaseSensitive)](const std::string& a, const std::string& b,
                                                         zep::CaseSensitivity caseSensitivity) {
    const QCollator& collator =
        caseSensitivity == zep::CaseSensitivity::Sensitive ? sensitive : insensitive;
    // Negative puts a before b, 0 means equal.
    return collator.compare(ToQString(a), ToQString(b));
  };
}

}  // namespace platform
