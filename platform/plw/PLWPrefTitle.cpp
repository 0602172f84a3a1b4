/*
 * Edits the template of a title block as plain text. A combo box lists the macros, and the Insert
 * button puts the chosen one at the text cursor. The template is read at construction and written
 * on apply, under the prefix from PLWSettings::keyPrefix followed by Title/Template. Defaults only
 * puts the built-in template into the editor.
 */
#include "PLWPrefTitle.h"

#include "PLWSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {
const QString templateKey = QStringLiteral("Title/Template");
}

PLWPrefTitle::PLWPrefTitle(const QString &prefix, QWidget *parent)
    : PLWPropWidget(parent, "PLWPrefTitle"), m_prefix(PLWSettings::keyPrefix(prefix))
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Template"), this), 0, 0, Qt::AlignTop);
    m_template = new QTextEdit(this);
    // Pasted rich text is taken as plain text, so the template holds only plain text.
    m_template->setAcceptRichText(false);
    grid->addWidget(m_template, 0, 1);
    // The template row gets all the extra height; the macro row below it keeps its natural height.
    grid->setRowStretch(0, 10);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Available Macros"), this));
    m_macros = new QComboBox(this);
    m_macros->addItems(macros());
    m_macros->setToolTip(tr("This is available macros"));
    row->addWidget(m_macros);
    auto *insert = new QPushButton(tr("Insert"), this);
    insert->setToolTip(tr("Click to insert macros in pattern"));
    connect(insert, &QPushButton::clicked, this, &PLWPrefTitle::slotInsertMacros);
    row->addWidget(insert);
    row->addStretch(1);
    grid->addLayout(row, 1, 0, 1, 2);

    // Shows the stored template, passing the built-in one to readEntry as the default.
    setTemplate(PLWSettings().readEntry(m_prefix + templateKey, defaultTemplate()));
}

PLWPrefTitle::~PLWPrefTitle() = default;

QStringList PLWPrefTitle::macros()
{
    return {QStringLiteral("%AUTHOR%"),    QStringLiteral("%NAME%"),      QStringLiteral("%DESC%"),
            QStringLiteral("%DATETIME%"),  QStringLiteral("%DATE%"),      QStringLiteral("%TIME%"),
            QStringLiteral("%CDATETIME%"), QStringLiteral("%CDATE%"),     QStringLiteral("%CTIME%"),
            QStringLiteral("%MDATETIME%"), QStringLiteral("%MDATE%"),     QStringLiteral("%MTIME%")};
}

QString PLWPrefTitle::defaultTemplate()
{
    // Three lines: the name, the author and the %CDATE% macro.
    return QStringLiteral("%NAME%\n%AUTHOR%\n%CDATE%");
}

QString PLWPrefTitle::getTemplate() const
{
    return m_template->toPlainText();
}

void PLWPrefTitle::setTemplate(const QString &text)
{
    m_template->setPlainText(text);
}

void PLWPrefTitle::slotApply()
{
    PLWSettings().writeEntry(m_prefix + templateKey, getTemplate());
}

void PLWPrefTitle::slotLoadDefault()
{
    // Changes only the editor; the stored template stays as it is until slotApply.
    setTemplate(defaultTemplate());
}

void PLWPrefTitle::slotInsertMacros()
{
    m_template->insertPlainText(m_macros->currentText());
}
