// The model's HTML export and printed report through the test plug-in: the
// file set of an empty model, hostile names kept inside the folder with
// every link and picture of every page resolving to a written file, the
// page texts of each kind, notes and names escaped, the bounded diagram
// picture, folders that cannot be written, the report printed to PDF and
// read back, and printing without an editor.
#include "DDiagramEditorCanvas.h"
#include "DocTestKit.h"
#include "FullDisk.h"
#include "MVCContainer.h"
#include "PMDomain.h"
#include "PMHtml.h"
#include "PMHtmlSink.h"
#include "PMIndex.h"
#include "PMModelEditor.h"
#include "PMReport.h"
#include "PMSequence.h"
#include "PMStoredCode.h"
#include "PMTestKit.h"
#include "PMTestObjects.h"
#include "PMView.h"
#include "TestGrammarModel.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include <memory>

using namespace pmtest;

namespace {

// Prompts that accept the print dialog, sending the print to a PDF file.
class PrintToPdf : public swtest::ScriptedPrompts
{
public:
    explicit PrintToPdf(const QString &file) : file(file) {}
    int dialog(QDialog *dialog) override
    {
        // Only print dialogs are handled here. Any other dialog goes to the base class's scripted
        // handling, so a test that also queues file names or answers keeps them.
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        if (!print)
            return ScriptedPrompts::dialog(dialog);
        // Recording "print" lets a test compare the whole prompt sequence. The printer is then
        // pointed at the PDF file and Accepted is returned without the dialog being shown, so
        // printing runs as if the user had confirmed.
        asked << QStringLiteral("print");
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(file);
        return QDialog::Accepted;
    }
    // The PDF path that every accepted print dialog writes to.
    QString file;
};

// Extracts the PDF's text with pdftotext. -layout keeps the visual line structure, and "-" sends
// it to standard output. pdftotext separates pages with form feeds, which printedReport splits on.
QString pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // A run over 30 seconds or a nonzero exit gives an empty string, so the callers' searches fail
    // instead of hanging the test.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every file below folder, relative, sorted.
QStringList filesBelow(const QString &folder)
{
    QStringList out;
    // Hidden and System entries are included so that no written file escapes the count.
    // Subdirectories recurses into pics, and only files are listed, never folders themselves.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    // Sorting makes comparisons with literal, alphabetically ordered lists independent of the
    // iterator's order.
    out.sort();
    return out;
}

QString readText(const QString &file)
{
    QFile f(file);
    // A missing or unreadable file reads as empty text, so the contains checks fail instead of the
    // test crashing.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The href and src values of a page, entities read: quoted or bare.
QStringList linksOf(const QString &page)
{
    // Matches href or src as a whole word, with optional spaces around "=". The value is either
    // double-quoted (group 1) or a bare run up to whitespace, a quote or ">" (group 2). The
    // expression is static so it is compiled once for all pages.
    static const QRegularExpression attribute(
        QStringLiteral("\\b(?:href|src)\\s*=\\s*(?:\"([^\"]*)\"|([^\\s\">]+))"), QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (auto it = attribute.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The quoted group is used when that alternative matched; otherwise the bare one is.
        QString value = m.captured(1).isNull() ? m.captured(2) : m.captured(1);
        // Entities are decoded so the value can be compared with file paths. "&amp;" goes last:
        // "&amp;lt;" becomes "&lt;", not "<", which matches how a browser reads it.
        value.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        out << value;
    }
    return out;
}

// A table of two columns (a primary key and a commented one) with a unique
// index over the first.
PMTableNormal *shopTable(PMModel *m, const QString &name, const QPoint &at = QPoint(10, 10))
{
    // addTable gives the table its ID column at the given position. The note column, key and index
    // below give each page a column list, a detail section and an index section.
    PMTableNormal *t = addTable(m, name, {QStringLiteral("ID")}, at);
    PMColumn *note = addColumn(t, QStringLiteral("note"), QStringLiteral("VARCHAR"), QStringLiteral("20"));
    // The padding and the "<", ">" and "&" let pageTexts check both the trimmed listing and the
    // untrimmed detail, and that all three are escaped in each.
    note->setComment(QStringLiteral("  free <text> & more  "));
    addKey(t, QStringLiteral("pk_") + name, PMTableBase::KeyPrimary, {QStringLiteral("ID")});
    // Both the key object and the column's own primary-key flag are set, so every output that
    // reads either one shows ID as the key.
    t->getColumn(QStringLiteral("ID"))->setPrimaryKey(true);
    // A unique ascending index over ID. Its name ix_<table> is what pageTexts and printedSections
    // search for.
    PMIndex *index = t->getNewIndex();
    index->setName(QStringLiteral("ix_") + name);
    index->setUnique(true);
    PMIndexColumn *ic = index->getNewIndexColumn();
    ic->setName(QStringLiteral("ID"));
    ic->setOrder(QStringLiteral("ASC"));
    // Sizes the box to its text before any picture of it is drawn.
    t->doAdjustToText();
    return t;
}

// A view and a procedure and a sequence of the test grammar: their CREATE
// statements carry their name and definition unchanged.
class TGView : public PMView
{
public:
    TGView(const QPoint &at, PMModel *model) : PMView(at, model, nullptr) {}
    // The statement is built from the name and the definition verbatim. This lets pageTexts find
    // "CREATE VIEW sales AS SELECT" and check that the definition's "<" reaches the page escaped.
    QString getSQLCreate(bool) override { return QStringLiteral("CREATE VIEW ") + getName() + QStringLiteral(" AS ") + getDef(); }
    QString getSQLDrop(bool) override { return QStringLiteral("DROP VIEW ") + getName(); }
};

class TGProcedure : public PMProcedure
{
public:
    explicit TGProcedure(PMModel *model) : PMProcedure(model, nullptr) {}
    // The procedure's statement is its name and definition joined by one space, e.g. "CREATE
    // PROCEDURE refill BEGIN x < 1 && y; END", which the page must show escaped.
    QString getSQLCreate(bool) override { return QStringLiteral("CREATE PROCEDURE ") + getName() + QLatin1Char(' ') + getDef(); }
    QString getSQLDrop(bool) override { return QString(); }
};

class TGSequence : public PMSequence
{
public:
    explicit TGSequence(PMModel *model) : PMSequence(model, nullptr) {}
    // A sequence's statement carries only its name, so its page's definition is "CREATE SEQUENCE
    // seq_orders".
    QString getSQLCreate(bool) override { return QStringLiteral("CREATE SEQUENCE ") + getName(); }
    QString getSQLDrop(bool) override { return QString(); }
};

// The test grammar's model with views, procedures and sequences, and the
// report's line-by-line parts in reach.
class ReportModel : public TGModel
{
public:
    // Turning on the three support flags makes the export write the view, procedure and sequence
    // pages and their sections in the object list.
    explicit ReportModel(MVCContainer *parent) : TGModel(parent)
    {
        supportsViews = supportsProcedures = supportsSequences = true;
    }
    PMView *getNewView(const QPoint &at) override
    {
        // doAddNewShape puts the view into the views folder as a diagram shape. This is why a view
        // gets a picture of its own, unlike procedures and sequences.
        auto *view = new TGView(at, this);
        doAddNewShape(view, getFolderViews());
        return view;
    }
    PMProcedure *getNewProcedure() override
    {
        auto *procedure = new TGProcedure(this);
        // A procedure is not a shape: it is only attached to the procedures folder's list item.
        // The MVCModel:: qualification picks that base's getListViewItem.
        procedure->setListViewItem(getFolderProcedures()->MVCModel::getListViewItem());
        return procedure;
    }
    PMSequence *getNewSequence() override
    {
        auto *sequence = new TGSequence(this);
        // A sequence is attached the same way as a procedure, so it too has a page but no picture.
        sequence->setListViewItem(getFolderSequences()->MVCModel::getListViewItem());
        return sequence;
    }
    using PMModel::doPrintModelDetails;
    using PMModel::doPrintReferenceList;
    using PMModel::doPrintTableDetails;
    using PMModel::doPrintTableList;
};

} // namespace

// Each slot builds its own model in the shared container from ModelTest.
class TestPMHtmlExport : public ModelTest
{
    Q_OBJECT

private slots:
    // printedReport sets an editor parent; clearing it after every test keeps later tests,
    // printingNeedsTheEditor above all, running with no editor widget.
    void cleanup() { container.setEditorParent(nullptr); }
    void emptyModelFileSet();
    void hostileNamesStayInside();
    void pageTexts_data();
    void pageTexts();
    void notesAndNamesAreEscaped();
    void diagramPictureIsBounded();
    void unwritableFolders_data();
    void unwritableFolders();
    void readOnlyFolder();
    void fullDisk();
    void linksInTheFolder_data();
    void linksInTheFolder();
    void fragments_data();
    void fragments();
    void printedSections();
    void printedLists();
    void printedReport();
    void printingNeedsTheEditor();
};

void TestPMHtmlExport::emptyModelFileSet()
{
    QTemporaryDir dir;
    // A model with no objects at all still writes the export's own six files.
    std::unique_ptr<PMModel> m(newModel());
    // Created before the export, so any message or dialog the export raises is recorded in asked
    // instead of blocking.
    swtest::ScriptedPrompts prompts;
    QVERIFY(m->doExportHTML(dir.path()));
    QCOMPARE(filesBelow(dir.path()), QStringList({"allobjects-frame.html", "index.html", "pics/mz_diagram.png",
                                                  "pics/preview.png", "stylesheet.css", "summary.html"}));
    QVERIFY2(prompts.asked.isEmpty(), qPrintable(prompts.asked.join(QLatin1Char('\n'))));
    const QString list = readText(dir.filePath(QStringLiteral("allobjects-frame.html")));
    // Exactly one "All ..." heading: an empty model of this grammar lists only the tables section.
    QCOMPARE(list.count(QLatin1String("<B>All ")), 1);
    QVERIFY(list.contains(QLatin1String("<B>All Tables</B>")));
    QVERIFY(list.endsWith(QLatin1String("  </TABLE>\n</BODY>\n</html>")));
    QCOMPARE(readText(dir.filePath(QStringLiteral("stylesheet.css"))), pmhtml::getHTMLStyleSheet());
    const QString index = readText(dir.filePath(QStringLiteral("index.html")));
    // The frameset loads the object list into the frame named objectsFrame, which the object
    // links' target="classFrame" sits beside.
    QVERIFY(index.contains(QLatin1String("<FRAME src=\"allobjects-frame.html\" name=\"objectsFrame\"")));
    QVERIFY(index.endsWith(QLatin1String("</FRAMESET>\n</html>")));
    // The preview fits 400 x 400 with the diagram's proportions.
    const QSize full = QImageReader(dir.filePath(QStringLiteral("pics/mz_diagram.png"))).size();
    const QSize preview = QImageReader(dir.filePath(QStringLiteral("pics/preview.png"))).size();
    // Both pictures must be readable PNGs before their sizes mean anything.
    QVERIFY(full.isValid() && preview.isValid());
    QVERIFY(preview.width() == 400 || preview.height() == 400);
}

void TestPMHtmlExport::hostileNamesStayInside()
{
    QTemporaryDir outer;
    // The folder is two levels down, so a name that climbs with ".." would land in out/ or in the
    // temporary folder itself, which the first check below catches.
    const QString folder = outer.filePath(QStringLiteral("out/inner"));
    QVERIFY(QDir().mkpath(folder));
    // ReportModel is used so the view, procedure and sequence are exported too.
    auto m = std::make_unique<ReportModel>(&container);
    // Thirteen names: some climb or contain separators, some are the export's own page names, some
    // hold percent signs or spaces, one is empty, one differs from another only in case, one
    // equals the class icon's base name TGTable, and one holds a control character and a NUL.
    const QStringList names = {"../evil", "a/b", "index", "x%3<y", "a b", "%3", "..", "", "A B", "TGTable",
                               "pics/../../x", "summary", QStringLiteral("nul\x01") + QChar(0) + "x"};
    int x = 10;
    // Tables are spaced 200 apart along x so their boxes sit side by side on the diagram.
    for (const QString &name : names) {
        shopTable(m.get(), name, QPoint(x, 10));
        x += 200;
    }
    PMDomain *domain = m->getNewDomain();
    // The domain shares the name "a/b" with a table, giving a collision between two kinds of
    // object.
    domain->setName(QStringLiteral("a/b"));
    domain->setDataType(QStringLiteral("INTEGER"));
    PMView *view = m->getNewView(QPoint(10, 300));
    // A view name that both climbs and carries markup.
    view->setName(QStringLiteral("../v<1>"));
    view->setDef(QStringLiteral("SELECT ID FROM orders"));
    view->doAdjustToText();
    // A procedure named like the frameset page and like one of the tables: three claimants for
    // index.html.
    m->getNewProcedure()->setName(QStringLiteral("index"));
    // The sequence's name starts with the pictures' folder and contains a double quote.
    m->getNewSequence()->setName(QStringLiteral("pics/s\"q"));
    swtest::ScriptedPrompts prompts;
    QVERIFY(m->doExportHTML(folder));
    QVERIFY2(prompts.asked.isEmpty(), qPrintable(prompts.asked.join(QLatin1Char('\n'))));

    // Nothing beside the folder.
    QCOMPARE(filesBelow(outer.path()).filter(QRegularExpression(QStringLiteral("^out/inner/"))).size(),
             filesBelow(outer.path()).size());
    const QStringList files = filesBelow(folder);
    // The export's own files, one page and one picture per table and for the
    // view, a page for the domain, the procedure and the sequence, and five
    // class icons.
    QCOMPARE(files.filter(QRegularExpression(QStringLiteral("^[^/]*\\.html$"))).size(), 3 + names.size() + 4);
    // mz_diagram and preview (2) + 13 table pictures + 1 for the view + 5 class icons = 21 files
    // in pics.
    QCOMPARE(files.filter(QRegularExpression(QStringLiteral("^pics/"))).size(), 2 + names.size() + 1 + 5);
    // No backslash and at most one "/", so every file is at the top level or directly inside pics.
    for (const QString &f : files)
        QVERIFY2(!f.contains(QLatin1Char('\\')) && f.count(QLatin1Char('/')) <= 1, qPrintable(f));

    // Every link and picture of every page names a written file.
    const QSet<QString> written(files.begin(), files.end());
    int pages = 0, links = 0;
    for (const QString &f : files) {
        if (!f.endsWith(QLatin1String(".html")))
            continue;
        ++pages;
        const QString page = readText(QDir(folder).filePath(f));
        for (const QString &value : linksOf(page)) {
            const QUrl url(value);
            // A relative URL with no host rules out absolute paths, schemes and "//host" links.
            QVERIFY2(url.isRelative() && url.host().isEmpty(), qPrintable(f + ": " + value));
            // cleanPath folds "a/../b" into "b", so a link is judged by where it finally lands,
            // not by how it is spelled.
            const QString target = QDir::cleanPath(url.path());
            QVERIFY2(written.contains(target), qPrintable(f + ": " + value + " -> " + target));
            ++links;
        }
    }
    // Every HTML page was read: the same 20 counted above.
    QCOMPARE(pages, 3 + int(names.size()) + 4);
    // More than 52 links: on average over four per table, so the loop cannot pass on pages with no
    // links.
    QVERIFY(links > 4 * names.size());
    // The list links every table, the view, the procedure and the sequence
    // once, and the names are text.
    const QString list = readText(QDir(folder).filePath(QStringLiteral("allobjects-frame.html")));
    // 13 tables + view + procedure + sequence = 16 entries. The domain has no entry because this
    // grammar's list has no domain section.
    QCOMPARE(list.count(QLatin1String("target=\"classFrame\"")), names.size() + 3);
    QVERIFY(list.contains(QLatin1String(">../v&lt;1&gt;</A>")));
    // The view "../v<1>" is stored as "%2E.%2Fv%3C1%3E.html": the leading "." is encoded so the
    // file is not hidden, "/" becomes %2F, and "<" and ">" become %3C and %3E. The heading shows
    // the name as escaped text.
    QVERIFY(readText(QDir(folder).filePath(QStringLiteral("%2E.%2Fv%3C1%3E.html"))).contains(QLatin1String("<H2> View ../v&lt;1&gt;</H2>")));
    QVERIFY(list.contains(QLatin1String(">x%3&lt;y</A>")));
    // "%3" stays text in the frame, nothing is filled into it.
    const QString page = readText(QDir(folder).filePath(QStringLiteral("x%253%3Cy.html")));
    QVERIFY2(page.contains(QLatin1String("<title> x%3&lt;y </title>")), qPrintable(page.left(600)));
    QVERIFY(page.contains(QLatin1String("<H2> Table x%3&lt;y</H2>")));
    // The colliding names get distinct files.
    QVERIFY(written.contains(QStringLiteral("index~2.html")) && written.contains(QStringLiteral("index~3.html")));
    // The table and the domain both named "a/b" map to a%2Fb.html; the second one gets ~2.
    QVERIFY(written.contains(QStringLiteral("a%2Fb.html")) && written.contains(QStringLiteral("a%2Fb~2.html")));
    // "a b" and "A B" collide when case is ignored, so one of them is suffixed, keeping the two
    // files apart on case-insensitive file systems.
    QVERIFY(written.contains(QStringLiteral("A B~2.html")));
    // The table named TGTable would overwrite the class icon pics/TGTable.png, so its picture is
    // suffixed instead.
    QVERIFY(written.contains(QStringLiteral("pics/TGTable~2.png")));
}

void TestPMHtmlExport::pageTexts_data()
{
    // The name of the page, without ".html", or the key of the object to print.
    QTest::addColumn<QString>("file");
    // True prints the object's description through a print sink instead of reading an exported
    // page.
    QTest::addColumn<bool>("print");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // The footer, the page body and the navigation bar. Exported pages must contain them; printed
    // descriptions must not, since print has no navigation.
    const QStringList tail = {"created using Schemawright Software</div>", "<BODY BGCOLOR=\"white\">",
                              "<font color=\"#004faf\">Home</font>"};
    QTest::newRow("table") << "orders" << false
                           << (QStringList{"<title> orders </title>", "<H2> Table orders</H2>", "<PRE> Comment \nall orders</PRE>",
                                           "<B>Table Structure</B>", "<TD>ID INTEGER\n</TD>\n<TD> Primary Key  </TD>",
                                           "<TD>note VARCHAR(20)\n<BR> &nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;free &lt;text&gt; &amp; more\n</TD>\n<TD>   </TD>",
                                           "<B>Structure Detail</B>", "<H3>note</H3>\n<PRE>note VARCHAR(20)</PRE>\n<DL>\n<DD>  free &lt;text&gt; &amp; more  <P>",
                                           "<H2> Index ix_orders</H2>", "<B>Index Structure</B>", "<TD>ID ASC</TD>\n<TD>Unique</TD>",
                                           "<IMG SRC=\"pics/orders.png\"", "<a href=\"summary.html\">", "<img src=\"pics/TGTable.png\""}
                               << tail)
                           << QStringList();
    // A printed table still shows its index section and its picture, but carries no footer or
    // navigation bar.
    QTest::newRow("table printed") << "orders" << true
                                   << QStringList{"<H2> Table orders</H2>", "<B>Index Structure</B>", "<IMG SRC=\"pics/orders.png\""}
                                   << tail;
    QTest::newRow("domain") << "money" << false
                            << (QStringList{"<H2> Domain money</H2>", "<B>Domain Details</B>", "<TD>Data Type</TD>\n<TD>DECIMAL</TD>",
                                            "<TD>Length</TD>\n<TD>10</TD>", "<TD>Decimals</TD>\n<TD>2</TD>",
                                            "<TD>Default</TD>\n<TD>0</TD>", "<img src=\"pics/TGDomain.png\""}
                                << tail)
                            << QStringList();
    QTest::newRow("domain printed") << "money" << true << QStringList{"<H2> Domain money</H2>", "<B>Domain Details</B>"}
                                    << tail;
    // "< 3" and "<b>" must not appear raw: the view's definition and comment reach the page
    // escaped.
    QTest::newRow("view") << "sales" << false
                          << (QStringList{"<title> sales </title>", "<H2> View sales</H2>", "<PRE> Comment \n       a &lt;b&gt; view</PRE>",
                                          "<PRE> Annotation \n       x &amp; y</PRE>", "<B>View Structure</B>", "<B>View Definition</B>",
                                          "CREATE VIEW sales AS SELECT", "&lt; 3", "<IMG SRC=\"pics/sales.png\"",
                                          "<img src=\"pics/PMView.png\""}
                              << tail)
                          << QStringList{"< 3", "<b>"};
    QTest::newRow("view printed") << "sales" << true << QStringList{"<H2> View sales</H2>", "<IMG SRC=\"pics/sales.png\""}
                                  << tail;
    // The description's rich text is reduced to its text with the entity kept. A procedure has no
    // annotation block and no picture, since it is not a shape.
    QTest::newRow("procedure") << "refill" << false
                               << (QStringList{"<H2> Procedure refill</H2>", "<PRE> Description \n       due &lt; now</PRE>       </DL>",
                                               "<B>Procedure Definition</B>",
                                               "<TD>CREATE PROCEDURE refill BEGIN x &lt; 1 &amp;&amp; y; END</TD>",
                                               "<img src=\"pics/PMProcedure.png\""}
                                   << tail)
                               << QStringList{"<PRE> Annotation", "<IMG SRC=\"pics/refill.png\""};
    QTest::newRow("procedure printed") << "refill" << true << QStringList{"<H2> Procedure refill</H2>", "<B>Procedure Definition</B>"}
                                       << tail;
    // A sequence with no comment still gets an empty comment block before the list closes.
    QTest::newRow("sequence") << "seq_orders" << false
                              << (QStringList{"<H2> Sequence seq_orders</H2>", "<PRE> Comment \n       </PRE>\n       </DL>",
                                              "<B>Sequence Definition</B>", "<TD>CREATE SEQUENCE seq_orders</TD>",
                                              "<img src=\"pics/PMSequence.png\""}
                                  << tail)
                              << QStringList();
    // The model name's "&" is escaped, and the preview's src is written unquoted.
    QTest::newRow("summary") << "summary" << false
                             << QStringList{"<B>Model Summary</B>", " <TD> shop &amp; co </TD>", " <TD> TestGrammar </TD>",
                                            "<IMG SRC=pics/preview.png >"}
                             << QStringList();
    // The object links carry the default package title and the classFrame target of the frameset's
    // second frame.
    QTest::newRow("object list") << "allobjects-frame" << false
                                 << QStringList{"<B>All Tables</B>", "<B>All Views</B>", "<B>All Procedures</B>", "<B>All Sequences</B>",
                                                "<A HREF=\"sales.html\"", "<A HREF=\"refill.html\"", "<A HREF=\"seq_orders.html\"",
                                                "       <A HREF=\"orders.html\" title=\"class in &lt;Unnamed&gt;\" target=\"classFrame\">orders</A><BR>\n"}
                                 // The test grammar has no domains: their pages are written, their section is not.
                                 << QStringList{"All Domains", "money"};
}

void TestPMHtmlExport::pageTexts()
{
    QFETCH(QString, file);
    QFETCH(bool, print);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QTemporaryDir dir;
    auto m = std::make_unique<ReportModel>(&container);
    m->setName(QStringLiteral("shop & co"));
    PMTableNormal *orders = shopTable(m.get(), QStringLiteral("orders"));
    // The spaces around the comment are trimmed on the page, giving "all orders".
    orders->setComment(QStringLiteral(" all orders "));
    PMDomain *money = m->getNewDomain();
    money->setName(QStringLiteral("money"));
    money->setLength(QStringLiteral("10"));
    money->setScale(QStringLiteral("2"));
    money->setDefault(QStringLiteral("0"));
    money->setDataType(QStringLiteral("DECIMAL"));
    PMView *sales = m->getNewView(QPoint(300, 10));
    sales->setName(QStringLiteral("sales"));
    // The comment's markup and the annotation's "&" must both come out escaped.
    sales->setComment(QStringLiteral(" a <b> view "));
    sales->setAnnotation(QStringLiteral("x & y"));
    sales->setDef(QStringLiteral("SELECT ID FROM orders WHERE ID < 3"));
    sales->doAdjustToText();
    PMProcedure *refill = m->getNewProcedure();
    refill->setName(QStringLiteral("refill"));
    // This description is already HTML: the paragraph tags go, and the existing "&lt;" is kept as
    // is, not escaped twice.
    refill->setDescription(QStringLiteral("<p>due &lt; now</p>"));
    // The definition's "<" and "&&" are bare and must be escaped on the page.
    refill->setDef(QStringLiteral("BEGIN x < 1 && y; END"));
    m->getNewSequence()->setName(QStringLiteral("seq_orders"));
    swtest::ScriptedPrompts prompts;
    QString text;
    if (print) {
        // The print sink collects the text without writing any export files.
        PMHtmlPrintSink sink;
        // The sequence has no printed row, so it is left out; value() of an absent key would give
        // a null object.
        const QHash<QString, MVCModel *> objects = {{"orders", orders}, {"money", money}, {"sales", sales}, {"refill", refill}};
        text = objects.value(file)->getExportDescription(&sink, true);
        QVERIFY(!text.isEmpty());
        // Printing writes nothing; a shape's picture waits for the report.
        QCOMPARE(sink.getWrites(), file == QLatin1String("orders") || file == QLatin1String("sales") ? 1 : 0);
    } else {
        // Exported rows read the page from disk, so they check the file layout as well as the
        // text.
        QVERIFY(m->doExportHTML(dir.path()));
        text = readText(dir.filePath(file + QStringLiteral(".html")));
    }
    for (const QString &s : present)
        QVERIFY2(text.contains(s), qPrintable(QStringLiteral("missing: %1\n---\n%2").arg(s, text)));
    for (const QString &s : absent)
        QVERIFY2(!text.contains(s), qPrintable(QStringLiteral("present: %1").arg(s)));
    // Neither path may raise a message or dialog.
    QVERIFY(prompts.asked.isEmpty());
}

void TestPMHtmlExport::notesAndNamesAreEscaped()
{
    // Tags are removed and an existing entity is kept unchanged.
    QCOMPARE(pmhtml::notes(QStringLiteral("<p>a &amp; b</p>")), QStringLiteral("a &amp; b"));
    // Plain text has its bare "<" and "&" escaped.
    QCOMPARE(pmhtml::notes(QStringLiteral("x < y & z")), QStringLiteral("x &lt; y &amp; z"));
    // Even a script element leaves no "<" in the result.
    QCOMPARE(pmhtml::notes(QStringLiteral("<b>1 &lt; 2</b> <script>alert(1)</script>")).contains(QLatin1String("<")), false);
    // Placeholders are filled in one pass: the "%2" brought in by the first value is not replaced
    // by the second value, so the result is "%2-b".
    QCOMPARE(pmhtml::fill(QStringLiteral("%1-%2"), {QStringLiteral("%2"), QStringLiteral("b")}), QStringLiteral("%2-b"));

    QTemporaryDir dir;
    std::unique_ptr<PMModel> m(newModel());
    // A table named as an image tag with an event handler must appear on its page only as text.
    PMTableNormal *t = shopTable(m.get(), QStringLiteral("<img src=x onerror=alert(1)>"));
    // A whole HTML document as the description: only its text is kept, and the stray "&lt;" stays
    // escaped.
    t->setDescription(QStringLiteral("<html><body><p>x &lt; y &amp; a stray &lt;</p></body></html>"));
    t->setAnnotation(QStringLiteral("plain < and & bare"));
    t->getColumn(QStringLiteral("note"))->setDescription(QStringLiteral("<b>bold</b> & <i>"));
    swtest::ScriptedPrompts prompts;
    QVERIFY(m->doExportHTML(dir.path()));
    // The page is found by its file name, where "<" is encoded as %3C.
    const QStringList pages = filesBelow(dir.path()).filter(QRegularExpression(QStringLiteral("^%3Cimg.*\\.html$")));
    QCOMPARE(pages.size(), 1);
    const QString page = readText(dir.filePath(pages.first()));
    QVERIFY(!page.contains(QLatin1String("<img src=x")));
    QVERIFY(page.contains(QLatin1String("<H2> Table &lt;img src=x onerror=alert(1)&gt;</H2>")));
    // The description's entities survive as written, so the stray "<" is still escaped.
    QVERIFY(page.contains(QLatin1String("<PRE> Description \n       x &lt; y &amp; a stray &lt;</PRE>")));
    QVERIFY(page.contains(QLatin1String("<PRE> Annotation \n       plain &lt; and &amp; bare</PRE>")));
    // The "<i>" of rich text is a tag and goes.
    QVERIFY(page.contains(QLatin1String("<DD>bold &amp;<P>")));
}

void TestPMHtmlExport::diagramPictureIsBounded()
{
    QTemporaryDir dir;
    std::unique_ptr<PMModel> m(newModel());
    shopTable(m.get(), QStringLiteral("near"));
    // A second table far from the first makes the diagram roughly 60000 by 40000, far larger than
    // a picture may be.
    shopTable(m.get(), QStringLiteral("far"), QPoint(60000, 40000));
    swtest::ScriptedPrompts prompts;
    QVERIFY(m->doExportHTML(dir.path()));
    const QSize size = QImageReader(dir.filePath(QStringLiteral("pics/mz_diagram.png"))).size();
    QVERIFY(size.isValid());
    // The product is taken in 64 bits so a huge width times height cannot overflow before it is
    // compared with 4096 * 4096.
    QVERIFY2(qint64(size.width()) * size.height() <= qint64(4096) * 4096, qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    // The proportions stay.
    QVERIFY(qAbs(double(size.width()) / size.height() - 60200.0 / 40100.0) < 0.1);
}

void TestPMHtmlExport::unwritableFolders_data()
{
    // A path in the export folder that is taken before the export runs; a trailing "/" makes it a
    // folder, otherwise an empty file.
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("failed");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QStringList>("left");
    // A folder where the page goes, a file where the pictures' folder goes.
    QTest::newRow("page is a folder") << "orders.html/" << "orders.html" << "directory"
                                      << QStringList{"allobjects-frame.html", "index.html", "pics/TGTable.png",
                                                     "pics/mz_diagram.png", "pics/orders.png", "pics/preview.png",
                                                     "stylesheet.css", "summary.html"};
    // When pics is a file, the first picture fails. Only the blocker and summary.html remain,
    // since the summary is written before any picture.
    QTest::newRow("pics is a file") << "pics" << "pics/mz_diagram.png" << "not a folder: " << QStringList{"pics", "summary.html"};
}

void TestPMHtmlExport::unwritableFolders()
{
    QFETCH(QString, blocker);
    QFETCH(QString, failed);
    QFETCH(QString, reason);
    QFETCH(QStringList, left);
    QTemporaryDir dir;
    // Creates the blocker: a folder for a trailing "/", otherwise an empty file.
    if (blocker.endsWith(QLatin1Char('/'))) {
        QVERIFY(QDir(dir.path()).mkdir(blocker));
    } else {
        QFile f(dir.filePath(blocker));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    std::unique_ptr<PMModel> m(newModel());
    shopTable(m.get(), QStringLiteral("orders"));
    shopTable(m.get(), QStringLiteral("lines"));
    swtest::ScriptedPrompts prompts;
    QVERIFY(!m->doExportHTML(dir.path()));
    // One message with the reason, and the export stopped there: no later
    // page, no half file.
    QCOMPARE(prompts.asked.size(), 1);
    // The expected message is the error prefix, the full path of the failing file, ": ", and then
    // the system's reason, which must contain the row's reason text.
    const QString head = QStringLiteral("message: ERROR: Export...: Failed to write ") + dir.filePath(failed) + QStringLiteral(": ");
    QVERIFY2(prompts.asked.first().startsWith(head) && prompts.asked.first().contains(reason), qPrintable(prompts.asked.first()));
    QCOMPARE(filesBelow(dir.path()), left);
}

void TestPMHtmlExport::readOnlyFolder()
{
    // The superuser's writes are not stopped by permission bits, so the test would prove nothing.
    if (::geteuid() == 0)
        QSKIP("the superuser writes into read-only folders");
    QTemporaryDir dir;
    // The owner may only read and list the folder, so the first file write fails.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    std::unique_ptr<PMModel> m(newModel());
    shopTable(m.get(), QStringLiteral("orders"));
    swtest::ScriptedPrompts prompts;
    QVERIFY(!m->doExportHTML(dir.path()));
    QCOMPARE(prompts.asked.size(), 1);
    // summary.html is the first file the export writes, so the failure is reported for it, and the
    // folder stays empty.
    QVERIFY(prompts.asked.first().startsWith(QStringLiteral("message: ERROR: Export...: Failed to write ") + dir.filePath("summary.html")
                                             + QStringLiteral(": ")));
    QVERIFY(filesBelow(dir.path()).isEmpty());
    // Write permission is restored so that QTemporaryDir can remove the folder.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A file system that fills up during the export: one message with the
// system's reason, and no file left empty or cut.
void TestPMHtmlExport::fullDisk()
{
    SWTEST_FULL_DISK(disk, 96);
    std::unique_ptr<PMModel> m(newModel());
    // Sixty tables in rows of ten, 220 apart across and 200 down. For example, table_23 sits at
    // (670, 410). Together they need more room than the disk has.
    for (int i = 0; i < 60; ++i)
        shopTable(m.get(), QStringLiteral("table_%1").arg(i), QPoint(10 + 220 * (i % 10), 10 + 200 * (i / 10)));
    swtest::ScriptedPrompts prompts;
    QVERIFY(!m->doExportHTML(disk.path()));
    QCOMPARE(prompts.asked.size(), 1);
    // The reason must be the system's own text for ENOSPC, not a generic message.
    QVERIFY2(prompts.asked.first().startsWith(QLatin1String("message: ERROR: Export...: Failed to write "))
                 && prompts.asked.first().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
             qPrintable(prompts.asked.first()));
    const QStringList left = filesBelow(disk.path());
    // Some files were written before the disk filled up, so the checks below test real output.
    QVERIFY(!left.isEmpty());
    for (const QString &name : left) {
        const QByteArray bytes = swtest::readAll(QDir(disk.path()).filePath(name));
        QVERIFY2(!bytes.isEmpty(), qPrintable(name));
        if (name.endsWith(QLatin1String(".html")))
            QVERIFY2(bytes.trimmed().toLower().endsWith("</html>"), qPrintable(name));
        if (name.endsWith(QLatin1String(".png")))
            QVERIFY2(!QImage::fromData(bytes).isNull(), qPrintable(name));
    }
}

void TestPMHtmlExport::linksInTheFolder_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("toFolder");
    QTest::addColumn<bool>("exported");
    // A link in a page's place is replaced; a link to a folder outside is
    // refused before anything is written through it.
    QTest::newRow("page") << "orders.html" << false << true;
    QTest::newRow("pictures' folder") << "pics" << true << false;
}

void TestPMHtmlExport::linksInTheFolder()
{
    QFETCH(QString, link);
    QFETCH(bool, toFolder);
    QFETCH(bool, exported);
    QTemporaryDir outer;
    const QString folder = outer.filePath(QStringLiteral("export"));
    const QString outside = outer.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(outside));
    // A file outside the export whose name and contents must survive the export unchanged.
    const QString sentinel = outside + QStringLiteral("/keep_me.html");
    {
        QFile f(sentinel);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    // Creates a symbolic link inside the export folder, pointing either at the outside folder or
    // at the file outside.
    QVERIFY(QFile::link(toFolder ? outside : sentinel, QDir(folder).filePath(link)));
    std::unique_ptr<PMModel> m(newModel());
    shopTable(m.get(), QStringLiteral("orders"));
    swtest::ScriptedPrompts prompts;
    // With a link at the page, the export succeeds; with a link at pics, it must fail.
    QCOMPARE(m->doExportHTML(folder), exported);
    // Nothing outside changed.
    QCOMPARE(QDir(outside).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("keep_me.html")});
    QCOMPARE(swtest::readAll(sentinel), QByteArray("kept"));
    if (exported) {
        QVERIFY2(prompts.asked.isEmpty(), qPrintable(prompts.asked.join(QLatin1Char('\n'))));
        const QFileInfo page(QDir(folder).filePath(link));
        // The page is now a regular file in the folder, not a write through the link, so the file
        // outside keeps "kept".
        QVERIFY(!page.isSymLink());
        QVERIFY(readText(page.filePath()).contains(QLatin1String("orders")));
    } else {
        QCOMPARE(prompts.asked.size(), 1);
        // A single refusal message that names the reason.
        QVERIFY2(prompts.asked.first().contains(QLatin1String("outside the export folder")), qPrintable(prompts.asked.first()));
    }
}

void TestPMHtmlExport::fragments_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    // A column's fragment: the description escaped, the Default quotes as &quot;, empty Decimals,
    // no key marks, and a check mark for Mandatory.
    QTest::newRow("column") << "column"
                            << "<B>Description</B>\n<BR><BR>\na &amp; &lt;b<BR><BR>\n<B>Details</B><BR><BR>\n<TABLE BORDER=\"1\">\n"
                               "  <TR><TD>Data Type</TD><TD>VARCHAR</TD></TR>\n  <TR><TD>Length</TD><TD>20</TD></TR>\n"
                               "  <TR><TD>Decimals</TD><TD></TD></TR>\n  <TR><TD>Default</TD><TD>&quot;x&quot;</TD></TR>\n"
                               "  <TR><TD>Primary Key</TD><TD><CENTER></CENTER></TD></TR>\n"
                               "  <TR><TD>Foreign Key</TD><TD><CENTER></CENTER></TD></TR>\n"
                               "  <TR><TD>Mandatory</TD><TD><CENTER><img src=\"CheckMark.png\" border=0></CENTER></TD></TR>\n</TABLE>\n";
    // An index with no description still writes the empty description block, followed by the
    // Unique check mark.
    QTest::newRow("index") << "index"
                           << "<B>Description</B>\n<BR><BR>\n<BR><BR>\n<B>Details</B><BR><BR>\n<TABLE BORDER=\"1\">\n"
                              "  <TR><TD>Unique</TD><TD><CENTER><img src=\"CheckMark.png\" border=0></CENTER></TD></TR>\n</TABLE>\n";
    QTest::newRow("index column") << "index column"
                                  << "<B>Description</B>\n<BR><BR>\n<BR><BR>\n<B>Details</B><BR><BR>\n<TABLE BORDER=\"1\">\n"
                                     "  <TR><TD>Order</TD><TD>ASC</TD></TR>\n</TABLE>\n";
}

void TestPMHtmlExport::fragments()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    std::unique_ptr<PMModel> m(newModel());
    PMTableNormal *t = shopTable(m.get(), QStringLiteral("orders"));
    PMColumn *note = t->getColumn(QStringLiteral("note"));
    note->setDescription(QStringLiteral("a & <b"));
    note->setDefault(QStringLiteral("\"x\""));
    note->setMandatory(true);
    PMIndex *index = t->getIndex(QStringLiteral("ix_orders"));
    // Picks the object for the row. The index column is the first model of class PMIndexColumn
    // under the index, the ID entry made by shopTable.
    MVCModel *object = kind == QLatin1String("column") ? static_cast<MVCModel *>(note)
                       : kind == QLatin1String("index")
                           ? static_cast<MVCModel *>(index)
                           : index->getModels(QString(), QString(), QStringLiteral("PMIndexColumn"), -1).front();
    // No sink and no print flag: the plain export form of the fragment, compared character for
    // character.
    QCOMPARE(object->getExportDescription(nullptr, false), expected);
}

void TestPMHtmlExport::printedSections()
{
    QTemporaryDir dir;
    std::unique_ptr<PMModel> m(newModel());
    PMTableNormal *t = shopTable(m.get(), QStringLiteral("orders"));
    t->setComment(QStringLiteral("  all orders  "));
    PMIndex *plain = t->getNewIndex();
    // An index with an empty name, which the report prints as "unknown".
    plain->setName(QString());
    PMDomain *money = m->getNewDomain();
    money->setName(QStringLiteral("money"));
    money->setComment(QStringLiteral("cents"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = dir.filePath(QStringLiteral("sections.pdf"));
    printer.setOutputFileName(file);
    {
        // The report is scoped so it is destroyed, and the PDF finished, before pdfText reads it.
        PMReport report(&printer, m.get());
        QVERIFY(report.Begin());
        t->doPrint(&report);
        money->doPrint(&report);
        report.End();
    }
    QStringList lines;
    for (const QString &line : pdfText(file).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    // The text before the table's name, such as the report's header, is skipped.
    const int start = int(lines.indexOf(QStringLiteral("orders")));
    QVERIFY2(start >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
    // "INDEXS" is the spelling the report prints and is matched as it stands.
    const QStringList expected = {"orders", "Comment:", "all orders", "ID INTEGER pk",
                                  "note VARCHAR(20) free <text> & more", "INDEXS (orders)", "ix_orders", "unknown",
                                  "orders - ix_orders", "ID ASC", "Options:", "Unique - Yes", "orders - unknown",
                                  "Options:", "Unique - No", "money", "Comment:", "cents"};
    // The table's picture stands between the comment and the columns; it has
    // no text of its own beyond the box's names.
    QStringList found;
    // Only the lines from the expected set are kept, in their printed order.
    for (const QString &line : lines.mid(start))
        if (expected.contains(line))
            found << line;
    QCOMPARE(found.mid(0, 3), expected.mid(0, 3));
    // Past the first three lines, the expected run must appear in order somewhere among the found
    // lines. This tolerates lines from the picture that repeat expected text, such as the table's
    // name.
    QVERIFY(found.mid(3).join(QLatin1Char('|')).contains(expected.mid(3).join(QLatin1Char('|'))));
}

void TestPMHtmlExport::printedLists()
{
    QTemporaryDir dir;
    ReportModel m(&container);
    m.setName(QStringLiteral("Shop"));
    PMTableNormal *orders = shopTable(&m, QStringLiteral("orders"));
    PMTableNormal *lines = shopTable(&m, QStringLiteral("lines"), QPoint(300, 10));
    // An unnamed table, which the table list prints as "unknown".
    shopTable(&m, QString(), QPoint(600, 10));
    // drawReference glues a reference from lines to orders. The loose reference placed below
    // belongs to no table, and the reference list must leave it out.
    PMReference *glued = drawReference(&m, lines, orders);
    QVERIFY(glued);
    glued->setName(QStringLiteral("lines_orders"));
    PMReference *loose = m.getNewReference(QPoint(50, 400));
    loose->setName(QStringLiteral("loose"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = dir.filePath(QStringLiteral("lists.pdf"));
    printer.setOutputFileName(file);
    {
        PMReport report(&printer, &m);
        QVERIFY(report.Begin());
        m.doPrintModelDetails(&report);
        m.doPrintTableList(&report);
        m.doPrintReferenceList(&report);
        report.End();
    }
    // Named lines_ because lines already holds the table.
    QStringList lines_;
    for (const QString &line : pdfText(file).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines_ << line.simplified();
    const QString all = lines_.join(QLatin1Char('|'));
    // The model has no database or author set, so their labels stand next to each other.
    QVERIFY2(all.contains(QLatin1String("MODEL|Name:|Shop|Database Type:|TestGrammar|Database:|Author:")), qPrintable(all));
    QVERIFY2(all.contains(QLatin1String("TABLES|orders|lines|unknown|REFERENCES|lines_orders")), qPrintable(all));
    QVERIFY(!all.contains(QLatin1String("loose")));
}

void TestPMHtmlExport::printedReport()
{
    // The test fails, rather than skipping, when pdftotext is not installed, so its checks are
    // never silently left out.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "pdftotext (poppler-utils) is missing");
    QTemporaryDir dir;
    QTabWidget tabs;
    // The editor needs a parent widget; cleanup() resets it after this test.
    container.setEditorParent(&tabs);
    std::unique_ptr<PMModel> m(newModel());
    m->setName(QStringLiteral("Shop"));
    m->setAuthor(QStringLiteral("Ada"));
    shopTable(m.get(), QStringLiteral("orders"));
    shopTable(m.get(), QStringLiteral("lines"), QPoint(300, 10));
    PMDomain *money = m->getNewDomain();
    money->setName(QStringLiteral("money"));
    money->setDataType(QStringLiteral("INTEGER"));
    QVERIFY(m->slotOpenEditor());
    auto *editor = qobject_cast<PMModelEditor *>(m->getEditor());
    QVERIFY(editor);

    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    // Installing these prompts makes the print dialog raised by slotPrintReport accept and write
    // to the PDF.
    PrintToPdf prompts(file);
    QSignalSpy steps(m.get(), &DDiagram::signalUpdateProgress);
    QSignalSpy total(m.get(), &DDiagram::signalInitializeProgress);
    editor->slotPrintReport();
    QCOMPARE(prompts.asked, QStringList{QStringLiteral("print")});
    // Five progress steps and one initialization are expected for this model's report.
    QCOMPARE(steps.size(), 2 + 3);
    QCOMPARE(total.size(), 1);
    // pdftotext separates pages with form feeds; SkipEmptyParts drops the empty piece after the
    // last page.
    const QStringList pages = pdfText(file).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // The title page, the summary, the object list, two tables, the domain.
    QCOMPARE(pages.size(), 6);
    // The title page holds only the model's name and author.
    QCOMPARE(pages.at(0).simplified(), QStringLiteral("Shop Ada"));
    const QStringList titles = {"Model Summary", "All Tables", "Table orders", "Table lines", "Domain money"};
    // Page i carries title i - 1, starts with the model's name as its header and ends with the
    // footer line.
    for (int i = 1; i < pages.size(); ++i) {
        const QString page = pages.at(i);
        QVERIFY2(page.trimmed().startsWith(QLatin1String("Shop")), qPrintable(page));
        QVERIFY2(page.contains(titles.at(i - 1)), qPrintable(page));
        QVERIFY2(page.trimmed().endsWith(QLatin1String("created using Schemawright Software")), qPrintable(page));
        // No navigation bar in print.
        QVERIFY(!page.contains(QLatin1String("Home")));
    }
    // Page 3 is the orders table, whose index section must be printed.
    QVERIFY(pages.at(3).contains(QLatin1String("Index Structure")));
    // The preview and the two tables' pictures are found by their sources.
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    QVERIFY(images.waitForFinished(30000) && images.exitCode() == 0);
    const QList<QByteArray> rows = images.readAllStandardOutput().split('\n');
    int pictures = 0;
    // The first two lines of the pdfimages -list output are its header; each remaining row
    // containing " image " counts as one picture.
    for (const QByteArray &row : rows.mid(2))
        pictures += row.contains(" image ") ? 1 : 0;
    QCOMPARE(pictures, 3);
    // The printer starts again from the saved preferences.
    QVERIFY(editor->getContainer()->getPrinter()->outputFileName().isEmpty());

    // The editor's export is the model's.
    const QString folder = dir.filePath(QStringLiteral("html"));
    QVERIFY(QDir().mkpath(folder));
    // The folder is queued as the answer to the file prompt that slotExportHTML raises.
    prompts.queueFileName(folder);
    editor->slotExportHTML();
    // The exported pages of a table and of the domain show that the editor ran the model's full
    // export.
    QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("orders.html"))));
    QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("money.html"))));
}

void TestPMHtmlExport::printingNeedsTheEditor()
{
    std::unique_ptr<PMModel> m(newModel());
    shopTable(m.get(), QStringLiteral("orders"));
    swtest::ScriptedPrompts prompts;
    QSignalSpy total(m.get(), &DDiagram::signalInitializeProgress);
    // No editor is open, so the report cannot print.
    m->doPrintReport();
    QCOMPARE(prompts.asked.size(), 1);
    // One error message is shown, and progress is never initialized, so nothing started printing.
    QVERIFY(prompts.asked.first().startsWith(QLatin1String("message: ERROR: Schemawright: ")));
    QCOMPARE(total.size(), 0);
}

QTEST_MAIN(TestPMHtmlExport)
#include "tst_pmhtmlexport.moc"
