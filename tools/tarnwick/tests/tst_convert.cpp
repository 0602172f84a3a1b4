// UTF-8/UTF-16 conversion and the UTF-8 console output.

#include "Capture.h"
#include "ODBCConvert.h"

#include <QtTest/QtTest>

#include <clocale>

Q_DECLARE_METATYPE(std::string)

class TestConvert : public QObject
{
    Q_OBJECT

private slots:
    // Lengths are in characters, not bytes: a two-byte sequence plus an ASCII letter counts 2, as
    // does one CJK character plus one non-BMP character.
    void utf8Length_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("length");
        QTest::newRow("empty") << QByteArray("") << 0;
        QTest::newRow("two-byte then ASCII") << QByteArray("\xC3\xA9" "a") << 2;
        QTest::newRow("CJK and non-BMP") << QByteArray("\xE6\x97\xA5\xF0\x9D\x84\x9E") << 2;
    }
    void utf8Length()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, length);
        QCOMPARE(int(::utf8Length(text.constData())), length);
    }

    void isUtf8Locale_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("utf8");
        // Accepted per these rows: "UTF-8" or "utf8" after the dot, optionally followed by a
        // modifier; lower-case "utf-8", code pages, "C" and a modifier before the dot are refused.
        QTest::newRow("plain") << QByteArray("en_US.UTF-8") << true;
        QTest::newRow("modifier") << QByteArray("de_DE.UTF-8@euro") << true;
        QTest::newRow("short form") << QByteArray("C.utf8") << true;
        QTest::newRow("lower case dash") << QByteArray("C.utf-8") << false;
        QTest::newRow("code page") << QByteArray("English_United States.1252") << false;
        QTest::newRow("C") << QByteArray("C") << false;
        QTest::newRow("modifier before dot") << QByteArray("sr_RS@latin.UTF-8") << false;
    }
    void isUtf8Locale()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, utf8);
        QCOMPARE(::isUtf8Locale(name.constData()), utf8);
    }

    void validate_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("code");
        QTest::newRow("ASCII with line feed") << QByteArray("select 1;\n") << 0;
        QTest::newRow("CJK and non-BMP") << QByteArray("'\xE6\x97\xA5\xF0\x9D\x84\x9E'\n") << 0;
        QTest::newRow("lone lead byte") << QByteArray("\xC3") << 1;
        QTest::newRow("lead byte at the end") << QByteArray("ab\xC3") << 2;
        QTest::newRow("Latin-1 e acute") << QByteArray("caf\xE9\n") << 2;
        QTest::newRow("overlong") << QByteArray("\xC0\xAF\n") << 2;
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80\n") << 2;
        QTest::newRow("stray continuation") << QByteArray("a\x80\n") << 2;
    }
    void validate()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, code);
        int got = -1;
        // The boolean result must be true exactly when the reported code is 0.
        QCOMPARE(validateUtf8(text.constData(), &got), code == 0);
        QCOMPARE(got, code);
    }

    void loneLowSurrogate()
    {
        const Utf16Unit source[] = {0xDC00};
        char target[8];
        // utf16ToUtf8 writes a lone low surrogate as a three-byte sequence and reports 0, while
        // convertUtf16ToUtf8 with false as its last argument refuses it with sourceIllegal.
        QCOMPARE(utf16ToUtf8(source, 1, target, sizeof target, __FILE__, __LINE__), 0);
        QCOMPARE(QByteArray(target), QByteArray("\xED\xB0\x80"));
        const Utf16Unit *s = source;
        char *t = target;
        QCOMPARE(convertUtf16ToUtf8(&s, source + 1, &t, target + sizeof target - 1, false), int(sourceIllegal));
    }

    void highSurrogateAtTheEnd()
    {
        const Utf16Unit source[] = {'a', 0xD834};
        char target[8];
        Capture err(stderr);
        // A high surrogate with nothing after it stops the conversion; the error line carries the
        // given file, line and code, and the text before it stays converted and terminated.
        QCOMPARE(utf16ToUtf8(source, 2, target, sizeof target, "here.cpp", 7), int(sourceExhausted));
        QCOMPARE(err.finish(), std::string("Error file here.cpp:7 (UTF16 -> UTF8) code (1)\n"));
        QCOMPARE(QByteArray(target), QByteArray("a"));
    }

    void nonBmpNeedsTwoUnits()
    {
        // Two bytes per character plus two: the last non-BMP character does not fit.
        const char *text = "a\xF0\x9D\x84\x9E";
        Utf16Unit target[3];
        Capture err(stderr);
        // The size is passed in bytes, sizeof target, not in units.
        QCOMPARE(utf8ToUtf16(text, target, sizeof target, __FILE__, __LINE__), int(targetExhausted));
        QVERIFY(err.finish().find("(UTF8 -> UTF16) code (2)") != std::string::npos);
        QCOMPARE(target[0], Utf16Unit('a'));
        // Only the ASCII character was converted, followed by a terminator.
        QCOMPARE(target[1], Utf16Unit(0));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("ASCII") << QByteArray("select 1");
        QTest::newRow("Latin") << QByteArray("Gr\xC3\xBC\xC3\x9F" "e");
        // 400 three-byte characters give a 1200-byte input and 400 UTF-16 units.
        QTest::newRow("CJK") << QByteArray(QString(400, QChar(0x65E5)).toUtf8());
        QTest::newRow("non-BMP") << QByteArray("\xF0\x9D\x84\x9E\xF0\x9F\x98\x80 x");
        QTest::newRow("largest code point") << QByteArray("\xF4\x8F\xBF\xBF");
    }
    void roundTrip()
    {
        QFETCH(QByteArray, text);
        int code = -1;
        const std::vector<Utf16Unit> wide = toUtf16(text.constData(), &code, __FILE__, __LINE__);
        QCOMPARE(code, 0);
        const QString viaQt = QString::fromUtf8(text);
        // Checked against Qt's own UTF-8 decoding: the same number of units and the same units.
        QCOMPARE(utf16Length(wide.data()), std::size_t(viaQt.size()));
        QVERIFY(std::equal(wide.begin(), wide.begin() + viaQt.size(), reinterpret_cast<const Utf16Unit *>(viaQt.utf16())));
        // Three bytes per unit: nothing is cut, even for CJK.
        QCOMPARE(QByteArray::fromStdString(toUtf8String(wide.data(), utf16Length(wide.data()), &code)), text);
        QCOMPARE(code, 0);
    }

    void strictUtf8Refusals_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("code");
        QTest::newRow("truncated sequence") << QByteArray("a\xE6\x97") << int(sourceExhausted);
        QTest::newRow("ill-formed") << QByteArray("a\xC0\xAF") << int(sourceIllegal);
    }
    void strictUtf8Refusals()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, code);
        Capture err(stderr);
        int got = -1;
        // Only the code and the presence of a message on stderr are checked, not the converted
        // output.
        toUtf16(text.constData(), &got, __FILE__, __LINE__);
        QCOMPARE(got, code);
        QVERIFY(!err.finish().empty());
    }

    void printLongText()
    {
        initConsoleOutput();
        const std::string long_(5000, 'x');
        Capture out(stdout);
        // 5000 characters plus the two brackets: the result counts the bytes written, and the
        // captured text must arrive complete.
        QCOMPARE(printUtf8("<%s>", long_.c_str()), 5002);
        QCOMPARE(out.finish(), "<" + long_ + ">");
    }

    void nonUtf8Locale()
    {
        // The C locale's code set is ASCII: output is converted, input checked.
        const std::string saved = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, "C");
        // initConsoleOutput is called after each locale switch, here and after restoring, so the
        // console state follows the current locale.
        initConsoleOutput();
        QVERIFY(!consoleIsUtf8());
        Capture out(stdout);
        writeUtf8("a\xC3\xA9z", 4);
        const std::string shown = out.finish();
        std::string converted;
        const bool ok = localeToUtf8("caf\xE9", 4, &converted);
        const bool asciiOk = localeToUtf8("plain", 5, &converted);
        // The locale is restored before any assertion, because a failing QCOMPARE or QVERIFY
        // returns from the test at once and would leave the C locale in place.
        std::setlocale(LC_ALL, saved.c_str());
        initConsoleOutput();
        // The two-byte character becomes a single '?', and the ASCII around it is kept.
        QCOMPARE(shown, std::string("a?z"));
        // A non-ASCII byte makes localeToUtf8 fail, while plain ASCII converts unchanged.
        QVERIFY(!ok);
        QVERIFY(asciiOk);
        QCOMPARE(converted, std::string("plain"));
    }
};

// QTEST_APPLESS_MAIN builds main without creating a QApplication.
QTEST_APPLESS_MAIN(TestConvert)
#include "tst_convert.moc"
