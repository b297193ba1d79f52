// The planner's application: the guard around every event and Qt's German translations.
#include "shell/planner_application.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <new>

#include "support/test_host.h"

namespace {

TEST(PlannerApplication, AnEventThatRunsOutOfMemoryIsReportedAndNotHandled) {
  testing_support::TestHost host;
  EXPECT_FALSE(zep::DeliverGuarded([]() -> bool { throw std::bad_alloc(); }));
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.MessageTexts()[0], "Zuwenig Speicherplatz!");
  EXPECT_EQ(host.Messages()[0].icon, platform::Icon::Exclamation);

  // An event delivered without trouble keeps its answer and shows nothing.
  EXPECT_TRUE(zep::DeliverGuarded([] { return true; }));
  EXPECT_EQ(host.Messages().size(), 1u);
}

// The standard buttons of Qt's dialogs speak German once the translations are installed, and
// English again when they are gone, so the German comes from the translations.
TEST(PlannerApplication, QtStandardButtonsAreGerman) {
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
  }
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancel"));
}

}  // namespace
