/*
 * Builds the application preferences widget: an icon list on the left picks a page of a stacked
 * widget. The pages hold editors for general options, the default login, logical and physical
 * model shapes, the conceptual diagram and the SQL editor, each bound to a settings prefix.
 * slotApply forwards to every editor in getPages. slotLoadDefault resets the general page, writes
 * the built-in pens and brushes, then has the shape pages reload them. When no diagram fill style
 * has been stored yet, construction loads those defaults at once.
 */
#include "WQPreferences.h"

#include "PLWPSQLEditorComments.h"
#include "PLWPSQLEditorDefaultLogin.h"
#include "PLWPSQLEditorGeneral.h"
#include "PLWPSQLEditorSQL.h"
#include "PLWPrefFill.h"
#include "PLWPrefFont.h"
#include "PLWPrefHighlight.h"
#include "PLWPrefLine.h"
#include "PLWPrefTitle.h"
#include "PLWPropDialog.h"
#include "PLWSettings.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Settings prefix shared by the conceptual diagram's title, font, fill and line editors, and
// checked at start-up for a stored fill style.
const QString diagramPrefix = QStringLiteral("/Plinthwork/DDiagram/Defaults/");

// The default pens and brushes. A colour left empty carries over from the
// row before; every row sets the brush style.
struct DefaultRow
{
    const char *prefix;
    const char *pen;
    const char *brush;
    Qt::BrushStyle style;
};

// Rows are written in order with one pen and one brush reused. The Inherit row keeps the Reference
// row's colours, and the three link and inheritance rows after Entity keep its #0000ff pen and
// #b8cc55 brush.
const DefaultRow defaultRows[] = {
    {"/Plinthwork/DDiagram/Defaults/", "black", "#0000ff", Qt::NoBrush},
    {"/Plinthwork/PM/Defaults/Table/", "#0000ff", "#00ff00", Qt::SolidPattern},
    {"/Plinthwork/PM/Defaults/View/", "#0000ff", "white", Qt::SolidPattern},
    {"/Plinthwork/PM/Defaults/Reference/", "#0000ff", "#0000ff", Qt::SolidPattern},
    {"/Plinthwork/PM/Defaults/Inherit/", nullptr, nullptr, Qt::SolidPattern},
    {"/Plinthwork/LM/Defaults/Entity/", "#0000ff", "#b8cc55", Qt::SolidPattern},
    {"/Plinthwork/LM/Defaults/AssociativeLink/", nullptr, nullptr, Qt::SolidPattern},
    {"/Plinthwork/LM/Defaults/Inheritance/", nullptr, nullptr, Qt::SolidPattern},
    {"/Plinthwork/LM/Defaults/InheritanceLink/", nullptr, nullptr, Qt::SolidPattern},
    {"/Plinthwork/LM/Defaults/Relationship/", "#0000ff", "white", Qt::SolidPattern},
};

} // namespace

