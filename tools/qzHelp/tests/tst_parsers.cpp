// Contents and index files as the window reads them.
#include "HelpTestSupport.h"

#include "HelpContents.h"
#include "HelpIndex.h"
#include "HelpInstalled.h"
#include "HelpMainWindow.h"
#include "HelpPaths.h"

#include <QMenu>
#include <QtTest>

using namespace helptest;

// Each test function, and each data row, gets a new temporary folder and a new HelpMainWindow
// through init and cleanup, while settingsDir lives for the whole run so the window's settings
// stay inside a temporary folder.
class TestParsers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pathFunctions_data();
    void pathFunctions();
    void contentsTree_data();
    void contentsTree();
    void contentsTitleAndCheck();
    void nestingIsBounded();
    void indexList_data();
    void indexList();
    void indexPages();
    void removingContentsRegroupsIndex();

private:
    QString dump(QTreeWidgetItem *item) const;
    QString treeDump() const;
    QString indexDump() const;

    QTemporaryDir settingsDir;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<HelpMainWindow> window;
};

void TestParsers::initTestCase()
{
    // Set before the application names and the settings folder, so that settings written in native
    // format on Unix land under the temporary folder; it has to happen before any QSettings object
    // is created.
    qputenv("XDG_CONFIG_HOME", settingsDir.path().toLocal8Bit());
    setHelpApplicationNames();
    useSettingsFolder(settingsDir.path());
}

void TestParsers::init()
{
    // QtTest calls init before every data row, so files written by one row of contentsTree or
    // indexList never show up in the next.
    dir = std::make_unique<QTemporaryDir>();
    // A fresh window means no contents tree, index rows or history survive from an earlier row.
    window = std::make_unique<HelpMainWindow>();
}

void TestParsers::cleanup()
{
    // Reset in reverse order of creation, so the window is destroyed while the folder its records
    // name still exists.
    window.reset();
    dir.reset();
}

// "text:page@title{children}"; pages below the folder are shown relative,
// others with a leading "!".
QString TestParsers::dump(QTreeWidgetItem *item) const
{
    // Every item in the contents tree is taken to be a HelpContentsListViewItem; the cast is
    // unchecked.
    auto *entry = static_cast<HelpContentsListViewItem *>(item);
    QString s = entry->text() + QLatin1Char(':');
    // With no record, the dump holds only the text, the colon and any children.
    const HelpContentsItem *record = entry->contentsItem;
    if (record) {
        // Pages are stored as full paths, and stripping "<dir>/" keeps the expected strings
        // independent of the temporary folder. With dir "/tmp/q", the page "/tmp/q/part/o.html"
        // dumps as "part/o.html". A page kept as written, such as "sub.cnt", dumps as "!sub.cnt".
        // A page equal to "/tmp/q/" dumps as nothing after the colon.
        const QString prefix = dir->path() + QLatin1Char('/');
        s += record->page.startsWith(prefix) ? record->page.mid(prefix.size()) : QLatin1Char('!') + record->page;
        // The title is added only when it is set, so entries read before a ":title" line show no
        // "@".
        if (record->title)
            s += QLatin1Char('@') + *record->title;
    }
    // Children are dumped recursively and joined with commas inside braces; a leaf gets no braces
    // at all, so the dump never holds "{}".
    QStringList children;
    for (int i = 0; i < item->childCount(); ++i)
        children << dump(item->child(i));
    if (!children.isEmpty())
        s += QLatin1Char('{') + children.join(QLatin1Char(',')) + QLatin1Char('}');
    return s;
}

QString TestParsers::treeDump() const
{
    QStringList top;
    // Only the contents tree widget is read. Top-level entries are joined with ";", so several
    // roots of one file appear side by side, as in "...;S:s.html".
    QTreeWidget *tree = window->helpContents()->listView;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        top << dump(tree->topLevelItem(i));
    return top.join(QLatin1Char(';'));
}

