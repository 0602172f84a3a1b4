// Files: the ordered writer, documents and containers on disk.

#include "BoundedRead.h"
#include "DocTestKit.h"
#include "HostileFiles.h"
#include "MVCEditor.h"
#include "MVCXmlReader.h"
#include "MVCXmlWriter.h"
#include "TestModels.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTest>

#include <memory>

#include <cerrno>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// fdatasync as the disk answers it: failing on request, and recording the
// folder's files at that moment (what an interrupted save would leave).
int failingSyncs = 0;
// When this is set, fdatasync lists the folder's files into filesAtSync, so a test can see what
// lay on disk at the moment of the sync.
QString syncWatchedFolder;
QStringList filesAtSync;

} // namespace

// Defined under the C library's name, so a save in this program reaches it. It records the watched
// folder first, then fails with EIO while failingSyncs is positive, counting it down. Otherwise it
// makes the real call, so one save can be made to fail exactly at its sync step.
extern "C" int fdatasync(int fd)
{
    if (!syncWatchedFolder.isEmpty())
        filesAtSync = QDir(syncWatchedFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (failingSyncs > 0) {
        --failingSyncs;
        errno = EIO;
        return -1;
    }
    // This goes to the kernel through syscall, because calling fdatasync here would call this
    // function again.
    return int(syscall(SYS_fdatasync, fd));
}

namespace {

// Counts the times a file is opened while it lives.
class OpenCounter
{
public:
    // fd is negative only when inotify could not start. A watch that fails to add goes unnoticed
    // and simply counts zero opens.
    explicit OpenCounter(const QString &file)
        : fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd >= 0)
            inotify_add_watch(fd, QFile::encodeName(file).constData(), IN_OPEN);
    }
    ~OpenCounter()
    {
        if (fd >= 0)
            close(fd);
    }
    // Reads and counts every queued open event. Reading removes the events from the queue, so each
    // call counts only the opens since the previous call.
    int count() const
    {
        int n = 0;
        // The buffer is aligned for inotify_event, so the casts below read whole headers.
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            // With IN_NONBLOCK, an empty queue makes read fail instead of waiting, and that ends
            // the count.
            if (got <= 0)
                return n;
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->mask & IN_OPEN)
                    ++n;
                // Each event is the fixed header followed by len bytes of name, so this steps to
                // the next event in the buffer.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }
    bool valid() const { return fd >= 0; }

private:
    int fd;
};

// Builds depth TNode elements nested one inside another under root; for example, nested("R", 2)
// gives <R><TNode><TNode></TNode></TNode></R>.
QByteArray nested(const char *root, int depth)
{
    QByteArray xml = QByteArray("<") + root + ">";
    for (int i = 0; i < depth; ++i)
        xml += "<TNode>";
    for (int i = 0; i < depth; ++i)
        xml += "</TNode>";
    return xml + "</" + root + ">";
}

