/*
 * Tests the SQL editor and its manager through their public calls. The cases cover cursor
 * placement held within the text, the text round trip and read-only typing, each dialect's keyword
 * set read both from the highlighter and from the formats it applied, literal and comment spans
 * across lines, the line-number gutter width, and the manager's shared font and editor list.
 * formatAt reads a block's layout format ranges to see which highlighting a character received.
 */
#include "SqlHighlighter.h"
#include "TextEditor.h"
#include "TextEditorManager.h"

#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace qzwidgets;

namespace {

// The format the highlighter gave the character at `pos` of a block.
QTextCharFormat formatAt(const QTextBlock &block, int pos)
{
    // Returns the format of the first range that covers pos; a character in no range gets an empty
    // format, which the tests treat as unhighlighted.
    for (const QTextLayout::FormatRange &r : block.layout()->formats())
        if (pos >= r.start && pos < r.start + r.length)
            return r.format;
    return QTextCharFormat();
}

} // namespace

class TestTextEditor : public QObject
{
    Q_OBJECT

private slots:
    void moveCursor_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("atLine");
        QTest::addColumn<int>("atColumn");
        // The sample has four lines: "SELECT *" (8 characters), "  FROM orders" (13), "abc" (3),
        // and an empty last line after the final newline.
        QTest::newRow("start") << 0 << 0 << 0 << 0;
        QTest::newRow("inside") << 1 << 3 << 1 << 3;
        QTest::newRow("end of a line") << 1 << 10 << 1 << 10;
        QTest::newRow("column beyond the line") << 2 << 99 << 2 << 3;
        QTest::newRow("line beyond the text") << 40 << 1 << 3 << 0;
        // Negative values are held at the start of the text.
        QTest::newRow("negative") << -5 << -1 << 0 << 0;
    }

    void moveCursor()
    {
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(int, atLine);
        QFETCH(int, atColumn);
        TextEditor editor;
        editor.setText("SELECT *\n  FROM orders\nabc\n");
        // The trailing newline makes a fourth, empty block, so the count is 4 rather than 3.
        QCOMPARE(editor.getLineCount(), 4);
        editor.moveCursor(line, column);
        QCOMPARE(editor.getCursorLine(), atLine);
        QCOMPARE(editor.getCursorColumn(), atColumn);
    }

    void textAndReadOnly()
    {
        // The third constructor argument becomes the object name.
        TextEditor editor(nullptr, nullptr, "sql");
        QCOMPARE(editor.objectName(), QStringLiteral("sql"));
        const QString text = "CREATE TABLE t (\n  id INTEGER\n);";
        editor.setText(text);
        QCOMPARE(editor.text(), text);
        editor.moveCursor(0, 0);
        editor.setReadOnly(true);
        // Keys go in at the cursor placed at 0,0. While read-only, typing leaves the text
        // unchanged; afterwards a single key inserts at the start.
        QTest::keyClicks(&editor, "xyz");
        QCOMPARE(editor.text(), text);
        editor.setReadOnly(false);
        QTest::keyClicks(&editor, "x");
        QCOMPARE(editor.text(), "x" + text);
    }

    void dialectKeywords_data()
    {
        QTest::addColumn<QString>("dialect");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("keyword");
        // The same word in different cases ("select", "Select", "SERIAL") checks that keyword
        // lookup ignores case.
        QTest::newRow("SQL92 select") << "SQL92" << "select" << true;
        QTest::newRow("SQL92 serial") << "SQL92" << "SERIAL" << false;
        QTest::newRow("PG serial") << "PG/SQL" << "serial" << true;
        QTest::newRow("PG select") << "PG/SQL" << "Select" << true;
        QTest::newRow("MY auto_increment") << "MY/SQL" << "AUTO_INCREMENT" << true;
        // A word of one dialect must not count as a keyword in another.
        QTest::newRow("PG auto_increment") << "PG/SQL" << "AUTO_INCREMENT" << false;
        QTest::newRow("PL varchar2") << "PL/SQL" << "VARCHAR2" << true;
        QTest::newRow("MSS top") << "MSS/SQL" << "TOP" << true;
        QTest::newRow("FB generator") << "FB/SQL" << "GENERATOR" << true;
        QTest::newRow("DB2 vargraphic") << "DB2/SQL" << "VARGRAPHIC" << true;
        QTest::newRow("SB sysdatetime") << "SB/SQL" << "SYSDATETIME" << true;
        // An unknown dialect name still highlights the common SQL92 words.
        QTest::newRow("unknown dialect keeps SQL92") << "XYZ/SQL" << "WHERE" << true;
        QTest::newRow("not a word") << "SQL92" << "orders" << false;
    }

    void dialectKeywords()
    {
        QFETCH(QString, dialect);
        QFETCH(QString, word);
        QFETCH(bool, keyword);
        TextEditor editor;
        editor.setHighlight(dialect);
        QCOMPARE(editor.getHighlight(), dialect);
        QVERIFY(editor.getHighlighter());
        // Checks the dialect's word list directly, then checks that the highlighter actually
        // rendered the first word of new text bold.
        QCOMPARE(editor.getHighlighter()->isKeyword(word), keyword);
        editor.setText(word + " x");
        const QTextCharFormat f = formatAt(editor.document()->firstBlock(), 0);
        // A keyword must start bold; any other word must not.
        QCOMPARE(f.fontWeight() == QFont::Bold, keyword);
    }

    void highlightsLiteralsAndComments()
    {
        TextEditor editor;
        editor.setHighlight("PG/SQL");
        editor.setText("SELECT 'it''s select' FROM t -- where\n"
                       "/* from\n"
                       "select */ WHERE 42\n"
                       "\"select\" a");
        SqlHighlighter *h = editor.getHighlighter();
        const QTextBlock first = editor.document()->firstBlock();
        QCOMPARE(formatAt(first, 0), h->keywordFormat());
        // Index 9 is the "t" of "it". The doubled quote at 10 and 11 does not close the literal,
        // so "select" at 14 is still string and not keyword.
        QCOMPARE(formatAt(first, 9), h->stringFormat());  // inside the literal
        QCOMPARE(formatAt(first, 14), h->stringFormat()); // "select" in the literal
        QCOMPARE(formatAt(first, 22), h->keywordFormat()); // FROM
        // "--" starts at 29, so "where" at 32 to 36 is comment text and not a keyword.
        QCOMPARE(formatAt(first, 33), h->commentFormat()); // "where" in the comment

        const QTextBlock second = first.next();
        QCOMPARE(formatAt(second, 3), h->commentFormat());
        const QTextBlock third = second.next();
        QCOMPARE(formatAt(third, 0), h->commentFormat()); // comment runs on
        QCOMPARE(formatAt(third, 10), h->keywordFormat()); // WHERE after it
        QCOMPARE(formatAt(third, 16), h->numberFormat());
        const QTextBlock fourth = third.next();
        // A double-quoted identifier spelled like a keyword must not be bold.
        QVERIFY(formatAt(fourth, 2).fontWeight() != QFont::Bold); // a quoted name

        // Changing the dialect replaces the highlighting.
        editor.setHighlight("MY/SQL");
        // SERIAL, a PG/SQL keyword in the data rows, stops being a keyword after the switch to
        // MY/SQL.
        QCOMPARE(editor.getHighlighter()->dialect(), QStringLiteral("MY/SQL"));
        QVERIFY(!editor.getHighlighter()->isKeyword("SERIAL"));
    }

    void lineNumbers()
    {
        TextEditor editor;
        // Line numbers are on by default, so even one line gives a positive gutter width.
        const int small = editor.lineNumberAreaWidth();
        QVERIFY(small > 0);
        // 12345 lines need more digits than one line does, so the gutter must widen.
        editor.setText(QString("x\n").repeated(12345));
        QVERIFY(editor.lineNumberAreaWidth() > small);
        editor.setLineNumbers(false);
        // With numbers turned off the gutter takes no width.
        QCOMPARE(editor.lineNumberAreaWidth(), 0);
        editor.resize(300, 200);
        // The widget is shown and exposed so that the repaint after re-enabling goes through the
        // gutter painting path.
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.setLineNumbers(true);
        editor.repaint(); // paints the numbers
    }

    void managerKeepsTheFont()
    {
        TextEditorManager manager;
        QWidget page;
        QFont font("Monospace", 13);
        // The font is set before any editor exists, so the first editor gets it from createEditor
        // and not from the propagation loop.
        manager.setFont(font);
        TextEditor *first = manager.createEditor(&page);
        QCOMPARE(first->parentWidget(), &page);
        QCOMPARE(first->font(), manager.font());

        QPointer<TextEditor> second = manager.createEditor(&page, nullptr, "second");
        QCOMPARE(second->objectName(), QStringLiteral("second"));
        // Deleting the editor through the QPointer leaves a null entry in the manager. slotFont
        // must skip it, and editors() must leave it out, so only first remains.
        delete second.data();
        QFont bigger("Monospace", 17);
        manager.slotFont(bigger);
        QCOMPARE(first->font(), manager.font());
        QCOMPARE(manager.font().pointSize(), 17);
        QCOMPARE(manager.editors(), QList<TextEditor *>{first});

        // Two editors over one document see the same text.
        TextDocument shared;
        // Both editors get the same TextDocument, so text set through one is read back through the
        // other.
        TextEditor *a = manager.createEditor(&page, &shared);
        TextEditor *b = manager.createEditor(&page, &shared);
        a->setText("SELECT 1");
        QCOMPARE(b->text(), QStringLiteral("SELECT 1"));
        // A highlight is set on b before it is deleted, to check that a still has its text
        // afterwards.
        b->setHighlight("PG/SQL");
        delete b;
        QCOMPARE(a->text(), QStringLiteral("SELECT 1"));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestTextEditor)
#include "tst_texteditor.moc"