// One table drives four path helpers, chosen by the "function" column. Column "b" is read only by
// the "same" rows, and boolean results are compared as the strings "true" and "false".
void TestParsers::pathFunctions_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");

    QTest::newRow("slash added") << "slash" << "/help" << "" << "/help/";
    QTest::newRow("slash kept") << "slash" << "/help/" << "" << "/help/";
    // A trailing backslash already counts as a separator, so nothing is appended.
    QTest::newRow("backslash kept") << "slash" << "c:\\help\\" << "" << "c:\\help\\";
    // Empty input stays empty rather than becoming "/".
    QTest::newRow("empty stays empty") << "slash" << "" << "" << "";
    QTest::newRow("folder of file") << "folder" << "/help/a/x.cnt" << "" << "/help/a/";
    // The first path is cleaned, so "a/../a" resolves to "a"; yet a fragment or a change of letter
    // case makes the two paths differ.
    QTest::newRow("same file cleaned") << "same" << "/help/a/../a/x.html" << "/help/a/x.html" << "true";
    QTest::newRow("fragment differs") << "same" << "/help/x.html#top" << "/help/x.html" << "false";
    QTest::newRow("case differs") << "same" << "/help/X.html" << "/help/x.html" << "false";
    // A leading "/", a leading "~/" and a drive letter followed by a colon count as absolute;
    // "sub/x.cnt" and "~x.cnt" without the slash do not.
    QTest::newRow("absolute slash") << "absolute" << "/x.cnt" << "" << "true";
    QTest::newRow("absolute home") << "absolute" << "~/x.cnt" << "" << "true";
    QTest::newRow("absolute drive") << "absolute" << "c:x.cnt" << "" << "true";
    QTest::newRow("relative") << "absolute" << "sub/x.cnt" << "" << "false";
    QTest::newRow("relative tilde") << "absolute" << "~x.cnt" << "" << "false";
}

void TestParsers::pathFunctions()
{
    QFETCH(QString, function);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    QString got;
    // Any function name other than the first three falls through to isAbsoluteHelpName.
    if (function == "slash")
        got = withTrailingSlash(a);
    else if (function == "folder")
        got = folderOf(a);
    else if (function == "same")
        got = isSameFile(a, b) ? "true" : "false";
    else
        got = isAbsoluteHelpName(a) ? "true" : "false";
    QCOMPARE(got, expected);
}

