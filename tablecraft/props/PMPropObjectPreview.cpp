/*
 * Shows an object's create and drop SQL in tab pages. Each PMPropPreviewTab pairs a Manual check
 * box with a text editor and keeps two strings, the generated SQL and the hand-written text,
 * swapping the editor between them when the box is clicked. PMPropPreviewTabs is a bottom-tabbed
 * QTabWidget whose Refresh button is forwarded as signalRefresh. PMPropObjectPreview fills the
 * pages from the MVCModel, regenerates them on refresh, and on apply writes only the manual flag
 * and manual text back.
 */
#include "PMPropObjectPreview.h"

#include "MVCModel.h"
#include "PLWSettings.h"
#include "PLWTextEditorManager.h"
#include "TextEditor.h"
#include "TextEditorManager.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// --- one page ---

PMPropPreviewTab::PMPropPreviewTab(bool manual, const QString &generatedText, const QString &manualSql, QWidget *parent,
                                   const QString &highlighting)
    : QWidget(parent), generated(generatedText), manualText(manualSql)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    manualBox = new QCheckBox(tr("Manual"), this);
    manualBox->setObjectName(QStringLiteral("Manual"));
    manualBox->setChecked(manual);
    layout->addWidget(manualBox);

    // The font comes from the SQL file editor's stored defaults, and each entry falls back to the
    // default QFont's family or point size.
    const QString prefix = QStringLiteral("/Plinthwork/SQLFileEditorEditorArea/Defaults/");
    PLWSettings settings;
    QFont font;
    font.setFamily(settings.readEntry(prefix + QStringLiteral("FontFamily"), font.family()));
    font.setPointSize(settings.readNumEntry(prefix + QStringLiteral("FontPoints"), font.pointSize()));
    editor = PLWTextEditorManager::manager()->createEditor(this);
    editor->setFont(font);
    editor->setHighlight(highlighting);
    // The first fill shows the state without taking the empty editor's
    // text as the manual text, so a stored manual SQL survives a dialog
    // that is applied while Manual is off.
    show();
    layout->addWidget(editor);
    // Only clicked is connected, not toggled, so setChecked from setManual or the constructor
    // never swaps the editor's content.
    connect(manualBox, &QCheckBox::clicked, this, &PMPropPreviewTab::slotManualClicked);
}

PMPropPreviewTab::~PMPropPreviewTab() = default;

// This is the class's private show, which hides QWidget::show in its own methods. The manual side
// is shown editable; the generated side is made writable just for setText, then read-only. The
// cursor goes back to the start.
void PMPropPreviewTab::show()
{
    if (manualBox->isChecked()) {
        editor->setReadOnly(false);
        editor->setText(manualText);
    } else {
        editor->setReadOnly(false);
        editor->setText(generated);
        editor->setReadOnly(true);
    }
    editor->moveCursor(0, 0);
}

void PMPropPreviewTab::slotManualClicked()
{
    // clicked arrives after the box has toggled. Unticked now means the editor held the manual
    // text, so that text is saved before show() replaces it. Ticking loses nothing, because the
    // editor held only generated text.
    if (!manualBox->isChecked())
        manualText = editor->text();
    show();
}

void PMPropPreviewTab::setManual(bool on)
{
    if (manualBox->isChecked() != on)
        manualBox->setChecked(on);
}

void PMPropPreviewTab::setGenerated(const QString &text)
{
    generated = text;
    // The editor changes only while it shows generated text; in manual mode the new text waits
    // until Manual is unticked.
    if (!manualBox->isChecked()) {
        editor->setReadOnly(false);
        editor->setText(text);
        editor->setReadOnly(true);
    }
}

void PMPropPreviewTab::setManualText(const QString &text)
{
    manualText = text;
    // In manual mode the editor shows manualText, so it is replaced too; otherwise only the stored
    // copy changes.
    if (manualBox->isChecked())
        editor->setText(text);
}

bool PMPropPreviewTab::isManual() { return manualBox->isChecked(); }
// Each getter reads the editor for the side it shows and the stored string for the other, so an
// unapplied manual edit is returned by getManualText.
QString PMPropPreviewTab::getGenerated() { return manualBox->isChecked() ? generated : editor->text(); }
QString PMPropPreviewTab::getManualText() { return manualBox->isChecked() ? editor->text() : manualText; }

// --- the tab widget ---

PMPropPreviewTabs::PMPropPreviewTabs(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    tabs = new QTabWidget(this);
    tabs->setTabPosition(QTabWidget::South);
    layout->addWidget(tabs);
    auto *row = new QHBoxLayout;
    row->addStretch(10);
    refresh = new QPushButton(tr("Refresh"), this);
    refresh->setObjectName(QStringLiteral("Refresh"));
    row->addWidget(refresh);
    layout->addLayout(row);
    connect(refresh, &QPushButton::clicked, this, &PMPropPreviewTabs::signalRefresh);
}

PMPropPreviewTabs::~PMPropPreviewTabs() = default;

QWidget *PMPropPreviewTabs::getPreviewTab(int index) { return tabs->widget(index); }
int PMPropPreviewTabs::addPreviewTab(QWidget *page, const QString &label) { return tabs->addTab(page, label); }

// --- the Preview tab ---

PMPropObjectPreview::PMPropObjectPreview(MVCModel *edited, QWidget *parent, bool drop)
    : PLWPropWidget(parent), object(edited), withDrop(drop)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tabs = new PMPropPreviewTabs(this);
    layout->addWidget(tabs);
    {
        const QString manual = object->getCreateSQLCreateManual();
        const QString sql = object->getSQLCreate(false);
        const bool on = object->getIsCreateSQLCreateManual();
        // Create is added first, so it sits at index 0 for getCreateTab; a Drop page, when made,
        // is at index 1.
        tabs->addPreviewTab(new PMPropPreviewTab(on, sql, manual, this, object->getSqlDialect()), tr("Create"));
    }
    if (withDrop) {
        const QString manual = object->getCreateSQLDropManual();
        const QString sql = object->getSQLDrop(false);
        const bool on = object->getIsCreateSQLDropManual();
        tabs->addPreviewTab(new PMPropPreviewTab(on, sql, manual, this, object->getSqlDialect()), tr("Drop"));
    }
    connect(tabs, &PMPropPreviewTabs::signalRefresh, this, &PMPropObjectPreview::slotRefresh);
}

PMPropObjectPreview::~PMPropObjectPreview() = default;

PMPropPreviewTab *PMPropObjectPreview::getCreateTab() const { return static_cast<PMPropPreviewTab *>(tabs->getPreviewTab(0)); }

PMPropPreviewTab *PMPropObjectPreview::getDropTab() const
{
    return withDrop ? static_cast<PMPropPreviewTab *>(tabs->getPreviewTab(1)) : nullptr;
}

void PMPropObjectPreview::slotRefresh()
{
    getCreateTab()->setGenerated(object->getSQLCreate(false));
    if (withDrop)
        getDropTab()->setGenerated(object->getSQLDrop(false));
}

void PMPropObjectPreview::slotApply()
{
    PMPropPreviewTab *create = getCreateTab();
    // The flag and the text go through two setters of one name, bool and QString. Unticked,
    // getManualText gives the text saved at the last untick or given at construction.
    object->setCreateSQLCreateManual(create->isManual());
    object->setCreateSQLCreateManual(create->getManualText());
    if (PMPropPreviewTab *drop = getDropTab()) {
        object->setCreateSQLDropManual(drop->isManual());
        object->setCreateSQLDropManual(drop->getManualText());
    }
}