QByteArray readAll(const QString &name)
{
    QFile f(name);
    // A missing or unreadable file gives empty bytes, which differ from any written file.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool writeText(const QString &name, const QByteArray &text)
{
    QFile f(name);
    // True only when the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// A document with a small tree: two nodes, the second with a child.
void fill(TDoc &doc)
{
    doc.setName(QStringLiteral("shop"));
    // Quotes, a line break and markup characters in the comment exercise attribute escaping on the
    // round trip.
    doc.setComment(QStringLiteral("all \"orders\"\nand <lines> & more"));
    TNode *orders = new TNode(&doc);
    orders->setName(QStringLiteral("orders"));
    // Each OID is taken from its parent's counter. The document gives out two, so its counter
    // reads 2 after a reload, and lines gives out one for pk.
    orders->setOID(doc.getNextOID(true));
    orders->setCode(QStringLiteral("ORD"));
    TSpecial *lines = new TSpecial(&doc);
    lines->setName(QStringLiteral("lines"));
    lines->setOID(doc.getNextOID(true));
    TNode *key = new TNode(lines);
    key->setName(QStringLiteral("pk"));
    key->setOID(lines->getNextOID(true));
}

// Answers every "save changes?" with one answer and counts the questions.
class ScopedQueryAnswer
{
public:
    explicit ScopedQueryAnswer(MVCModelFile::QuerySaveAnswer answer)
    {
        // Indexed by answer, so this relies on QuerySave, QueryDiscard and QueryCancel being 0, 1
        // and 2 in that order.
        static const QMessageBox::StandardButton buttons[] = {QMessageBox::Save, QMessageBox::Discard,
                                                              QMessageBox::Cancel};
        // Every question asked while this object lives gets this button.
        prompts.setQuestionAnswer(buttons[answer]);
    }
    int asked() const { return prompts.questionsAsked(); }

private:
    swtest::ScriptedPrompts prompts;
};

} // namespace

class TestMVCFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before each test function, so the helper is set up again for every one of
    // them.
    void init() { swtest::failOnConnectWarnings(); }

    void writerSortsAttributes()
    {
        // The same attributes set in two orders give the same bytes.
        QDomDocument a(QStringLiteral("T"));
        QDomElement ra = a.createElement(QStringLiteral("Root"));
        a.appendChild(ra);
        ra.setAttribute(QStringLiteral("Zeta"), 1);
        ra.setAttribute(QStringLiteral("Alpha"), 2);
        ra.setAttribute(QStringLiteral("Mid"), 3);
        QDomDocument b(QStringLiteral("T"));
        QDomElement rb = b.createElement(QStringLiteral("Root"));
        b.appendChild(rb);
        rb.setAttribute(QStringLiteral("Mid"), 3);
        rb.setAttribute(QStringLiteral("Alpha"), 2);
        rb.setAttribute(QStringLiteral("Zeta"), 1);
        const QByteArray bytes = MVCXmlWriter::toByteArray(a);
        QCOMPARE(MVCXmlWriter::toByteArray(b), bytes);
        // This is the whole expected output. The declaration names UTF-8 in capitals because the
        // document has none of its own, the DOCTYPE comes from the document type name, and the
        // empty root closes itself.
        QCOMPARE(bytes, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE T>\n"
                                   "<Root Alpha=\"2\" Mid=\"3\" Zeta=\"1\"/>\n"));
    }

    void writerKeepsContent_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cdata");
        QTest::newRow("plain") << "value" << "text" << "comment";
        // Markup characters must be escaped by the writer and read back unchanged.
        QTest::newRow("markup characters") << "a<b & \"c\" 'd' >" << "x < y && z > \"w\"" << "<p>&amp;</p>";
        // (XML reads a carriage return inside CDATA as a line feed.)
        QTest::newRow("line breaks and tabs") << "one\ntwo\r\nthree\tfour" << "one\ntwo\r\n" << "a\nb\tc";
        // ]]> ends a CDATA section, so this row checks that it still reads back whole in CDATA, in
        // text and in an attribute.
        QTest::newRow("cdata end inside") << "]]>" << "]]>" << "before ]]> after ]]>";
        // Leading and trailing spaces must come back, so indenting must not touch text content.
        QTest::newRow("leading and trailing space") << "  x  " << "  y  " << "  z  ";
        QTest::newRow("non-latin") << "Größe 大小" << "😀" << "été";
    }

    void writerKeepsContent()
    {
        QFETCH(QString, attribute);
        QFETCH(QString, text);
        QFETCH(QString, cdata);
        QDomDocument doc(QStringLiteral("T"));
        QDomElement root = doc.createElement(QStringLiteral("Root"));
        doc.appendChild(root);
        QDomElement item = doc.createElement(QStringLiteral("Item"));
        item.setAttribute(QStringLiteral("Value"), attribute);
        root.appendChild(item);
        QDomElement textElement = doc.createElement(QStringLiteral("Text"));
        textElement.appendChild(doc.createTextNode(text));
        root.appendChild(textElement);
        QDomElement mixed = doc.createElement(QStringLiteral("Mixed"));
        mixed.appendChild(doc.createCDATASection(cdata));
        // Mixed holds CDATA beside an element, which is the case the writer indents; its text must
        // still come back unchanged.
        mixed.appendChild(doc.createElement(QStringLiteral("Inner")));
        root.appendChild(mixed);

        QDomDocument back;
        QString error;
        // Parsing the written bytes is the check; the parser's error is shown if they are not well
        // formed.
        QVERIFY2(back.setContent(MVCXmlWriter::toByteArray(doc), &error), qPrintable(error));
        const QDomElement r = back.documentElement();
        QCOMPARE(r.firstChildElement("Item").attribute("Value"), attribute);
        QCOMPARE(r.firstChildElement("Text").text(), text);
        // text() joins the text of all of Mixed's descendants, and here that is only the CDATA,
        // because Inner is empty.
        QCOMPARE(r.firstChildElement("Mixed").text(), cdata);
        QVERIFY(!r.firstChildElement("Mixed").firstChildElement("Inner").isNull());
    }

    void streamedWriteMatchesTheWholeTree_data()
    {
        // Each row gives a root's content. declared adds an xml declaration naming utf-8 in lower
        // case, which the written file must keep as written.
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("declared");
        QTest::newRow("empty root") << "<Root/>" << false;
        // With no element, take writes nothing, so the lone section stays in the tree and
        // writeFile writes it.
        QTest::newRow("a lone CDATA section") << "<Root><![CDATA[note]]></Root>" << true;
        QTest::newRow("CDATA before elements") << "<Root><![CDATA[a\nb]]><E A='1'/><F><G/></F><![CDATA[c]]></Root>"
                                               << true;
        // The text sits inside child elements, so the root itself still holds markup only.
        QTest::newRow("text and CDATA inside elements")
            << "<Root><E>some <b>bold</b> text</E><F><![CDATA[x]]></F><H>  </H></Root>" << false;
        QTest::newRow("comments and instructions") << "<Root><!--c--><?step one?><E/><!--d--></Root>" << true;
        QTest::newRow("escapes and non-latin")
            << "<Root Name='a&lt;b'><E V='Gr\u00f6\u00dfe &quot;x&quot;&#xa;\t' W='&amp;'>\u5927 &lt; &gt;</E></Root>" << false;
        QTest::newRow("deep elements") << "<Root><A><B><C><D x='1'/></C></B></A><A/></Root>" << true;
    }

    void streamedWriteMatchesTheWholeTree()
    {
        QFETCH(QString, root);
        QFETCH(bool, declared);
        QDomDocument source;
        QVERIFY(source.setContent(root));
        // Both documents begin as the diagram's file does.
        auto start = [declared](QDomDocument &doc) {
            QDomElement r = doc.createElement(QStringLiteral("Root"));
            doc.appendChild(r);
            if (declared)
                doc.insertBefore(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                                 QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")),
                                 r);
            return r;
        };
        QDomDocument whole(QStringLiteral("T")), streamed(QStringLiteral("T"));
        QDomElement wholeRoot = start(whole), streamedRoot = start(streamed);
        // An indent of 1 matches the default that writeFile uses for the whole document.
        MVCXmlWriter::RootStream stream(1);
        bool sawElement = false;
        // Each child goes into both trees, and take then writes the streamed copy. From the first
        // element on, the streamed root is empty after every take.
        for (QDomNode n = source.documentElement().firstChild(); !n.isNull(); n = n.nextSibling()) {
            wholeRoot.appendChild(whole.importNode(n, true));
            streamedRoot.appendChild(streamed.importNode(n, true));
            stream.take(streamedRoot);
            sawElement = sawElement || n.isElement();
            // Once an element came, nothing stays in the tree.
            QCOMPARE(streamedRoot.firstChild().isNull(), sawElement);
        }
        // Attributes of the root set before and after its children.
        const QDomNamedNodeMap early = source.documentElement().attributes();
        for (int i = 0; i < early.count(); ++i) {
            wholeRoot.setAttribute(early.item(i).nodeName(), early.item(i).nodeValue());
            streamedRoot.setAttribute(early.item(i).nodeName(), early.item(i).nodeValue());
        }
        // NextOID is set last, like a counter known only after the children, and it must still
        // come out sorted among the other attributes.
        wholeRoot.setAttribute(QStringLiteral("NextOID"), 42);
        streamedRoot.setAttribute(QStringLiteral("NextOID"), 42);
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("whole.xml")), b = dir.filePath(QStringLiteral("streamed.xml"));
        QString why;
        QVERIFY2(MVCXmlWriter::writeFile(whole, a, &why), qPrintable(why));
        QVERIFY2(stream.writeFile(streamed, b, &why), qPrintable(why));
        // The streamed file must equal the whole-tree file byte for byte, and that file must equal
        // toByteArray, so both paths write one format.
        QCOMPARE(readAll(b), readAll(a));
        QCOMPARE(readAll(a), MVCXmlWriter::toByteArray(whole));
    }

    void documentRoundTripIsByteIdentical()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("a.tdoc"));
        const QString second = dir.filePath(QStringLiteral("b.tdoc"));
        TDoc doc(nullptr);
        fill(doc);
        QVERIFY(doc.doDataWrite(first));

        TDoc loaded(nullptr);
        QVERIFY(loaded.slotOpen(first));
        QCOMPARE(loaded.getFileName(), first);
        QVERIFY(loaded.getIsLoaded());
        QVERIFY(!loaded.getModified());
        QCOMPARE(loaded.getName(), QStringLiteral("shop"));
        QCOMPARE(loaded.getComment(), doc.getComment());
        // fill took two OIDs from the document's counter, so the counter reads back as 2.
        QCOMPARE(loaded.getNextOIDCounter(), 2);
        const MVCModelList all = loaded.getModels(QString(), QString(), QString(), -1);
        // With no name, code or class given, all three models of the tree are found.
        QCOMPARE(int(all.size()), 3);
        QVERIFY(loaded.getModels(QStringLiteral("pk"), QString(), QStringLiteral("TNode"), -1).size() == 1);
        QVERIFY(loaded.getModelByPath(QStringLiteral("2,1")) != nullptr);

        QVERIFY(loaded.doDataWrite(second));
        // Writing the loaded model reproduces the first file's bytes, so loading keeps everything
        // the writer puts out.
        QCOMPARE(readAll(second), readAll(first));
        // And once more from the same object.
        QVERIFY(loaded.doDataWrite(second));
        QCOMPARE(readAll(second), readAll(first));
    }

    void openingAgainReplacesTheContent()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("a.tdoc"));
        TDoc doc(nullptr);
        fill(doc);
        QVERIFY(doc.doDataWrite(name));
        TDoc loaded(nullptr);
        QVERIFY(loaded.slotOpen(name));
        // Opening the same file again must replace the children, not add to them, so there are
        // still two.
        QVERIFY(loaded.slotOpen(name));
        QCOMPARE(loaded.getChildren().size(), 2);
    }

    void failedOpenLeavesTheDocument_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        // Each row makes the second open fail for a different reason; the document opened from
        // good must stay as it was.
        QTest::newRow("missing file") << QByteArray() << false;
        QTest::newRow("not XML") << QByteArray("this is no XML") << true;
        QTest::newRow("truncated") << QByteArray("<?xml version=\"1.0\"?>\n<TDoc Name=\"x\"><TNode") << true;
        // Well-formed XML whose root is not a TDoc.
        QTest::newRow("another kind of document") << QByteArray("<Other Name=\"x\"/>") << true;
    }

    void failedOpenLeavesTheDocument()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("good.tdoc"));
        const QString bad = dir.filePath(QStringLiteral("bad.tdoc"));
        TDoc source(nullptr);
        fill(source);
        QVERIFY(source.doDataWrite(good));
        if (exists)
            QVERIFY(writeText(bad, content));

        TDoc doc(nullptr);
        QVERIFY(doc.slotOpen(good));
        QVERIFY(!doc.slotOpen(bad));
        // After the failed open, the file name, the name and the children all still come from
        // good.
        QCOMPARE(doc.getFileName(), good);
        QCOMPARE(doc.getName(), QStringLiteral("shop"));
        QCOMPARE(doc.getChildren().size(), 2);
        // An empty file name fails too.
        QVERIFY(!doc.slotOpen(QString()));
    }

    void openingOverUnsavedChanges_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened");
        // Cancel leaves both models untouched; discard lets the open go on.
        QTest::newRow("cancel keeps the changes") << int(MVCModelFile::QueryCancel) << false;
        QTest::newRow("discard") << int(MVCModelFile::QueryDiscard) << true;
    }

    void openingOverUnsavedChanges()
    {
        QFETCH(int, answer);
        QFETCH(bool, opened);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("a.tdoc"));
        TDoc source(nullptr);
        fill(source);
        QVERIFY(source.doDataWrite(name));

        // A document with unsaved changes.
        TDoc doc(nullptr);
        QVERIFY(doc.slotOpen(name));
        // The extra node makes three children, which tells the unsaved state apart from a fresh
        // load.
        new TNode(&doc, "unsaved");
        doc.setModified(true);
        // A container whose open document has unsaved changes.
        TFolder folder(nullptr);
        TDoc *child = new TDoc(&folder);
        child->setModified(true);
        const QString folderFile = dir.filePath(QStringLiteral("w.tfold"));
        // A minimal container file that lists no children; opening it over the modified child asks
        // the same question.
        QVERIFY(writeText(folderFile, "<TFolder Name=\"w\"/>"));

        ScopedQueryAnswer query(static_cast<MVCModelFile::QuerySaveAnswer>(answer));
        QCOMPARE(doc.slotOpen(name), opened);
        // If the open went through, the file's two nodes replace the three; if it was cancelled,
        // the extra node is still there.
        QCOMPARE(doc.getChildren().size(), opened ? 2 : 3);
        QCOMPARE(folder.slotOpen(folderFile), opened);
        // An allowed open drops the modified TDoc child, because the file lists none.
        QCOMPARE(folder.getChildren().size(), opened ? 0 : 1);
        // One question per model, so each open asked exactly once.
        QCOMPARE(query.asked(), 2);
    }

    void saveCommands()
    {
        QTemporaryDir dir;
        TDoc doc(nullptr);
        fill(doc);
        QSignalSpy modified(&doc, &MVCModelFile::signalChangedModification);
        // Setting the flag twice emits one signal: only a change of the flag is signalled.
        doc.setModified(true);
        doc.setModified(true);
        QCOMPARE(modified.size(), 1);

        // Save without a file name asks for one; cancelling keeps everything.
        QVERIFY(!doc.slotSave());
        QVERIFY(doc.getModified());
        QVERIFY(doc.getFileName().isEmpty());

        // The name has no extension; the save adds .tdoc, as the next check shows.
        doc.saveAsName = dir.filePath(QStringLiteral("shop"));
        QVERIFY(doc.slotSave());
        QCOMPARE(doc.getFileName(), dir.filePath(QStringLiteral("shop.tdoc")));
        QVERIFY(!doc.getModified());
        // Clearing the flag after a successful save is the second signalled change.
        QCOMPARE(modified.size(), 2);
        QVERIFY(QFile::exists(doc.getFileName()));

        // A failed save-as keeps the old name and the modified mark.
        doc.setModified(true);
        // The folder does not exist, so writing the file fails.
        doc.saveAsName = dir.filePath(QStringLiteral("no/such/folder/x.tdoc"));
        QVERIFY(!doc.slotSaveAs());
        QCOMPARE(doc.getFileName(), dir.filePath(QStringLiteral("shop.tdoc")));
        QVERIFY(doc.getModified());
    }

    // Save As names the file type in its filter and starts beside the file,
    // or for a new document in the documents folder under its name.
    void saveAsQuestion()
    {
        // Gives a kind name but does not override getSaveFileName, so the base class asks the
        // question.
        class KindDoc : public MVCModelFile
        {
        public:
            using MVCModelFile::MVCModelFile;
            QString getFileExtension() override { return QStringLiteral(".tdoc"); }
            QString getKindName() const override { return QStringLiteral("test document"); }
        };
        swtest::ScriptedPrompts prompts;
        // Two empty answers cancel the two getSaveFileName calls below, while the prompts record
        // the filter and the starting path they were given.
        prompts.queueFileName(QString());
        prompts.queueFileName(QString());
        KindDoc doc(nullptr);
        doc.setName(QStringLiteral("shop"));
        QCOMPARE(doc.getSaveFileName(), QString());
        // The filter begins with the kind name capitalised and its extension, followed by all
        // files.
        QCOMPARE(prompts.fileFilters.value(0), QStringLiteral("Test document (*.tdoc);;All Files (*)"));
        // With no file yet, the question starts at an absolute path that ends in the document's
        // name plus its extension.
        QVERIFY2(prompts.fileStarts.value(0).endsWith(QStringLiteral("/shop.tdoc")), qPrintable(prompts.fileStarts.value(0)));
        QVERIFY(QFileInfo(prompts.fileStarts.value(0)).isAbsolute());
        doc.setFileName(QStringLiteral("/data/models/stock.tdoc"));
        doc.getSaveFileName();
        // Once the document has a file, the question starts at that file's own path.
        QCOMPARE(prompts.fileStarts.value(1), QStringLiteral("/data/models/stock.tdoc"));
    }

    void unopenedDocumentKeepsItsFile()
    {
        // A document listed by its container but never opened holds nothing:
        // saving it must not replace the file with an empty document.
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("a.tdoc"));
        TDoc source(nullptr);
        fill(source);
        QVERIFY(source.doDataWrite(name));
        const QByteArray before = readAll(name);
        TDoc listed(nullptr);
        listed.setFileName(name);
        // Saving a document that was never loaded succeeds without writing, as the unchanged bytes
        // show.
        QVERIFY(listed.slotSave());
        QCOMPARE(readAll(name), before);
    }

    void closingTheEditor_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("save") << int(MVCModelFile::QuerySave) << true << true;
        QTest::newRow("discard") << int(MVCModelFile::QueryDiscard) << true << false;
        QTest::newRow("cancel") << int(MVCModelFile::QueryCancel) << false << false;
    }

    void closingTheEditor()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("a.tdoc"));
        TDoc doc(nullptr);
        doc.setFileName(name);
        fill(doc);
        // raw is kept for comparison with the signal argument; the QPointer shows when the editor
        // is deleted.
        MVCEditor *raw = new MVCEditor(&doc, nullptr);
        QPointer<MVCEditor> editor = raw;
        QCOMPARE(doc.getEditor(), editor.data());
        // signalDelete is expected to carry the editor being deleted.
        QSignalSpy deleting(&doc, &MVCModel::signalDelete);

        // Unmodified: closes without asking.
        {
            ScopedQueryAnswer query(MVCModelFile::QueryCancel);
            TDoc other(nullptr);
            // An unmodified document's editor closes without a question, even though the prepared
            // answer is cancel.
            new MVCEditor(&other, nullptr);
            QVERIFY(other.slotCloseEditor());
            QCOMPARE(query.asked(), 0);
            QCOMPARE(other.getEditor(), nullptr);
        }

        doc.setModified(true);
        ScopedQueryAnswer query(static_cast<MVCModelFile::QuerySaveAnswer>(answer));
        QCOMPARE(doc.slotCloseEditor(), closed);
        // The modified document asks exactly once, whatever the answer.
        QCOMPARE(query.asked(), 1);
        QCOMPARE(editor.isNull(), closed);
        QCOMPARE(deleting.size(), closed ? 1 : 0);
        if (closed)
            QCOMPARE(deleting.at(0).at(0).value<MVCEditor *>(), raw);
        // Only the Save answer writes the file, which did not exist before.
        QCOMPARE(QFile::exists(name), saved);
        // After a close, saved or discarded, the document no longer counts as modified; a
        // cancelled close keeps the mark.
        QCOMPARE(doc.getModified(), !closed);
        // Deleting null does nothing, so this frees the editor only when the close was cancelled.
        delete editor;
    }

    void withoutAnAnswerNothingIsLost()
    {
        // Offscreen there is nobody to ask: a modified document stays open.
        TDoc doc(nullptr);
        fill(doc);
        new MVCEditor(&doc, nullptr);
        doc.setModified(true);
        // No answer is scripted here, so the question gets none and the close is refused.
        QVERIFY(!doc.slotCloseEditor());
        QVERIFY(doc.getEditor() != nullptr);
    }

    void containerFile()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("w/models")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("x")));
        const QString folder = dir.filePath(QStringLiteral("w"));
        const QString inside = folder + QStringLiteral("/models/a.tdoc");
        const QString outside = dir.filePath(QStringLiteral("x/b.tdoc"));
        const QString fileName = folder + QStringLiteral("/space.tfold");

        TFolder folderModel(nullptr);
        folderModel.setName(QStringLiteral("space"));
        folderModel.note = QStringLiteral("remember");
        TDoc *a = new TDoc(&folderModel);
        a->setFileName(inside);
        TDoc *b = new TDoc(&folderModel);
        b->setFileName(outside);
        new TDoc(&folderModel); // no file yet: not listed
        new TNode(&folderModel); // not a document: not listed
        folderModel.saveAsName = fileName;
        // slotSave gets its name from getSaveFileName, which returns saveAsName.
        QVERIFY(folderModel.slotSave());
        QCOMPARE(folderModel.getFileName(), fileName);

        QDomDocument written;
        QVERIFY(written.setContent(readAll(fileName)));
        const QDomElement root = written.documentElement();
        QCOMPARE(root.tagName(), QStringLiteral("TFolder"));
        QCOMPARE(root.attribute("Name"), QStringLiteral("space"));
        QStringList locations;
        for (QDomElement e = root.firstChildElement("Child"); !e.isNull(); e = e.nextSiblingElement("Child")) {
            QCOMPARE(e.attribute("Class"), QStringLiteral("TDoc"));
            locations.append(e.attribute("Location"));
        }
        // A document inside the container's folder is written relative to that folder; one outside
        // keeps its absolute, cleaned path.
        QCOMPARE(locations, (QStringList{QStringLiteral("models/a.tdoc"), QDir::cleanPath(outside)}));
        QCOMPARE(root.firstChildElement("Note").attribute("Text"), QStringLiteral("remember"));

        TFolder reread(nullptr);
        QVERIFY(reread.slotOpen(fileName));
        // On reading, both locations come back absolute and cleaned.
        QCOMPARE(reread.readLocations, (QStringList{QDir::cleanPath(inside), QDir::cleanPath(outside)}));
        QCOMPARE(reread.note, QStringLiteral("remember"));
        QCOMPARE(reread.getName(), QStringLiteral("space"));
        // Reading the file counts neither as a change to the child list nor as a modification.
        QVERIFY(!reread.getIsChildListChanged());
        QVERIFY(!reread.getModified());

        // Saved again unchanged: the same bytes.
        const QByteArray before = readAll(fileName);
        // Writing again with nothing changed gives the same bytes.
        QVERIFY(reread.doDataWrite(fileName));
        QCOMPARE(readAll(fileName), before);
    }

    void deepNestingIsRefused()
    {
        QTemporaryDir dir;
        const QString deep = dir.filePath(QStringLiteral("deep.tdoc"));
        // Two hundred thousand levels, far past MVCXmlReader::maxDepth.
        QVERIFY(writeText(deep, nested("TDoc", 200000)));
        MVCXmlReader::Failure failure;
        QDomDocument doc;
        // The reader refuses the file on its own, before any model is built, and names the depth
        // limit in its reason.
        QVERIFY(!MVCXmlReader::readFile(deep, &doc, &failure));
        QVERIFY2(failure.reason().contains(QStringLiteral("nested deeper than %1 levels").arg(MVCXmlReader::maxDepth)),
                 qPrintable(failure.reason()));
        TDoc model(nullptr);
        QVERIFY(!model.slotOpen(deep));
        const QString folderFile = dir.filePath(QStringLiteral("deep.tfold"));
        QVERIFY(writeText(folderFile, nested("TFolder", 200000)));
        TFolder folder(nullptr);
        // Captures the warning so that it can be checked; the asked list records each message.
        swtest::ScriptedPrompts prompts;
        QVERIFY(!folder.slotOpen(folderFile));
        // The user is told why; a container of another class is refused the same way.
        QCOMPARE(prompts.asked.size(), 1);
        QVERIFY2(prompts.asked.first().startsWith(QStringLiteral("message: WARNING: Schemawright: Could not open "))
                     && prompts.asked.first().contains(QStringLiteral("nested deeper than")),
                 qPrintable(prompts.asked.first()));
        // A well-formed file whose root is TDoc, opened as a TFolder.
        QVERIFY(writeText(folderFile, "<TDoc Name=\"x\"/>"));
        QVERIFY(!folder.slotOpen(folderFile));
        QCOMPARE(prompts.asked.size(), 2);
        QVERIFY2(prompts.asked.last().contains(QStringLiteral("it holds a TDoc, not a TFolder")), qPrintable(prompts.asked.last()));
        // Within the limit a file reads as before.
        const QString fine = dir.filePath(QStringLiteral("fine.tdoc"));
        // The root plus maxDepth - 1 nested nodes make maxDepth levels, which must still be
        // accepted.
        QVERIFY(writeText(fine, nested("TDoc", MVCXmlReader::maxDepth - 1)));
        QVERIFY(model.slotOpen(fine));
    }

    void hostileNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        // These are static, so the special files are made once and still exist when each row runs
        // after this data function has returned.
        static QTemporaryDir dir;
        static swtest::HostileFiles hostile;
        // The size passed is one byte over BoundedRead::defaultCap, and the over-the-cap row
        // expects the too-large reason for that cap.
        static const bool made = hostile.make(dir.path(), BoundedRead::defaultCap + 1);
        QVERIFY(made);
        QTest::newRow("device") << hostile.zero << "not a regular file";
        QTest::newRow("FIFO") << hostile.fifo << "not a regular file";
        QTest::newRow("folder") << hostile.folder << "not a regular file";
        QTest::newRow("over the cap") << hostile.sparse << BoundedRead::tooLarge(BoundedRead::defaultCap);
    }
    void hostileNamesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, why);
        swtest::Watchdog watchdog(QTest::currentDataTag(), std::chrono::seconds(10));
        // Resident memory before the reads. It must grow by less than 16 MiB in all, so no read
        // can have loaded the large file into memory.
        const qint64 before = swtest::residentKiB();
        // Both the full read and the check must refuse each name without opening it, and give the
        // same reason and the same log text.
        for (auto read : {&MVCXmlReader::readFile, &MVCXmlReader::checkFile}) {
            MVCXmlReader::Failure failure;
            QDomDocument doc;
            QVERIFY(!read(name, &doc, &failure));
            // opened stays false: the file is refused for what it is, not for its content.
            QVERIFY(!failure.opened);
            QCOMPARE(failure.reason(), why);
            QCOMPARE(failure.logText(name), QStringLiteral("cannot open %1: %2").arg(name, why));
        }
        TFolder folder(nullptr);
        swtest::ScriptedPrompts prompts;
        QVERIFY(!folder.slotOpen(name));
        QVERIFY(swtest::residentKiB() - before < 16 * 1024);
    }

    void openingReadsTheFileOnce_data()
    {
        QTest::addColumn<bool>("container");
        QTest::newRow("document") << false;
        QTest::newRow("container") << true;
    }
    void openingReadsTheFileOnce()
    {
        QFETCH(bool, container);
        QTemporaryDir dir;
        const QString name = dir.filePath(container ? QStringLiteral("w.tfold") : QStringLiteral("a.tdoc"));
        if (container) {
            QVERIFY(writeText(name, "<TFolder Name=\"w\"><Child Class=\"TDoc\" Location=\"one.tdoc\"/></TFolder>"));
        } else {
            TDoc source(nullptr);
            fill(source);
            QVERIFY(source.doDataWrite(name));
        }
        // The watch starts after the file was written, so only the opens made by slotOpen are
        // counted.
        const OpenCounter opens(name);
        QVERIFY(opens.valid());
        std::unique_ptr<MVCModelFile> model;
        if (container)
            model = std::make_unique<TFolder>(nullptr);
        else
            model = std::make_unique<TDoc>(nullptr);
        QVERIFY(model->slotOpen(name));
        // One open: the file is read only once, both to check it and to load it.
        QCOMPARE(opens.count(), 1);
        QCOMPARE(model->getChildren().size(), container ? 1 : 2);
        // A file changed on disk is read again.
        QVERIFY(writeText(name, container ? QByteArray("<TFolder Name=\"v\"/>") : QByteArray("<TDoc Name=\"v\"/>")));
        // Drains the open events caused by the rewrite; the count is not checked again.
        opens.count();
        QVERIFY(model->slotOpen(name));
        // The new name shows that the changed file was read again.
        QCOMPARE(model->getName(), QStringLiteral("v"));
    }

    void readingInParts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("deferred");
        // deferred tells whether readFileInParts puts off reading the elements; the rows with a
        // document type or a Latin-1 encoding expect it to read them at once.
        QTest::newRow("objects") << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<R A=\"1\">\n <T OID=\"1\" Name=\"a&lt;b\" x=\"2\">\n  <C Name=\"c\"/><C Name=\"d\">t&amp;u</C>\n </T>\n <![CDATA[note ]]>\n <!-- remark -->\n <U/><T OID=\"2\"><![CDATA[x]]></T><?pi data?>\n</R>\n") << true;
        QTest::newRow("no declaration") << QByteArray("<R><T Name=\"\xc3\xa9\"><C/></T></R>") << true;
        // Characters of two, three and four bytes before and inside later
        // elements: the places of the elements are counted in bytes.
        QTest::newRow("wide characters") << QByteArray("<R N=\"\xf0\x9f\x98\x80\"><T Name=\"\xe2\x82\xac\xc3\xa9\">\xf0\x9f\x98\x80x</T>\xe2\x82\xac<T OID=\"3\"><C Name=\"\xf0\x9f\x98\x80\"/></T><U>\xc3\xa9</U></R>") << true;
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?><R><T Name=\"a\"><C/></T><T Name=\"\xc3\xa9\"/></R>") << true;
        QTest::newRow("document type") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE R [<!ENTITY e \"v\">]><R><T Name=\"&e;\"/></R>") << false;
        QTest::newRow("latin-1") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R><T Name=\"\xe9\"/></R>") << false;
    }
    void readingInParts()
    {
        // Each element read in parts is the element read whole, and a
        // stand-in goes back to its tag, OID and Name.
        QFETCH(QByteArray, text);
        QFETCH(bool, deferred);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("p.tdoc"));
        QVERIFY(writeText(name, text));
        QDomDocument whole;
        MVCXmlReader::Failure failure;
        QVERIFY(MVCXmlReader::readFile(name, &whole, &failure));
        std::shared_ptr<MVCXmlReader::Parts> parts;
        QVERIFY(MVCXmlReader::readFileInParts(name, &parts, &failure));
        QCOMPARE(parts->deferred(), deferred);
        const QDomElement root = parts->doc.documentElement();
        // The root read in parts must have the same number of attributes and child nodes as the
        // whole read.
        QCOMPARE(root.attributes().count(), whole.documentElement().attributes().count());
        QCOMPARE(root.childNodes().count(), whole.documentElement().childNodes().count());
        QDomNode w = whole.documentElement().firstChild();
        for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling(), w = w.nextSibling()) {
            QCOMPARE(n.nodeType(), w.nodeType());
            if (!n.isElement()) {
                QCOMPARE(n.nodeValue(), w.nodeValue());
                continue;
            }
            QDomElement e = n.toElement();
            QDomDocument part;
            // read gives the element's full content in the separate document part, and it must
            // print as the whole read's element does.
            const QDomElement read = parts->read(e, &part);
            // Prints a node with indent 1 through QDom's own save, so that both reads are compared
            // as text.
            auto textOf = [](const QDomNode &node) {
                QString out;
                QTextStream stream(&out);
                node.save(stream, 1);
                stream.flush();
                return out.trimmed(); // a last child has no line break after it
            };
            const QString wholeText = textOf(w);
            QCOMPARE(textOf(read), wholeText);
            // fill puts the full content back into the element in place.
            QVERIFY(parts->fill(e));
            QCOMPARE(textOf(e), wholeText);
            // empty removes the content again; a deferred element then keeps only its tag, OID and
            // Name, with no children and no other attribute such as x.
            parts->empty(e);
            if (deferred) {
                QVERIFY(!e.hasChildNodes());
                QCOMPARE(e.attribute(QStringLiteral("OID")), w.toElement().attribute(QStringLiteral("OID")));
                QCOMPARE(e.attribute(QStringLiteral("Name")), w.toElement().attribute(QStringLiteral("Name")));
                QVERIFY(!e.hasAttribute(QStringLiteral("x")));
            }
        }
        // A file that does not parse fails as a whole read does.
        QVERIFY(writeText(name, text.left(text.size() / 2)));
        MVCXmlReader::Failure wholeFailure, partsFailure;
        QVERIFY(!MVCXmlReader::readFile(name, &whole, &wholeFailure));
        QVERIFY(!MVCXmlReader::readFileInParts(name, &parts, &partsFailure));
        // Both readers must give the same reason for the broken file.
        QCOMPARE(partsFailure.reason(), wholeFailure.reason());
    }

    void unsyncedSaveFails()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("a.tdoc"));
        TDoc doc(nullptr);
        fill(doc);
        QVERIFY(doc.doDataWrite(name));
        QVERIFY(doc.slotOpen(name));
        const QByteArray before = readAll(name);
        doc.setName(QStringLiteral("changed"));
        doc.setModified(true);
        // Watching the folder records its files at the sync, and one failing sync makes this save
        // fail.
        syncWatchedFolder = dir.path();
        failingSyncs = 1;
        const bool saved = doc.slotSave();
        syncWatchedFolder.clear();
        failingSyncs = 0;
        QVERIFY(!saved);
        QVERIFY(doc.getModified());
        // The old file keeps its bytes because the failed save did not replace it.
        QCOMPARE(readAll(name), before);
        // Neither during the save nor after it is there a second copy.
        QCOMPARE(filesAtSync, QStringList{QStringLiteral("a.tdoc")});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.tdoc")});
        // Synced, the save goes through and keeps the file's permissions.
        QVERIFY(QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(doc.slotSave());
        QVERIFY(readAll(name).contains("Name=\"changed\""));
        struct stat st{};
        QCOMPARE(stat(QFile::encodeName(name).constData(), &st), 0);
        // 0600 is the owner read and write set above.
        QCOMPARE(st.st_mode & 07777, mode_t(0600));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.tdoc")});
    }

    void containerReadingGoesOnAfterAnUnknownElement()
    {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("w.tfold"));
        // Two unknown elements sit between the known children, and the absolute location of the
        // third child goes through .. and must be cleaned.
        QVERIFY(writeText(fileName, "<TFolder Name=\"w\">\n"
                                    " <Child Class=\"TDoc\" Location=\"one.tdoc\"/>\n"
                                    " <Child Class=\"Unknown\" Location=\"two.x\"/>\n"
                                    " <Other/>\n"
                                    " <Child Class=\"TDoc\" Location=\"/w/../x/three.tdoc\"/>\n"
                                    "</TFolder>\n"));
        TFolder folder(nullptr);
        QVERIFY(folder.slotOpen(fileName));
        // The relative one.tdoc resolves against the file's folder; the unknown Child and Other
        // add no location.
        QCOMPARE(folder.readLocations, (QStringList{dir.filePath(QStringLiteral("one.tdoc")), QStringLiteral("/x/three.tdoc")}));
        // Only the two TDoc children are made.
        QCOMPARE(folder.getChildren().size(), 2);
    }

    void locations_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("resolved");
        // A relative location is joined to the folder and cleaned of . and .. segments; an
        // absolute one is only cleaned, and an empty one stays empty.
        QTest::newRow("relative") << "/w" << "models/a.cm" << "/w/models/a.cm";
        QTest::newRow("absolute cleaned") << "/w" << "/w/../x/a.cm" << "/x/a.cm";
        QTest::newRow("relative up") << "/w/p" << "../a.cm" << "/w/a.cm";
        QTest::newRow("dot segments") << "/w" << "./m/./a.cm" << "/w/m/a.cm";
        QTest::newRow("empty") << "/w" << "" << "";
    }

    void locations()
    {
        QFETCH(QString, folder);
        QFETCH(QString, location);
        // QTEST compares the result with the data column named resolved.
        QTEST(MVCContainer::getResolvedLocation(folder, location), "resolved");
    }

    void closingAContainer()
    {
        QTemporaryDir dir;
        TFolder folder(nullptr);
        TDoc *first = new TDoc(&folder);
        fill(*first);
        first->setFileName(dir.filePath(QStringLiteral("first.tdoc")));
        // first gets an editor but stays unmodified.
        new MVCEditor(first, nullptr);
        TFolder *inner = new TFolder(&folder);
        TDoc *second = new TDoc(inner);
        second->setFileName(dir.filePath(QStringLiteral("second.tdoc")));
        second->setModified(true);

        {
            // The nested document refuses: nothing is deleted.
            ScopedQueryAnswer query(MVCModelFile::QueryCancel);
            // The nested modified document cancels, so the close fails before anything is deleted
            // at any level.
            QVERIFY(!folder.slotClose());
            QCOMPARE(folder.getChildren().size(), 2);
            QCOMPARE(inner->getChildren().size(), 1);
        }
        {
            ScopedQueryAnswer query(MVCModelFile::QuerySave);
            QVERIFY(folder.slotClose());
            // Only second is modified, so only one question is asked.
            QCOMPARE(query.asked(), 1);
            QVERIFY(folder.getChildren().isEmpty());
            QVERIFY(QFile::exists(dir.filePath(QStringLiteral("second.tdoc"))));
            QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("first.tdoc")))); // was unmodified
        }
    }

    void deletingAChildAsksFirst()
    {
        TFolder folder(nullptr);
        TDoc *doc = new TDoc(&folder);
        doc->setModified(true);
        QPointer<TDoc> guard = doc;
        {
            ScopedQueryAnswer query(MVCModelFile::QueryCancel);
            // Deleting a modified document asks first, and cancel keeps it alive.
            QVERIFY(!doc->slotDelete());
            QVERIFY(!guard.isNull());
        }
        ScopedQueryAnswer query(MVCModelFile::QueryDiscard);
        // Discard lets the delete go through, and the TDoc is destroyed, as the guard turning null
        // shows.
        QVERIFY(doc->slotDelete());
        QVERIFY(guard.isNull());
        // Removing a child marks the container as modified, because its child list changed.
        QVERIFY(folder.getModified());
    }
};

QTEST_MAIN(TestMVCFile)
#include "tst_mvcfile.moc"