// "files" alternates name and content for files written below the temporary folder. "tree" is the
// expected treeDump, "firstPage" is the page of the record that load returns, relative to the
// folder, and "errors" is the number of message boxes.
void TestParsers::contentsTree_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("firstPage");
    QTest::addColumn<int>("errors");

    // The title applies to every entry after it at any depth. Blanks around names and pages are
    // trimmed, so " B = b.html " gives "B:b.html".
    QTest::newRow("title applies to all entries")
        << QStringList{"main.cnt", ":title=Guide\nRoot=r.html\n A=a.html\n B = b.html \n"}
        << "Root:r.html@Guide{A:a.html@Guide,B:b.html@Guide}" << "r.html" << 0;
    QTest::newRow("entries before the title have none")
        << QStringList{"main.cnt", "Root=r.html\n:title=Guide\n A=a.html\n"}
        << "Root:r.html{A:a.html@Guide}" << "r.html" << 0;
    // A ":title" line without "=" or with an empty value is skipped. The first non-empty one,
    // trimmed to "First", is kept and later ones are ignored.
    QTest::newRow("first valued title wins")
        << QStringList{"main.cnt", ":title\n:title=\n:title = First \n:title=Second\nR=r.html\n"}
        << "R:r.html@First" << "r.html" << 0;
    // Going from depth 0 straight to depth 2 is an error: one box is shown, the entries read so
    // far stay, and the rest of the file, here B, is dropped.
    QTest::newRow("two levels deeper stops the file")
        << QStringList{"main.cnt", "R=r.html\n  A=a.html\n B=b.html\n"} << "R:r.html" << "r.html" << 1;
    QTest::newRow("depth goes back up")
        << QStringList{"main.cnt", "R=r.html\n A=a.html\n  A1=a1.html\n   A2=a2.html\n B=b.html\nS=s.html\n"}
        << "R:r.html{A:a.html{A1:a1.html{A2:a2.html}},B:b.html};S:s.html" << "r.html" << 0;
    // Each leading tab or blank is one level, whatever the mix, so "\t " and " \t" both put their
    // entry at depth 2 under A at depth 1.
    QTest::newRow("tabs and blanks count one level each")
        << QStringList{"main.cnt", "R=r.html\n\tA=a.html\n\t B=b.html\n \tC=c.html\n"}
        << "R:r.html{A:a.html{B:b.html,C:c.html}}" << "r.html" << 0;
    // Carriage returns are dropped, and lines holding only blanks or tabs are skipped without
    // changing the depth.
    QTest::newRow("CRLF and blank lines")
        << QStringList{"main.cnt", "R=r.html\r\n\r\n   \r\n\t\r\n A=a.html\r\n"}
        << "R:r.html{A:a.html}" << "r.html" << 0;
    // Without "=" the entry's page is the file's folder, which dumps as empty after the colon, and
    // the returned first page is empty too.
    QTest::newRow("entry without equals names the base folder")
        << QStringList{"main.cnt", "Root\n A=a.html\n"} << "Root:{A:a.html}" << "" << 0;
    // Only a lowercase ".cnt" suffix names a nested contents file; "x.CNT" is kept as an ordinary
    // page.
    QTest::newRow("capital CNT is a page")
        << QStringList{"main.cnt", "R=r.html\n A=x.CNT\n"} << "R:r.html{A:x.CNT}" << "r.html" << 0;
    // The nested file has a single root with the entry's text, so the entry takes that root's page
    // and title and adopts its children. The nested title reaches S1 but not Z.
    QTest::newRow("nested file with the entry's title merges")
        << QStringList{"main.cnt", "R=r.html\n Sub=sub.cnt\n Z=z.html\n",
                       "sub.cnt", ":title=Sub Guide\nSub=s.html\n S1=s1.html\n"}
        << "R:r.html{Sub:s.html@Sub Guide{S1:s1.html@Sub Guide},Z:z.html}" << "r.html" << 0;
    // A root with other text leaves the entry pointing at the nested file name, and the nested
    // tree hangs below it.
    QTest::newRow("nested file with another title hangs below")
        << QStringList{"main.cnt", "R=r.html\n Sub=sub.cnt\n", "sub.cnt", "Other=o.html\n O1=o1.html\n"}
        << "R:r.html{Sub:!sub.cnt{Other:o.html{O1:o1.html}}}" << "r.html" << 0;
    QTest::newRow("nested file with two roots is not merged")
        << QStringList{"main.cnt", "R=r.html\n Sub=sub.cnt\n", "sub.cnt", "Sub=s.html\nSub2=t.html\n"}
        << "R:r.html{Sub:!sub.cnt{Sub:s.html,Sub2:t.html}}" << "r.html" << 0;
    // Pages in the nested file resolve against its own folder, giving "part/o.html". The returned
    // first page is that nested page, not the outer entry that only names the file.
    QTest::newRow("relative nested file reads from its own folder")
        << QStringList{"main.cnt", "Sub=part/sub.cnt\nR=r.html\n", "part/sub.cnt", "Other=o.html\n"}
        << "Sub:!part/sub.cnt{Other:part/o.html};R:r.html" << "part/o.html" << 0;
    // With an absolute nested name, its pages still resolve against the outer folder, so X's page
    // is "x.html" there rather than "part/x.html".
    QTest::newRow("absolute nested file keeps the naming base")
        << QStringList{"main.cnt", "R=r.html\n Sub=$DIR/part/abs.cnt\n", "part/abs.cnt", "X=x.html\n"}
        << QString("R:r.html{Sub:part/abs.cnt{X:x.html}}") << "r.html" << 0;
    // A nested file that does not exist raises no box; the entry stays, with the name as its page.
    QTest::newRow("missing nested file keeps the entry")
        << QStringList{"main.cnt", "R=r.html\n N=missing.cnt\n"} << "R:r.html{N:!missing.cnt}" << "r.html" << 0;
    // The depth error inside sub.cnt stops only that file: Other is kept, Deep is dropped, and the
    // outer file still goes on to Z.
    QTest::newRow("error in nested file does not stop the outer file")
        << QStringList{"main.cnt", "R=r.html\n Sub=sub.cnt\n Z=z.html\n", "sub.cnt", "Other=o.html\n   Deep=d.html\n"}
        << "R:r.html{Sub:!sub.cnt{Other:o.html},Z:z.html}" << "r.html" << 1;
    // A file naming itself is reported once, and the entry is kept without children; reading
    // continues with Z.
    QTest::newRow("file naming itself")
        << QStringList{"main.cnt", "R=r.html\n Me=main.cnt\n Z=z.html\n"}
        << "R:r.html{Me:!main.cnt,Z:z.html}" << "r.html" << 1;
    // The loop from b.cnt back to main.cnt is caught with a single box, and Back keeps the file
    // name as its page.
    QTest::newRow("ring of nested files")
        << QStringList{"main.cnt", "A=a.html\n B=b.cnt\n", "b.cnt", "B=bb.html\n Back=main.cnt\n"}
        << "A:a.html{B:bb.html{Back:!main.cnt}}" << "a.html" << 1;
    // The first entry's indentation sets depth 0, so A and B are roots; C at column 0 is also a
    // root, and D is its child.
    QTest::newRow("first entry indented by one blank")
        << QStringList{"main.cnt", " A=a.html\n B=b.html\nC=c.html\n D=d.html\n"}
        << "A:a.html;B:b.html;C:c.html{D:d.html}" << "a.html" << 0;
}