WQPreferences::WQPreferences(QWidget *parent) : PLWPropWidget(parent, "WQPreferences")
{
    setWindowTitle(tr("Application Preferences"));

    auto *outer = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    outer->addLayout(row);
    m_icons = new QListWidget(this);
    m_icons->setViewMode(QListView::IconMode);
    m_icons->setIconSize(QSize(32, 32));
    m_icons->setMovement(QListView::Static);
    // Caps the icon column at 128 pixels, so the page stack gets the remaining width.
    m_icons->setMaximumWidth(128);
    m_icons->setSpacing(12);
    m_stack = new QStackedWidget(this);
    row->addWidget(m_icons, 0);
    row->addWidget(m_stack, 1);

    m_general = new PLWPSQLEditorGeneral(m_stack, QStringLiteral("/Plinthwork/Schemawright/Defaults/"));
    addPage(m_general, QStringLiteral(":/Inf32x32.png"), tr("General"));

    m_login = new PLWPSQLEditorDefaultLogin(m_stack, QStringLiteral("/Plinthwork/SQLConnection/Defaults/"));
    addPage(m_login, QStringLiteral(":/Project32x32.png"), tr("Project"));

    QTabWidget *logical = newTabs();
    m_entity = addLineFillTab(logical, tr("Entity"), QStringLiteral("/Plinthwork/LM/Defaults/Entity/"));
    m_associativeLink = addLineFillTab(logical, tr("Associative Link"),
                                       QStringLiteral("/Plinthwork/LM/Defaults/AssociativeLink/"));
    m_inheritanceLink = addLineFillTab(logical, tr("Inheritance Link"),
                                       QStringLiteral("/Plinthwork/LM/Defaults/InheritanceLink/"));
    m_inheritance = addLineFillTab(logical, tr("Inheritance"), QStringLiteral("/Plinthwork/LM/Defaults/Inheritance/"));
    m_relationship = addLineFillTab(logical, tr("Relationship"),
                                    QStringLiteral("/Plinthwork/LM/Defaults/Relationship/"));
    addPage(logical, QStringLiteral(":/LogicalModel32x32.png"), tr("Logical"));

    QTabWidget *physical = newTabs();
    m_table = addLineFillTab(physical, tr("Table"), QStringLiteral("/Plinthwork/PM/Defaults/Table/"));
    m_view = addLineFillTab(physical, tr("View"), QStringLiteral("/Plinthwork/PM/Defaults/View/"));
    m_inherit = addLineFillTab(physical, tr("Inheritance"), QStringLiteral("/Plinthwork/PM/Defaults/Inherit/"));
    m_reference = addLineFillTab(physical, tr("Reference"), QStringLiteral("/Plinthwork/PM/Defaults/Reference/"));
    addPage(physical, QStringLiteral(":/PhysicalModel32x32.png"), tr("Physical"));

    QTabWidget *conceptual = newTabs();
    // The diagram's pages are built here directly instead of through addLineFillTab, and they put
    // fill above line where that helper puts line above fill.
    m_title = new PLWPrefTitle(diagramPrefix, conceptual);
    conceptual->addTab(m_title, tr("Title"));
    m_font = new PLWPrefFont(diagramPrefix, conceptual);
    conceptual->addTab(m_font, tr("Font"));
    auto *fillLine = new PLWPropWidget(conceptual);
    auto *fillLineLayout = new QVBoxLayout(fillLine);
    m_diagram.fill = new PLWPrefFill(diagramPrefix, fillLine);
    m_diagram.line = new PLWPrefLine(diagramPrefix, fillLine);
    fillLineLayout->addWidget(m_diagram.fill);
    fillLineLayout->addWidget(m_diagram.line);
    fillLineLayout->addStretch(1);
    conceptual->addTab(fillLine, tr("Fill && Line"));
    addPage(conceptual, QStringLiteral(":/ConceptualModel32x32.png"), tr("Conceptual"));

    QTabWidget *editor = newTabs();
    const QString editorPrefix = QStringLiteral("/Plinthwork/SQLFileEditorEditorArea/Defaults/");
    m_editor = new PLWPSQLEditorSQL(editor, editorPrefix);
    editor->addTab(m_editor, tr("Editor"));
    // Unlike its neighbours, the highlight page is given no settings prefix.
    m_highlight = new PLWPrefHighlight(editor);
    editor->addTab(m_highlight, tr("Highlight"));
    m_comments = new PLWPSQLEditorComments(editor, editorPrefix + QStringLiteral("Comments/"));
    editor->addTab(m_comments, tr("Comments"));
    addPage(editor, QStringLiteral(":/SQLEditor32x32.png"), tr("Editor"));

    // Connected before row 0 is selected, so the stack follows that selection through changePage.
    connect(m_icons, &QListWidget::currentItemChanged, this, &WQPreferences::changePage);
    m_icons->setCurrentRow(0);

    // readEntry reports through stored whether the diagram's fill style was ever written. With
    // nothing stored, slotLoadDefault writes the built-in values before the widget is shown.
    bool stored = false;
    PLWSettings().readEntry(diagramPrefix + QStringLiteral("Fill/Style"), QString(), &stored);
    if (!stored)
        slotLoadDefault();
}

WQPreferences::~WQPreferences() = default;

