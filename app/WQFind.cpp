/*
 * Builds the modal find dialog and its hidden advanced panel; the caller reads the input through
 * getters after the dialog is accepted. Find records the search text in the combo's history and
 * accepts, and Cancel rejects. The Advanced toggle shows or hides the panel and resizes the dialog
 * to fit. Replace mode only shows or hides the replace label and combo.
 */
#include "WQFind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Labels sit in rows 0 and 2 above their widgets in rows 1 and 3. The two lists share row 3 side
// by side, and each allows several items to be selected.
WQFindExtension::WQFindExtension(QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    comboScope = new QComboBox(this);
    listClasses = new QListWidget(this);
    listFields = new QListWidget(this);
    listClasses->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listFields->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->addWidget(new QLabel(tr("Scope"), this), 0, 0);
    grid->addWidget(comboScope, 1, 0);
    grid->addWidget(new QLabel(tr("Classes"), this), 2, 0);
    grid->addWidget(new QLabel(tr("Fields"), this), 2, 1);
    grid->addWidget(listClasses, 3, 0);
    grid->addWidget(listFields, 3, 1);
}

WQFind::WQFind(QWidget *parent, bool replaceMode)
    : QDialog(parent)
{
    setModal(true);
    setWindowTitle(tr("Find..."));

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(3, 3, 3, 3);
    m_layout->addWidget(new QLabel(tr("Text To Find"), this));
    m_findText = new QComboBox(this);
    m_findText->setEditable(true);
    m_layout->addWidget(m_findText);
    m_replaceLabel = new QLabel(tr("Replace With"), this);
    m_layout->addWidget(m_replaceLabel);
    m_replaceText = new QComboBox(this);
    m_replaceText->setEditable(true);
    m_layout->addWidget(m_replaceText);

    auto *options = new QGroupBox(tr("Options"), this);
    auto *optionsLayout = new QVBoxLayout(options);
    m_wholeWord = new QCheckBox(tr("Whole Word"), options);
    m_matchCase = new QCheckBox(tr("Match Case"), options);
    m_selected = new QCheckBox(tr("Selected"), options);
    optionsLayout->addWidget(m_wholeWord);
    optionsLayout->addWidget(m_matchCase);
    optionsLayout->addWidget(m_selected);
    m_layout->addWidget(options);
    m_layout->addStretch(10);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(10);
    m_find = new QPushButton(tr("&Find"), this);
    m_cancel = new QPushButton(tr("&Cancel"), this);
    m_advanced = new QPushButton(tr("&Advanced"), this);
    m_advanced->setCheckable(true);
    buttons->addWidget(m_find);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_advanced);
    m_layout->addLayout(buttons);

    // This runs before the extension exists, and setReplaceMode touches only the replace widgets
    // and the layout. Being a virtual call in the constructor, it always reaches this class's
    // version.
    setReplaceMode(replaceMode);

    m_extension = new WQFindExtension(this);
    m_extension->hide();
    m_layout->addWidget(m_extension);

    // Makes Find the dialog's default button, pressed by Enter.
    m_find->setDefault(true);
    connect(m_find, &QPushButton::clicked, this, &WQFind::slotFind);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_advanced, &QPushButton::toggled, this, &WQFind::showExtension);
}

// Returns what the layout's activate() reports, which is true only when the geometry had to be
// redone.
bool WQFind::setReplaceMode(bool replace)
{
    m_replaceMode = replace;
    m_replaceLabel->setVisible(replace);
    m_replaceText->setVisible(replace);
    return m_layout->activate();
}

bool WQFind::isReplaceMode() const
{
    return m_replaceMode;
}

QString WQFind::getFindText() const
{
    return m_findText->currentText();
}

QString WQFind::getReplaceText() const
{
    return m_replaceText->currentText();
}

bool WQFind::isWholeWord() const
{
    return m_wholeWord->isChecked();
}

bool WQFind::isMatchCase() const
{
    return m_matchCase->isChecked();
}

bool WQFind::isSelectedOnly() const
{
    return m_selected->isChecked();
}

void WQFind::slotFind()
{
    // The history keeps every search, repeats included.
    const QString text = m_findText->currentText();
    m_findText->addItem(text);
    // Selecting the appended entry keeps currentText equal to the searched text, so getFindText
    // still returns it after accept.
    m_findText->setCurrentIndex(m_findText->count() - 1);
    accept();
}

// Activating the layout first lets adjustSize use the new size hint, so the dialog grows when the
// panel shows and shrinks back when it hides.
void WQFind::showExtension(bool show)
{
    m_extension->setVisible(show);
    m_layout->activate();
    adjustSize();
}