// Each row loads main.cnt under a new root record, then checks the tree, the first page, the boxes
// and the owner of every record.
void TestParsers::contentsTree()
{
    QFETCH(QStringList, files);
    QFETCH(QString, tree);
    QFETCH(QString, firstPage);
    QFETCH(int, errors);
    writeFiles(dir->path(), files);
    tree.replace("$DIR", dir->path());

    // ModalAnswerer collects each modal box as "title|text" in seen, which the checks below
    // compare.
    ModalAnswerer answerer;
    HelpContentsItem *root = window->newContentsItem();
    HelpContentsItem *first = window->helpContents()->load(dir->path() + "/main.cnt", root, QString(), nullptr);

    QCOMPARE(treeDump(), tree);
    // The first page is stripped of "<dir>/"; a null result and a page equal to the folder both
    // compare as an empty string.
    QCOMPARE(first ? first->page.mid(dir->path().size() + 1) : QString(), firstPage);
    QCOMPARE(answerer.seen.size(), errors);
    // Each box has to name a ".cnt" file in the temporary folder, whether the error came from the
    // outer file or a nested one.
    for (const QString &box : answerer.seen)
        QVERIFY2(box.startsWith("Load contents error|'" + dir->path()) && box.endsWith(".cnt' not a contents file."),
                 qPrintable(box));
    // Every record made during the load, nested files included, has to be owned by the root.
    for (const HelpContentsItem *record : window->contentsRecords())
        QVERIFY(record == root || record->owner == root);
}

void TestParsers::contentsTitleAndCheck()
{
    // The title in titled.cnt comes after its entry, and indented.cnt starts with a blank line, an
    // ":index" line and an indented entry.
    writeFiles(dir->path(), {"titled.cnt", "Root=r.html\n:title = Big Guide \n",
                             "untitled.cnt", ":title=\nRoot=r.html\n",
                             "two.cnt", ":title=X\nA=a.html\nB=b.html\n",
                             "indented.cnt", "\n:index=x.idx\n A=a.html\nRoot=r.html\n  B=b.html\n"});
    const QString d = dir->path() + "/";
    // The title is trimmed and found even after an entry line; with an empty title or an
    // unreadable file, the path itself comes back.
    QCOMPARE(contentsTitle(d + "titled.cnt"), QString("Big Guide"));
    QCOMPARE(contentsTitle(d + "untitled.cnt"), d + "untitled.cnt");
    QCOMPARE(contentsTitle(d + "missing.cnt"), d + "missing.cnt");
    // two.cnt, with two entries side by side at the top, is refused, as is a missing file, while
    // titled.cnt and indented.cnt are accepted.
    QVERIFY(HelpContents::isContentsFile(d + "titled.cnt"));
    QVERIFY(HelpContents::isContentsFile(d + "indented.cnt"));
    QVERIFY(!HelpContents::isContentsFile(d + "two.cnt"));
    QVERIFY(!HelpContents::isContentsFile(d + "missing.cnt"));
}

