/*
 * Preference page with two plain-text fields, the file comment and the statement comment. They are
 * read from settings below the keyPrefix-derived prefix when the page is built and written back on
 * apply. Load-default only clears the fields.
 */
#include "PLWPSQLEditorComments.h"

#include "PLWSettings.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
// Appended to m_prefix to form the two settings keys.
const QString fileKey = QStringLiteral("File");
const QString statementKey = QStringLiteral("Statement");
}

PLWPSQLEditorComments::PLWPSQLEditorComments(QWidget *parent, const QString &prefix)
    : PLWPropWidget(parent, "PLWPSQLEditorComments"), m_prefix(PLWSettings::keyPrefix(prefix))
{
    auto *layout = new QVBoxLayout(this);
    m_file = new QPlainTextEdit(this);
    m_statement = new QPlainTextEdit(this);
    layout->addWidget(new QLabel(tr("File comment"), this));
    layout->addWidget(m_file);
    layout->addWidget(new QLabel(tr("Statement comment"), this));
    layout->addWidget(m_statement);
    // The stored texts are read only here; slotLoadDefault does not read them back.
    const PLWSettings s;
    setFileComment(s.readEntry(m_prefix + fileKey));
    setStatementComment(s.readEntry(m_prefix + statementKey));
}

PLWPSQLEditorComments::~PLWPSQLEditorComments() = default;

QString PLWPSQLEditorComments::getFileComment() const { return m_file->toPlainText(); }
void PLWPSQLEditorComments::setFileComment(const QString &text) { m_file->setPlainText(text); }
QString PLWPSQLEditorComments::getStatementComment() const { return m_statement->toPlainText(); }
void PLWPSQLEditorComments::setStatementComment(const QString &text) { m_statement->setPlainText(text); }

void PLWPSQLEditorComments::slotApply()
{
    PLWSettings s;
    s.writeEntry(m_prefix + fileKey, getFileComment());
    s.writeEntry(m_prefix + statementKey, getStatementComment());
}

void PLWPSQLEditorComments::slotLoadDefault()
{
    // Nothing is written here; the cleared texts reach settings only through slotApply.
    m_file->clear();
    m_statement->clear();
}
