/*
 * Preference page for one folder path: a line edit with a browse button. It is filled from
 * WorkspaceDir below the keyPrefix-derived prefix at construction, and the trimmed text is written
 * back on apply.
 */
#include "PLWPSQLEditorGeneral.h"

#include "PLWSettings.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString folderKey = QStringLiteral("WorkspaceDir");
}

PLWPSQLEditorGeneral::PLWPSQLEditorGeneral(QWidget *parent, const QString &prefix)
    : PLWPropWidget(parent, "PLWPSQLEditorGeneral"), m_prefix(PLWSettings::keyPrefix(prefix))
{
    auto *outer = new QVBoxLayout(this);
    auto *box = new QGroupBox(tr("Files"), this);
    auto *form = new QFormLayout(box);
    auto *row = new QHBoxLayout;
    m_folder = new QLineEdit(box);
    auto *browse = new QToolButton(box);
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, &PLWPSQLEditorGeneral::slotBrowse);
    row->addWidget(m_folder);
    row->addWidget(browse);
    form->addRow(tr("Default folder"), row);
    outer->addWidget(box);
    outer->addStretch(1);
    // A temporary settings object is enough, because the value is read once and the edit holds it
    // from then on.
    setWorkspaceDir(PLWSettings().readEntry(m_prefix + folderKey));
}

PLWPSQLEditorGeneral::~PLWPSQLEditorGeneral() = default;

QString PLWPSQLEditorGeneral::getWorkspaceDir() const { return m_folder->text().trimmed(); }
void PLWPSQLEditorGeneral::setWorkspaceDir(const QString &folder) { m_folder->setText(folder); }

void PLWPSQLEditorGeneral::slotApply()
{
    PLWSettings().writeEntry(m_prefix + folderKey, getWorkspaceDir());
}

void PLWPSQLEditorGeneral::slotLoadDefault()
{
    // An empty folder is what slotApply then writes.
    m_folder->clear();
}

void PLWPSQLEditorGeneral::slotBrowse()
{
    // The dialog starts at the folder currently typed in. A cancelled dialog returns an empty
    // string, which the check below ignores, so the field keeps its text.
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Default folder"), getWorkspaceDir());
    if (!folder.isEmpty())
        setWorkspaceDir(folder);
}