void TestParsers::nestingIsBounded()
{
    // A long chain of distinct files stops at the nesting bound, with one box.
    const int files = HelpContents::MaxNesting + 5;
    // Each file nK.cnt holds entry EK and a child Next naming n(K+1).cnt, whose root "E(K+1)"
    // differs from "Next". Every file therefore adds two levels below the last one.
    for (int i = 0; i < files; ++i)
        writeFile(dir->path() + QString("/n%1.cnt").arg(i),
                  QString("E%1=p%1.html\n Next=n%2.cnt\n").arg(i).arg(i + 1).toUtf8());
    ModalAnswerer answerer;
    HelpContentsItem *root = window->newContentsItem();
    window->helpContents()->load(dir->path() + "/n0.cnt", root, QString(), nullptr);
    // Only one box is shown, however many files lie beyond the bound.
    QCOMPARE(answerer.seen.size(), 1);
    int depth = 0;
    // Walks down through the last child at each level, counting levels until it reaches a leaf.
    for (QTreeWidgetItem *item = window->helpContents()->listView->topLevelItem(0); item;
         item = item->childCount() ? item->child(item->childCount() - 1) : nullptr)
        ++depth;
    // At two levels per file, the full chain would be 2 × files deep. If MaxNesting were 10 there
    // would be 15 files, and the depth would have to fall between 11 and 29, showing that reading
    // went past the bound but stopped before the end.
    QVERIFY(depth > HelpContents::MaxNesting && depth < files * 2);
}

// Rows joined by "|"; a grouped row ends with "*" and its number of topics.
QString TestParsers::indexDump() const
{
    // Rows print their own text, with sub-entries already carrying four leading blanks.
    QStringList rows;
    QListWidget *list = window->helpIndex()->list;
    for (int i = 0; i < list->count(); ++i) {
        // Every list row is taken to be a HelpIndexListBoxItem.
        auto *entry = static_cast<HelpIndexListBoxItem *>(list->item(i));
        QString row = entry->text();
        // A negative group marks a row with a single topic. A grouped row gets "*" and the number
        // of topics collectTopics finds, so "Keys*2" means two topics share the row.
        if (entry->indexItem->group >= 0)
            row += QString("*%1").arg(window->helpIndex()->collectTopics(entry->indexItem->group).size());
        rows << row;
    }
    return rows.join(QLatin1Char('|'));
}

// "files" pairs names with contents, "load" lists the contents files passed to loadContents in
// that order, and "list" is the expected indexDump.
void TestParsers::indexList_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("load");
    QTest::addColumn<QString>("list");

    // Each template names a title before its index file, so the index items carry that title.
    const QString a = ":title=Alpha\n:index=a.idx\nA=a.html\n";
    const QString b = ":title=Beta\n:index=b.idx\nB=b.html\n";
    // Upper case sorts before lower case, so "Zeta" precedes "beta". Sub-entries follow their
    // entry, indented and in reverse file order (Drop before Create), and "Alpha" without a page
    // is still listed.
    QTest::newRow("sorted by code units, sub-entries reversed below their entry")
        << QStringList{"a/a.cnt", a, "a/a.idx", "Tables=t.html\n Create=c.html\n Drop=d.html\nZeta=z.html\nbeta=b.html\nAlpha\n"}
        << QStringList{"a/a.cnt"} << "Alpha|Tables|    Drop|    Create|Zeta|beta";
    // Keywords that differ only in case share one row, shown as "Table", which sorts before
    // "table".
    QTest::newRow("keywords differing in case share the first one's entry")
        << QStringList{"a/a.cnt", a, "a/a.idx", "table=x.html\nZ=z.html\nTable=y.html\n"}
        << QStringList{"a/a.cnt"} << "Table*2|Z";
    // Blanks around "=" are trimmed, so the second line repeats the first and adds no topic.
    QTest::newRow("same keyword and page in one file is one topic")
        << QStringList{"a/a.cnt", a, "a/a.idx", "Keys=k.html\nKeys = k.html\n"}
        << QStringList{"a/a.cnt"} << "Keys*1";
    QTest::newRow("same keyword in two collections")
        << QStringList{"a/a.cnt", a, "a/a.idx", "Keys=k.html\n", "b/b.cnt", b, "b/b.idx", "keys=k.html\n"}
        << QStringList{"a/a.cnt", "b/b.cnt"} << "Keys*2";
    // Loading the same collection twice keeps one topic per page.
    QTest::newRow("same collection loaded twice gives one topic per page")
        << QStringList{"a/a.cnt", a, "a/a.idx", "Keys=k.html\n"}
        << QStringList{"a/a.cnt", "a/a.cnt"} << "Keys*1";
    // A sub-entry with no main entry above it becomes a main entry, and blank lines add nothing.
    QTest::newRow("sub-entry before any main entry is a main entry")
        << QStringList{"a/a.cnt", a, "a/a.idx", " Orphan=o.html\nMain=m.html\n\n   \n"}
        << QStringList{"a/a.cnt"} << "Main|Orphan";
    // Sub-entries share a row when their parent keywords match regardless of case, so both
    // "Create" entries under Tables/tables count two, while the "Create" under Views stays a row
    // of its own.
    QTest::newRow("sub-entries group by parent keyword and title")
        << QStringList{"a/a.cnt", a, "a/a.idx", "Tables=t.html\n Create=c.html\nViews=v.html\n Create=vc.html\n",
                       "b/b.cnt", ":title=alpha\n:index=b.idx\nB=b.html\n", "b/b.idx", "tables=t.html\n create=c.html\n"}
        << QStringList{"a/a.cnt", "b/b.cnt"} << "Tables*2|    Create*2|Views|    Create";
    // The index line comes before the title, so a's items have no title, yet its K still groups
    // with b's K.
    QTest::newRow("index named before the title has no title")
        << QStringList{"a/a.cnt", ":index=a.idx\n:title=Alpha\nA=a.html\n", "a/a.idx", "K=k.html\n",
                       "b/b.cnt", b, "b/b.idx", "K=k.html\n"}
        << QStringList{"a/a.cnt", "b/b.cnt"} << "K*2";
    // Only the first ":index" line is read, so L from b.idx never appears.
    QTest::newRow("later index lines are ignored")
        << QStringList{"a/a.cnt", ":index=a.idx\n:index=b.idx\nA=a.html\n", "a/a.idx", "K=k.html\n", "a/b.idx", "L=l.html\n"}
        << QStringList{"a/a.cnt"} << "K";
}

