// The planner's Qt application object: the guard around every event and Qt's German translations.
#include "shell/qt_application.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDialogButtonBox>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <clocale>
#include <new>
#include <string>

#include "core/common/format.h"
#include "support/test_host.h"

namespace {

TEST(QtApplication, AnEventThatRunsOutOfMemoryIsReportedAndNotHandled) {
  testing_support::TestHost host;
  EXPECT_FALSE(zep::DeliverGuarded([]() -> bool { throw std::bad_alloc(); }));
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.MessageTexts()[0], "Zuwenig Speicherplatz!");
  EXPECT_EQ(host.Messages()[0].icon, platform::Icon::Exclamation);

  // An event delivered without trouble keeps its answer and shows nothing.
  EXPECT_TRUE(zep::DeliverGuarded([] { return true; }));
  EXPECT_EQ(host.Messages().size(), 1u);
}

// Qt hands the desktop's locale to the C library as it starts; a German one would turn the
// point of every figure into a comma. C.UTF-8 stands in where no German locale is installed.
TEST(QtApplication, FiguresKeepTheirPointWhateverTheDesktopLocale) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    EXPECT_EQ(zep::Format("%.1f", 12.5), "12,5");
  } else {
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "C.UTF-8"));
  }
  zep::KeepPointInNumbers();
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_EQ(zep::Format("%.1f", 12.5), "12.5");
  std::setlocale(LC_NUMERIC, before.c_str());
}

// The standard buttons of Qt's dialogs speak German once the translations are installed, and
// English again when they are gone, so the German comes from the translations; dates and sizes
// are German from then on.
TEST(QtApplication, QtStandardButtonsAreGerman) {
  struct Case {
    QDialogButtonBox::StandardButton button;
    const char* german;
  };
  const Case cases[] = {
      {QDialogButtonBox::Cancel, "&Abbrechen"}, {QDialogButtonBox::Yes, "&Ja"},
      {QDialogButtonBox::No, "&Nein"},          {QDialogButtonBox::Save, "S&peichern"},
      {QDialogButtonBox::Open, "Ö&ffnen"},
  };
  {
    std::unique_ptr<QTranslator> translations = zep::InstallQtTranslations();
    ASSERT_NE(translations, nullptr) << "qtbase_de.qm was not found";
    for (const Case& c : cases) {
      SCOPED_TRACE(c.german);
      QDialogButtonBox box(c.button);
      EXPECT_EQ(box.button(c.button)->text().remove(u'&'),
                QString::fromUtf8(c.german).remove(u'&'));
    }
    // The file dialog's dates and sizes and the page setup's units follow the default locale.
    const QLocale locale;
    EXPECT_EQ(locale.toString(QDate(2026, 12, 24), QStringLiteral("d. MMMM yyyy")),
              QStringLiteral("24. Dezember 2026"));
    EXPECT_EQ(locale.formattedDataSize(124), QStringLiteral("124 Bytes"));
    EXPECT_EQ(locale.measurementSystem(), QLocale::MetricSystem);
  }
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancel"));
}

}  // namespace
