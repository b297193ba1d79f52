#include "setup/setup_dialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace setup {
namespace {

// Hands back the same pointer in its own type, so that a control can be created, named and stored
// in one expression. The id 101 becomes the object name "101", which Control looks up.
template <typename T>
T* Named(T* widget, int id) {
  widget->setObjectName(QString::number(id));
  return widget;
}

// A row of push buttons at the bottom right: each one ends the dialog with its id as the
// result code, so 1 is OK and 2 is cancel, as the dialogs' resources number them.
QHBoxLayout* ButtonRow(QDialog* dialog, const std::vector<std::pair<int, QString>>& buttons) {
  // The row has no parent yet; it gets its owner when the caller adds it to the dialog's layout.
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (const auto& [id, text] : buttons) {
    auto* button = Named(new QPushButton(text, dialog), id);
    // A plain copy, because a lambda cannot capture a structured binding before C++20.
    const int result = id;
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog, result] {
      if (result == 1)
        dialog->accept();
      else
        dialog->reject();
    });
    // Enter presses the default button, so it confirms the dialog.
    if (id == 1) button->setDefault(true);
    row->addWidget(button);
  }
  return row;
}

}  // namespace

// A dialog closed with Escape or from its title bar is rejected too and so gives 2.
int ButtonResult(const QDialog& dialog) {
  return dialog.result() == QDialog::Accepted ? 1 : 2;
}

DirectoryDialog::DirectoryDialog(const QString& proposal, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Programmverzeichnis"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("Bitte das &Programmverzeichnis eingeben:"), this);
  edit_ = Named(new QLineEdit(proposal, this), kEdit);
  // The limit also cuts a longer proposal that is already in the field.
  edit_->setMaxLength(255);
  edit_->setMinimumWidth(360);
  // With the proposal selected, typing replaces it at once.
  edit_->selectAll();
  // The "&" in the label gives a shortcut that moves to the field only through this buddy link.
  label->setBuddy(edit_);
  layout->addWidget(label);
  layout->addWidget(edit_);
  layout->addLayout(ButtonRow(this, {{1, QStringLiteral("OK")}, {2, QStringLiteral("Abbrechen")}}));
}

// The text exactly as typed: it is not trimmed and may be empty.
QString DirectoryDialog::Entry() const {
  return edit_->text();
}

PresetDialog::PresetDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Voreinstellung"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      Named(new QLabel(QStringLiteral("Welches Kalendarium soll voreingestellt werden?"), this),
            kQuestion));
  auto* group = Named(new QGroupBox(QStringLiteral("Kalender:"), this), kGroup);
  auto* groupLayout = new QVBoxLayout(group);
  const QString names[3] = {QStringLiteral("&Deutschland"), QStringLiteral("Ös&terreich"),
                            QStringLiteral("&Schweiz")};
  for (int i = 0; i < 3; ++i) {
    countries_[i] = Named(new QRadioButton(names[i], group), kGermany + i);
    groupLayout->addWidget(countries_[i]);
    connect(countries_[i], &QRadioButton::toggled, this, [this](bool on) {
      if (on) FillStates();
    });
  }
  layout->addWidget(group);
  auto* stateLabel = Named(new QLabel(QStringLiteral("&Bundesland/Kanton:"), this), kStateLabel);
  states_ = Named(new QListWidget(this), kStateList);
  stateLabel->setBuddy(states_);
  layout->addWidget(stateLabel);
  layout->addWidget(states_);
  // Austria's state calendars hold the day of the state's patron switched off, since it is no
  // statutory day off; the note says so where the states are chosen.
  stateNote_ =
      Named(new QLabel(QStringLiteral("Der Landesfeiertag (Landespatron) steht im Kalender "
                                      "ausgeschaltet und lässt sich unter Kalender / "
                                      "Ändern / Feiertage einschalten."),
                       this),
            kStateNote);
  stateNote_->setWordWrap(true);
  stateNote_->hide();
  layout->addWidget(stateNote_);
  layout->addLayout(
      ButtonRow(this, {{1, QStringLiteral("O&k")}, {2, QStringLiteral("&Abbrechen")}}));
  countries_[0]->setChecked(true);
  // The list shows the German states whole, without a row cut off at its foot, and the
  // cantons scroll; on a screen too low for that it shows fewer rows, so that the buttons stay
  // on the screen.
  const int rowHeight = states_->sizeHintForRow(0);
  const int frame = 2 * states_->frameWidth();
  const int rows = static_cast<int>(StatesOf(Country::Germany).size()) + 1;
  const int whole = rows * rowHeight + frame;
  int room = whole;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Room for the title bar and a panel of the desktop is left as well.
    const int rest = layout->sizeHint().height() - states_->sizeHint().height() + 80;
    room = screen->availableGeometry().height() - rest;
  }
  states_->setMinimumHeight(std::clamp(room, 6 * rowHeight + frame, whole));
}

Country PresetDialog::CheckedCountry() const {
  if (countries_[1]->isChecked()) return Country::Austria;
  if (countries_[2]->isChecked()) return Country::Switzerland;
  return Country::Germany;
}

void PresetDialog::FillStates() {
  states_->clear();
  auto* all = new QListWidgetItem(QStringLiteral("(alle – nur bundesweite Feiertage)"), states_);
  all->setData(Qt::UserRole, QString());
  for (const StateCalendar& s : StatesOf(CheckedCountry())) {
    auto* item = new QListWidgetItem(QString::fromUtf8(s.name), states_);
    item->setData(Qt::UserRole, QString::fromLatin1(s.code));
  }
  states_->setCurrentRow(0);
  stateNote_->setVisible(CheckedCountry() == Country::Austria);
}

CalendarChoice PresetDialog::Choice() const {
  CalendarChoice choice;
  choice.country = CheckedCountry();
  if (const QListWidgetItem* item = states_->currentItem())
    choice.state = item->data(Qt::UserRole).toString();
  return choice;
}

ClosingDialog::ClosingDialog(const QString& manual, bool opened, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("ZEP installieren"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* icon = Named(new QLabel(this), 101);
  const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size, size));
  icon->setAlignment(Qt::AlignTop);
  top->addWidget(icon);
  auto* texts = new QVBoxLayout;
  // The icon and the first text share id 101 in the dialog's resource; the text is found by
  // its own name here.
  auto* title = new QLabel(QStringLiteral("Das war's schon!"), this);
  title->setObjectName(QStringLiteral("title"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  texts->addWidget(title);
  const std::pair<int, QString> lines[] = {
      {102, QStringLiteral("Die Installation von ZEP ist abgeschlossen!")},
      {104, opened ? QStringLiteral("Das Handbuch HANDBUCH.HTML liegt im HTML-Format vor; es "
                                    "öffnet sich im Web-Browser Ihres Desktops.")
                   : QStringLiteral("Das Handbuch liegt im HTML-Format vor; öffnen Sie es mit "
                                    "einem Web-Browser:\n%1")
                         .arg(manual)},
      {105, QStringLiteral("ZEP unterstützt die Hilfe-Funktion. Bitte machen Sie Gebrauch "
                           "davon: in jedem Fenster und Dialog zeigt F1 die passende Hilfe, "
                           "außerhalb von Dialogen auch Umschalt+F1!")}};
  for (const auto& [id, text] : lines) {
    auto* label = Named(new QLabel(text, this), id);
    label->setWordWrap(true);
    texts->addWidget(label);
  }
  top->addLayout(texts, 1);
  layout->addLayout(top);
  layout->addLayout(ButtonRow(this, {{1, QStringLiteral("O&k")}}));
  setMinimumWidth(440);
}

}  // namespace setup