void TestParsers::indexList()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, load);
    QFETCH(QString, list);
    writeFiles(dir->path(), files);
    // Each load goes through the window, which fills the index from every loaded collection.
    for (const QString &file : load)
        window->loadContents(dir->path() + "/" + file);
    QCOMPARE(indexDump(), list);
}

// Index pages resolve against the index file's folder help/idx/, not the contents folder help/. A
// keyword without "=" gets that folder as its page, a fragment is kept, and a sub-entry points at
// the item above it.
void TestParsers::indexPages()
{
    writeFiles(dir->path(), {"help/a.cnt", ":title=Alpha\n:index=idx/a.idx\nA=a.html\n",
                             "help/idx/a.idx", "Tables = tables.html\nTables\n Sub=x/y.html#z\n"});
    window->loadContents(dir->path() + "/help/a.cnt");
    const QList<HelpIndexItem *> &items = window->indexRecords();
    // There are three records in file order; "Tables" without a page is a record separate from
    // "Tables = tables.html".
    QCOMPARE(items.size(), 3);
    const QString folder = dir->path() + "/help/idx/";
    QCOMPARE(items[0]->keyword, QString("Tables"));
    QCOMPARE(items[0]->page, folder + "tables.html");
    QCOMPARE(items[1]->page, folder);
    QCOMPARE(items[2]->page, folder + "x/y.html#z");
    QCOMPARE(items[2]->parent, items[1]);
    QCOMPARE(titleText(items[2]->title), QString("Alpha"));
    // Index items are owned by the contents record that loadContents created.
    QCOMPARE(items[2]->owner, window->contentsRecords().first());
}

// Removing a collection regroups the index: Keys falls back to a single topic, OnlyA and its
// record vanish, and only Beta's entry stays in the tree.
void TestParsers::removingContentsRegroupsIndex()
{
    writeFiles(dir->path(), {"a/a.cnt", ":title=Alpha\n:index=a.idx\nA=a.html\n", "a/a.idx", "Keys=k.html\nOnlyA=o.html\n",
                             "b/b.cnt", ":title=Beta\n:index=b.idx\nB=b.html\n", "b/b.idx", "Keys=k.html\n"});
    window->loadContents(dir->path() + "/a/a.cnt");
    window->loadContents(dir->path() + "/b/b.cnt");
    QCOMPARE(indexDump(), QString("Keys*2|OnlyA"));
    const QList<QAction *> entries = window->removeContentsMenu()->actions();
    QCOMPARE(entries.size(), 2);
    // The first remove action belongs to Alpha's collection, the first one loaded.
    entries.first()->trigger();
    QCOMPARE(indexDump(), QString("Keys"));
    QCOMPARE(window->indexRecords().size(), 1);
    QCOMPARE(treeDump(), QString("B:b/b.html@Beta"));
}

QTEST_MAIN(TestParsers)
#include "tst_parsers.moc"
