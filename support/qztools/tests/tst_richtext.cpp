// Tag stripping of rich text.

#include <QtTest>

#include "QZRichText.h"

class TestRichText : public QObject
{
    Q_OBJECT

private slots:
    void deleteTags_data();
    void deleteTags();
    void longTextWithManyTags();
};

void TestRichText::deleteTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");

    QTest::newRow("no tag") << "plain text" << "plain text";
    QTest::newRow("empty") << "" << "";
    // A "<" with no later ">" is not a tag, so "<d" stays as text while the closed "<b>" is
    // removed.
    QTest::newRow("unclosed tag stays") << "a<b>c<d" << "ac<d";
    QTest::newRow("markup") << "<p>Orders <b>and</b> lines</p>" << "Orders and lines";
    QTest::newRow("lone closer stays") << "a > b" << "a > b";
    // A ">" met before any "<" is plain text; only the "<z>" that follows is dropped.
    QTest::newRow("closer before opener") << "x>y<z>w" << "x>yw";
    QTest::newRow("tag at the end") << "end<br>" << "end";
    // The tag runs from the first "<" to the next ">", so "<<b>" is removed whole.
    QTest::newRow("nested opener") << "a<<b>c" << "ac";
    QTest::newRow("empty tag") << "<>x<>" << "x";
}

void TestRichText::deleteTags()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    QCOMPARE(QZRichText::deleteTags(text), stripped);
}

void TestRichText::longTextWithManyTags()
{
    // Deep enough to overflow the stack of a function that recurses per tag.
    QString text;
    // Each "<b>x" piece is four characters, so 2,000,000 pieces make 8,000,000 characters;
    // reserving them up front avoids regrowth while appending.
    const int tags = 2'000'000;
    text.reserve(tags * 4);
    for (int i = 0; i < tags; ++i)
        text += QStringLiteral("<b>x");
    const QString out = QZRichText::deleteTags(text);
    // Each piece leaves exactly one "x", so the output length equals the piece count.
    QCOMPARE(out.size(), qsizetype(tags));
    QVERIFY(!out.contains(QLatin1Char('<')));
}

QTEST_APPLESS_MAIN(TestRichText)
#include "tst_richtext.moc"
