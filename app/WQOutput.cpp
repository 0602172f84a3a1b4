/*
 * Builds the output dock: a find bar above bottom tabs holding six message-list pages and one ODBC
 * page, with the lists' go-to signals forwarded outward. Each page's waiting-message signal
 * rewrites its tab title with the current count, and changing tabs clears the count of the page
 * being left. Find text goes out through signalFind, and the expand toggle expands or collapses
 * the list pages it names.
 */
#include "WQOutput.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "PLWListBoxOutput.h"
#include "QTODBCMessageOutput.h"

WQOutput::WQOutput(QWidget *parent, const char *name, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    if (name)
        setObjectName(QString::fromLatin1(name));

    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Row 1, the tab widget, takes all extra height, so the find bar keeps its natural height.
    outer->setRowStretch(1, 10);

    auto *bar = new QGridLayout;
    bar->setSpacing(5);
    // The empty fifth column absorbs spare width, keeping the label, field and two buttons packed
    // to the left.
    bar->setColumnStretch(4, 10);
    findLabel = new QLabel(tr("Find"), this);
    findText = new QLineEdit(this);
    findButton = new QPushButton(QIcon(":/Find16x16.png"), QString(), this);
    findButton->setMaximumSize(32, 32);
    expandButton = new QPushButton(QIcon(":/Expand16x16.png"), QString(), this);
    expandButton->setMaximumSize(32, 32);
    expandButton->setCheckable(true);
    bar->addWidget(findLabel, 0, 0);
    bar->addWidget(findText, 0, 1);
    bar->addWidget(findButton, 0, 2);
    bar->addWidget(expandButton, 0, 3);
    outer->addLayout(bar, 0, 0);
    connect(findButton, &QPushButton::clicked, this, &WQOutput::slotFind);
    connect(findText, &QLineEdit::returnPressed, this, &WQOutput::slotFind);
    connect(expandButton, &QPushButton::toggled, this, &WQOutput::slotExpand);

    tabWidget = new QTabWidget(this);
    tabWidget->setTabPosition(QTabWidget::South);
    tabWidget->setTabShape(QTabWidget::Triangular);
    outer->addWidget(tabWidget, 1, 0);

    // One row per list page: the member to fill, its tab title, its icon resource and optional
    // What's This text. Titles and help text go through tr when the page is made.
    struct Page {
        PLWListBoxOutput **member;
        const char *title;
        const char *icon;
        const char *help;
    };
    const Page pages[] = {
        {&pageFind, "Find", ":/Find16x16.png", nullptr},
        {&pageGeneral, "General", ":/Information16x16.png", "general messages"},
        {&pageValidation, "Validation", ":/ModelCheck16x16.png", "output from model validation"},
        {&pageGeneration, "Generation", ":/DatabaseCreate16x16.png", "script generation messages"},
        {&pageReverse, "Reverse", ":/DatabaseReverse16x16.png", "reverse engineering messages"},
        {&pageImport, "Import", ":/ImportData16x16.png", "Import messages"},
    };
    for (const Page &p : pages) {
        auto *list = new PLWListBoxOutput(tabWidget);
        *p.member = list;
        if (p.help)
            list->setWhatsThis(tr(p.help));
        tabWidget->addTab(list, QIcon(QString::fromLatin1(p.icon)), tr(p.title));
        connect(list, &PLWListBoxOutput::signalGoTo, this, &WQOutput::signalGoTo);
        connect(list, &PLWListBoxOutput::signalGoToView, this, &WQOutput::signalGoToView);
        connect(list, &PLWListBoxOutput::signalWaitingMessages, this,
                qOverload<PLWListBoxOutput *>(&WQOutput::slotWaitingMessages));
    }
    pageODBC = new QTODBCMessageOutput(tabWidget);
    pageODBC->setWhatsThis(tr("ODBC messages"));
    tabWidget->addTab(pageODBC, QIcon(":/ODBC16x16.png"), tr("ODBC"));
    connect(pageODBC, &QTODBCMessageOutput::signalWaitingMessages, this,
            qOverload<QTODBCMessageOutput *>(&WQOutput::slotWaitingMessages));

    // The first tab added becomes current, so m_current starts as pageFind. Switching to index 1
    // then emits currentChanged, clears the Find page's count and makes General the tracked page.
    connect(tabWidget, &QTabWidget::currentChanged, this, &WQOutput::slotCurrentChanged);
    m_current = pageFind;
    tabWidget->setCurrentIndex(1);
}

void WQOutput::slotShowPageFind() { tabWidget->setCurrentWidget(pageFind); }
void WQOutput::slotShowPageGeneral() { tabWidget->setCurrentWidget(pageGeneral); }
void WQOutput::slotShowPageValidation() { tabWidget->setCurrentWidget(pageValidation); }
void WQOutput::slotShowPageGeneration() { tabWidget->setCurrentWidget(pageGeneration); }
void WQOutput::slotShowPageReverse() { tabWidget->setCurrentWidget(pageReverse); }
void WQOutput::slotShowPageODBC() { tabWidget->setCurrentWidget(pageODBC); }

// Empty text emits nothing.
void WQOutput::slotFind()
{
    const QString text = findText->text();
    if (!text.isEmpty())
        emit signalFind(text);
}

void WQOutput::slotExpand(bool expand)
{
    for (PLWListBoxOutput *page : {pageFind, pageGeneral, pageValidation, pageGeneration, pageReverse}) {
        if (expand)
            page->slotExpand();
        else
            page->slotCollapse();
    }
}

// Only these two page types carry counts; any other widget is ignored.
void WQOutput::resetCount(QWidget *page)
{
    if (auto *list = qobject_cast<PLWListBoxOutput *>(page))
        list->setWaitingMessages(0);
    else if (auto *odbc = qobject_cast<QTODBCMessageOutput *>(page))
        odbc->setWaitingCount(0);
}

void WQOutput::slotCurrentChanged(int index)
{
    // A count tells what arrived since the page was last seen: it stays while
    // the page is shown (and rises with new messages) and clears when it is left.
    QWidget *page = tabWidget->widget(index);
    // Nothing is reset when m_current is null or the same page is selected again.
    if (m_current && m_current != page)
        resetCount(m_current);
    m_current = page;
}

void WQOutput::slotWaitingMessages(QTODBCMessageOutput *page)
{
    // A null page, or one not in the tab widget, leaves the titles unchanged. With three waiting
    // messages, the tab reads "ODBC 3".
    const int index = page ? tabWidget->indexOf(page) : -1;
    if (index >= 0)
        tabWidget->setTabText(index, tr("ODBC") + QLatin1Char(' ') + QString::number(page->getWaitingCount()));
}

void WQOutput::slotWaitingMessages(PLWListBoxOutput *page)
{
    // Maps each list page to its untranslated title, so the tab text is rebuilt from scratch, e.g.
    // "Validation 2", instead of being appended to the old count. A null page or one not in the
    // table changes nothing.
    const struct {
        PLWListBoxOutput *page;
        const char *title;
    } titles[] = {{pageFind, "Find"},         {pageGeneral, "General"}, {pageValidation, "Validation"},
                  {pageGeneration, "Generation"}, {pageReverse, "Reverse"}, {pageImport, "Import"}};
    for (const auto &t : titles) {
        if (t.page == page && page) {
            tabWidget->setTabText(tabWidget->indexOf(page),
                                  tr(t.title) + QLatin1Char(' ') + QString::number(page->getWaitingMessages()));
            return;
        }
    }
}
