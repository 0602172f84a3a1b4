/*
 * Builds the modal Settings dialog, in which two font boxes list every installed family, a colour
 * button sits in a grid and an underline checkbox and Ok/Cancel buttons sit below. Each getter and
 * setter reads or writes its widget directly, so there is no separate copy of the values. The link
 * colour is stored only as the colour button's Button palette entry. Clicking the button runs
 * chooseColor and, unless it is cancelled, writes the choice back into that palette.
 */
#include "HelpSettings.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HelpSettings::HelpSettings(QWidget *parent)
    : QDialog(parent),
      fontLabel(new QLabel(QStringLiteral("Font:"), this)),
      fontBox(new QComboBox(this)),
      fontFixedLabel(new QLabel(QStringLiteral("Font fixed:"), this)),
      fontFixedBox(new QComboBox(this)),
      linkColorLabel(new QLabel(QStringLiteral("Link color:"), this)),
      linkColorButton(new QPushButton(this)),
      underline(new QCheckBox(QStringLiteral("Underline links"), this)),
      okButton(new QPushButton(QStringLiteral("Ok"), this)),
      cancelButton(new QPushButton(QStringLiteral("Cancel"), this))
{
    setModal(true);
    setWindowTitle(QStringLiteral("Settings"));
    if (parent)
        setWindowIcon(parent->windowIcon());

    // Both boxes are filled from the same family list, so a fixed-pitch family is not required for
    // the fixed font box.
    const QStringList families = QFontDatabase::families();
    fontBox->addItems(families);
    fontFixedBox->addItems(families);
    fontBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fontFixedBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *column = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(fontLabel, 0, 0);
    // The font boxes span columns 1 and 2, and column 2 takes all of the stretch, so the colour
    // button in column 1 keeps its natural width.
    grid->addWidget(fontBox, 0, 1, 1, 2);
    grid->addWidget(fontFixedLabel, 1, 0);
    grid->addWidget(fontFixedBox, 1, 1, 1, 2);
    grid->addWidget(linkColorLabel, 2, 0);
    grid->addWidget(linkColorButton, 2, 1);
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    column->addWidget(underline);
    column->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    column->addLayout(buttons);
    // Ok is the default button, so pressing Enter in the dialog accepts it.
    okButton->setDefault(true);

    setTabOrder(fontBox, linkColorButton);
    setTabOrder(linkColorButton, underline);
    setTabOrder(underline, okButton);
    setTabOrder(okButton, cancelButton);

    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(linkColorButton, &QPushButton::clicked, this, &HelpSettings::slotLinkColorClicked);
}

// The first item with exactly this text is selected. A name that is not in the list, such as a
// stored family that is no longer installed, is inserted at index 0 and selected, so the box still
// shows it.
static void selectFamily(QComboBox *box, const QString &name)
{
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i) == name) {
            box->setCurrentIndex(i);
            return;
        }
    }
    box->insertItem(0, name);
    box->setCurrentIndex(0);
}

QString HelpSettings::fontName() const { return fontBox->currentText(); }
void HelpSettings::setFontName(const QString &name) { selectFamily(fontBox, name); }
QString HelpSettings::fontFixedName() const { return fontFixedBox->currentText(); }
void HelpSettings::setFontFixedName(const QString &name) { selectFamily(fontFixedBox, name); }
bool HelpSettings::linkUnderline() const { return underline->isChecked(); }
void HelpSettings::setLinkUnderline(bool on) { underline->setChecked(on); }

QColor HelpSettings::linkColor() const
{
    // The button's active Button colour is the stored link colour, so a colour set with
    // setLinkColor is read back unchanged.
    return linkColorButton->palette().color(QPalette::Active, QPalette::Button);
}

void HelpSettings::setLinkColor(const QColor &colour)
{
    QPalette pal = linkColorButton->palette();
    pal.setColor(QPalette::Active, QPalette::Button, colour);
    // The inactive group is set as well, so the colour still shows when the dialog is not the
    // focused window.
    pal.setColor(QPalette::Inactive, QPalette::Button, colour);
    linkColorButton->setPalette(pal);
}

QColor HelpSettings::chooseColor(const QColor &initial)
{
    // The colour dialog has no parent window, and it returns an invalid QColor when it is
    // cancelled.
    return QColorDialog::getColor(initial, nullptr);
}

void HelpSettings::slotLinkColorClicked()
{
    const QColor colour = chooseColor(linkColor());
    // A cancelled choice leaves the button's colour as it was.
    if (colour.isValid())
        setLinkColor(colour);
}