PLWPropDialog *WQPreferences::createDialog(QWidget *parent)
{
    // The preferences widget is created without a parent and handed to the dialog together with
    // parent.
    return new PLWPropDialog(new WQPreferences(nullptr), parent, true, nullptr, true);
}

void WQPreferences::addPage(QWidget *page, const QString &icon, const QString &text)
{
    m_stack->addWidget(page);
    auto *item = new QListWidgetItem(QIcon(icon), text, m_icons);
    item->setTextAlignment(Qt::AlignHCenter);
    // Selectable and enabled only: the items cannot be edited, dragged or checked.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

QTabWidget *WQPreferences::newTabs()
{
    return new QTabWidget(m_stack);
}

// Each tab holds a line editor above a fill editor, both bound to prefix. The returned pair lets
// getPages reach them.
WQPreferences::LineFill WQPreferences::addLineFillTab(QTabWidget *tabs, const QString &label, const QString &prefix)
{
    auto *page = new PLWPropWidget(tabs);
    auto *layout = new QVBoxLayout(page);
    LineFill pair;
    pair.line = new PLWPrefLine(prefix, page);
    pair.fill = new PLWPrefFill(prefix, page);
    layout->addWidget(pair.line);
    layout->addWidget(pair.fill);
    layout->addStretch(1);
    tabs->addTab(page, label);
    return pair;
}

QList<PLWPropWidget *> WQPreferences::getPages() const
{
    // Lists every editor that stores settings, in the order slotApply visits them; reloadedPages
    // filters this same list.
    return {m_editor,
            m_comments,
            m_highlight,
            m_font,
            m_diagram.fill,
            m_diagram.line,
            m_title,
            m_login,
            m_general,
            m_table.line,
            m_table.fill,
            m_view.line,
            m_view.fill,
            m_inherit.line,
            m_inherit.fill,
            m_reference.fill,
            m_reference.line,
            m_entity.fill,
            m_entity.line,
            m_inheritance.fill,
            m_inheritance.line,
            m_inheritanceLink.fill,
            m_inheritanceLink.line,
            m_associativeLink.fill,
            m_associativeLink.line,
            m_relationship.fill,
            m_relationship.line};
}

// The pages that show the defaults again after they were written, in the
// order of applying: all but the editor, comment, highlight, title, project
// and general pages.
QList<PLWPropWidget *> WQPreferences::reloadedPages() const
{
    const QList<PLWPropWidget *> kept = {m_editor, m_comments, m_highlight, m_title, m_login, m_general};
    QList<PLWPropWidget *> pages = getPages();
    // removeIf keeps the getPages order, so the pages reload in that order.
    pages.removeIf([&kept](PLWPropWidget *page) { return kept.contains(page); });
    return pages;
}

void WQPreferences::slotApply()
{
    for (PLWPropWidget *page : getPages())
        page->slotApply();
}

void WQPreferences::writeDefaultPensAndBrushes()
{
    PLWSettings settings;
    QPen pen;
    QBrush brush;
    for (const DefaultRow &row : defaultRows) {
        if (row.pen)
            pen.setColor(QColor::fromString(QLatin1String(row.pen)));
        if (row.brush)
            brush.setColor(QColor::fromString(QLatin1String(row.brush)));
        brush.setStyle(row.style);
        const QString prefix = QLatin1String(row.prefix);
        settings.writeEntry(prefix, pen);
        settings.writeEntry(prefix, brush);
    }
}

void WQPreferences::slotLoadDefault()
{
    // The general page resets its own values first. The pens and brushes are then written, so the
    // shape pages reloaded next show the new defaults.
    m_general->slotLoadDefault();
    writeDefaultPensAndBrushes();
    for (PLWPropWidget *page : reloadedPages())
        page->slotLoadDefault();
}

void WQPreferences::changePage(QListWidgetItem *current, QListWidgetItem *previous)
{
    // current is null when the selection is cleared; falling back to previous keeps the stack on
    // that page, and with neither item nothing changes.
    QListWidgetItem *item = current ? current : previous;
    if (item)
        m_stack->setCurrentIndex(m_icons->row(item));
}
