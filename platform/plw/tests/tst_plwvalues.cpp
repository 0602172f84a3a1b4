/*
 * Tests for the PLW value helpers. They cover the two-way mapping between pen and brush styles and
 * their stored names, pen and brush preferences written to and read back from PLWSettings, and
 * plain typed entries with an ok flag. They also cover copying a PLWObjectPathList and delivering
 * it over a queued connection, and the PLWProperties grid writing edited values back into its
 * properties. initTestCase moves user settings into a temporary directory and init clears them
 * before every test function, so no test sees stored values from another test or from the user.
 * Each data-driven test reads the rows of its same-named _data function through QFETCH.
 */
#include "PLWObjectPathList.h"
#include "PLWProperties.h"
#include "PLWProperty.h"
#include "PLWSettings.h"
#include "PLWStyleNames.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Lets these two enums serve as QTest data columns and QFETCH types.
Q_DECLARE_METATYPE(Qt::PenStyle)
Q_DECLARE_METATYPE(Qt::BrushStyle)

// Sends a path through a queued, string-made connection.
class PathSender : public QObject
{
    Q_OBJECT
signals:
    // The argument type is named in a SIGNAL() string, so a string-made connect matches it by type
    // name. A queued connection copies the argument through the meta-type system.
    void signalPath(PLWObjectPathList path);
};

// Keeps the last path it received and counts its calls, so the test can tell whether a queued
// delivery has arrived yet.
class PathReceiver : public QObject
{
    Q_OBJECT
public slots:
    void slotPath(PLWObjectPathList path) { received = path; ++calls; }

public:
    PLWObjectPathList received;
    int calls = 0;
};

// m_settingsDir lives as long as the test object, so the settings path stays valid through every
// test function.
class TestPlwValues : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settingsDir;

private slots:
    void initTestCase()
    {
        // If the temporary directory could not be made, the tests stop here rather than write into
        // some other settings store.
        QVERIFY(m_settingsDir.isValid());
        // These are set before any settings object exists, because a default-constructed QSettings
        // picks its store from the organization and application names.
        QCoreApplication::setOrganizationName("Quorvel");
        QCoreApplication::setApplicationName("Schemawright");
        // Points user-scope, native-format settings at the temporary directory.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    }

    // Runs before each test function, so each one starts with no stored entries;
    // settingsFallBackToDefaults depends on that.
    void init() { PLWSettings().clear(); }

    // Each row pairs a stored name with a pen style, and penNames checks the mapping in both
    // directions.
    void penNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Qt::PenStyle>("style");
        QTest::newRow("None") << "None" << Qt::NoPen;
        QTest::newRow("Solid") << "Solid" << Qt::SolidLine;
        QTest::newRow("Dash") << "Dash" << Qt::DashLine;
        QTest::newRow("Dot") << "Dot" << Qt::DotLine;
        QTest::newRow("DashDot") << "DashDot" << Qt::DashDotLine;
        QTest::newRow("DashDotDot") << "DashDotDot" << Qt::DashDotDotLine;
    }

    void penNames()
    {
        QFETCH(QString, name);
        QFETCH(Qt::PenStyle, style);
        // The name comes back as Latin-1 bytes and is turned into a QString before the comparison.
        QCOMPARE(QString::fromLatin1(PLWStyleNames::penStyleName(style)), name);
        QCOMPARE(PLWStyleNames::penStyle(name), style);
    }

    void brushNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Qt::BrushStyle>("style");
        // The brush name for no style is lower-case "none", unlike the pen's "None"; the rows
        // check the exact case.
        QTest::newRow("none") << "none" << Qt::NoBrush;
        QTest::newRow("Solid") << "Solid" << Qt::SolidPattern;
        QTest::newRow("Dense1") << "Dense1" << Qt::Dense1Pattern;
        QTest::newRow("Dense4") << "Dense4" << Qt::Dense4Pattern;
        QTest::newRow("Dense7") << "Dense7" << Qt::Dense7Pattern;
        QTest::newRow("Horizontal") << "Horizontal" << Qt::HorPattern;
        QTest::newRow("Vertical") << "Vertical" << Qt::VerPattern;
        QTest::newRow("Cross") << "Cross" << Qt::CrossPattern;
        QTest::newRow("BDiag") << "BDiag" << Qt::BDiagPattern;
        QTest::newRow("FDiag") << "FDiag" << Qt::FDiagPattern;
        QTest::newRow("DiagCross") << "DiagCross" << Qt::DiagCrossPattern;
    }

    void brushNames()
    {
        QFETCH(QString, name);
        QFETCH(Qt::BrushStyle, style);
        QCOMPARE(QString::fromLatin1(PLWStyleNames::brushStyleName(style)), name);
        QCOMPARE(PLWStyleNames::brushStyle(name), style);
    }

    // An unknown or empty name falls back to SolidLine for a pen and to NoBrush for a brush.
    void unknownStyles()
    {
        QCOMPARE(PLWStyleNames::penStyle("Wavy"), Qt::SolidLine);
        QCOMPARE(PLWStyleNames::penStyle(""), Qt::SolidLine);
        QCOMPARE(PLWStyleNames::brushStyle("Dense8"), Qt::NoBrush);
        QCOMPARE(PLWStyleNames::brushStyle(""), Qt::NoBrush);
        // Styles without a stored name.
        QCOMPARE(PLWStyleNames::penStyleName(Qt::CustomDashLine), "Solid");
        // A brush style that has no name, such as a gradient, maps to "none".
        QCOMPARE(PLWStyleNames::brushStyleName(Qt::LinearGradientPattern), "none");
        // Six pen names, one for each row of penNames_data.
        QCOMPARE(PLWStyleNames::penStyleNames().size(), 6);
        // 15 brush names, which is the count of Qt brush styles from NoBrush to DiagCrossPattern;
        // brushNames_data samples 11 of them.
        QCOMPARE(PLWStyleNames::brushStyleNames().size(), 15);
        QCOMPARE(PLWStyleNames::brushStyleNames().first(), QStringLiteral("none"));
    }

    // The rows cover a prefix with and without a trailing slash, a non-default width and style,
    // NoPen with NoBrush, and colours with alpha.
    void settingsRoundTrip_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QPen>("pen");
        QTest::addColumn<QBrush>("brush");
        QTest::newRow("table") << "/Plinthwork/PM/Defaults/Table/" << QPen(QColor("#0000ff"))
                               << QBrush(QColor("#00ff00"), Qt::SolidPattern);
        QTest::newRow("no slash, dashed, wide")
            << "/Plinthwork/PM/Defaults/View" << QPen(QColor("#123456"), 3, Qt::DashDotLine)
            << QBrush(Qt::white, Qt::DiagCrossPattern);
        // The NoBrush brush still carries a colour, and settingsRoundTrip checks that this colour
        // survives as well.
        QTest::newRow("no pen, no brush") << "/Plinthwork/DDiagram/Defaults/"
                                          << QPen(Qt::NoPen) << QBrush(QColor("#0000ff"), Qt::NoBrush);
        // Alpha values of 40 and 4 must come back unchanged, so the stored colour form has to keep
        // alpha.
        QTest::newRow("translucent") << "/Plinthwork/LM/Defaults/Entity/"
                                     << QPen(QColor(10, 20, 30, 40)) << QBrush(QColor(1, 2, 3, 4));
    }

    void settingsRoundTrip()
    {
        QFETCH(QString, prefix);
        QFETCH(QPen, pen);
        QFETCH(QBrush, brush);
        {
            // This object lives in its own block, so it is destroyed before a second object reads
            // the values.
            PLWSettings settings;
            settings.writeEntry(prefix, pen);
            settings.writeEntry(prefix, brush);
        }
        PLWSettings settings;
        // These defaults differ from every row in colour, width and style, so a read that ignored
        // the stored values would fail the comparisons.
        const QPen otherPen(Qt::red, 7, Qt::DotLine);
        const QBrush otherBrush(Qt::yellow, Qt::Dense3Pattern);
        const QPen readPen = settings.readLinePrefEntry(prefix, otherPen);
        const QBrush readBrush = settings.readFillPrefEntry(prefix, otherBrush);
        QCOMPARE(readPen.color(), pen.color());
        QCOMPARE(readPen.style(), pen.style());
        QCOMPARE(readPen.width(), pen.width());
        QCOMPARE(readBrush.color(), brush.color());
        QCOMPARE(readBrush.style(), brush.style());
        // The brush style is found under "Fill/Style" below the prefix.
        QCOMPARE(settings.readEntry(PLWSettings::keyPrefix(prefix) + "Fill/Style"),
                 QString::fromLatin1(PLWStyleNames::brushStyleName(brush.style())));
    }

    void settingsFallBackToDefaults()
    {
        PLWSettings settings;
        const QString prefix = "/Plinthwork/PM/Defaults/Reference/";
        const QPen defaultPen(QColor("#0000ff"), 2, Qt::DashLine);
        const QBrush defaultBrush(QColor("#0000ff"), Qt::SolidPattern);
        // Nothing is stored after init, so both reads return their defaults unchanged.
        QCOMPARE(settings.readLinePrefEntry(prefix, defaultPen), defaultPen);
        QCOMPARE(settings.readFillPrefEntry(prefix, defaultBrush), defaultBrush);

        // Parts that are stored win, parts missing or unreadable keep the default.
        settings.setValue(prefix + "Fill/Style", "Cross");
        // A colour that cannot be parsed keeps the default colour.
        settings.setValue(prefix + "Line/Color", "not a colour");
        // A negative width is rejected, and the default width of 2 stays.
        settings.setValue(prefix + "Line/Width", "-4");
        // An unknown style name goes through the name lookup and gives SolidLine, not the default
        // DashLine.
        settings.setValue(prefix + "Line/Style", "Wavy");
        const QBrush brush = settings.readFillPrefEntry(prefix, defaultBrush);
        QCOMPARE(brush.style(), Qt::CrossPattern);
        // No "Fill/Color" is stored, so the colour comes from the default brush.
        QCOMPARE(brush.color(), QColor("#0000ff"));
        const QPen pen = settings.readLinePrefEntry(prefix, defaultPen);
        QCOMPARE(pen.color(), QColor("#0000ff"));
        QCOMPARE(pen.width(), 2);
        QCOMPARE(pen.style(), Qt::SolidLine);
    }

    void settingsPlainEntries()
    {
        PLWSettings settings;
        bool ok = true;
        const QString key = "/Plinthwork/DDiagram/Defaults/Fill/Style";
        // A missing key returns the fallback given by the caller and sets ok to false.
        QCOMPARE(settings.readEntry(key, "fallback", &ok), QStringLiteral("fallback"));
        QVERIFY(!ok);
        settings.writeEntry(key, "Solid"); // a literal is text, not a bool
        QCOMPARE(settings.readEntry(key, QString(), &ok), QStringLiteral("Solid"));
        QVERIFY(ok);

        settings.writeEntry("/Plinthwork/Number", 42);
        settings.writeEntry("/Plinthwork/Flag", true);
        QCOMPARE(settings.readNumEntry("/Plinthwork/Number", 0, &ok), 42);
        QVERIFY(ok);
        // The stored text "Solid" is not a number, so the default 7 comes back and ok is false.
        QCOMPARE(settings.readNumEntry(key, 7, &ok), 7);
        QVERIFY(!ok);
        QCOMPARE(settings.readBoolEntry("/Plinthwork/Flag", false, &ok), true);
        QVERIFY(ok);
        // The same text is not a bool either, so the default true is returned and ok is false.
        QCOMPARE(settings.readBoolEntry(key, true, &ok), true);
        QVERIFY(!ok);
    }

    void pathToDeletedObjectAnswersNull()
    {
        auto object = std::make_unique<QObject>();
        PLWObjectPathList path;
        path.append(PLWObjectPathItem(PLWObjectPathItem::ValueObject, object.get(), "PMColumn", "ID", -1));
        // The comparisons below show that value type 3 reads back as ValueOID.
        path.append(PLWObjectPathItem(3, nullptr, "", "", 17));
        const PLWObjectPathList copy = path;
        QCOMPARE(copy.first().getObject(), object.get());
        QCOMPARE(copy.first().getValueType(), PLWObjectPathItem::ValueObject);
        QCOMPARE(copy.first().getClassName(), QStringLiteral("PMColumn"));
        QCOMPARE(copy.first().getName(), QStringLiteral("ID"));
        QCOMPARE(copy.last().getValueType(), PLWObjectPathItem::ValueOID);
        QCOMPARE(copy.last().getIndex(), 17);

        // Deleting the object makes both the original and the copy answer null, so each item
        // follows the deletion of its object rather than keeping the old pointer.
        object.reset();
        QCOMPARE(path.first().getObject(), static_cast<QObject *>(nullptr));
        QCOMPARE(copy.first().getObject(), static_cast<QObject *>(nullptr));
        // The rest of the step survives.
        QCOMPARE(copy.first().getName(), QStringLiteral("ID"));

        // Passed by value: changing a copy leaves the original alone.
        PLWObjectPathList changed = copy;
        changed.removeLast();
        // The copy still holds two items after one was removed from `changed`.
        QCOMPARE(copy.size(), 2);
        // A value type of 9, outside the known ones, reads back as ValueNone.
        QCOMPARE(PLWObjectPathItem(9, nullptr, "", "", 0).getValueType(), PLWObjectPathItem::ValueNone);
    }

    void pathTravelsThroughQueuedTextConnection()
    {
        PathSender sender;
        PathReceiver receiver;
        QObject target;
        QVERIFY(connect(&sender, SIGNAL(signalPath(PLWObjectPathList)), &receiver,
                        SLOT(slotPath(PLWObjectPathList)), Qt::QueuedConnection));
        PLWObjectPathList path{PLWObjectPathItem(1, &target, "QObject", "t", 2)};
        // The connection is queued, so the slot does not run during the emit.
        emit sender.signalPath(path);
        QCOMPARE(receiver.calls, 0);
        // QTRY_COMPARE runs the event loop until the queued call arrives or the wait times out.
        QTRY_COMPARE(receiver.calls, 1);
        // Compares the whole list, so PLWObjectPathList needs an equality operator.
        QCOMPARE(receiver.received, path);
    }

    void propertiesGridWritesPickedValues()
    {
        // Created with type 2, which getType reports as PropertyList a few lines below.
        auto level = std::make_unique<PLWProperty>(2, "Model name missing");
        // The empty string is a valid last choice and becomes an empty value when picked.
        level->setChoices({"Error", "Warning", "Information", ""});
        level->setValue("Warning");
        auto text = std::make_unique<PLWProperty>(PLWProperty::PropertyString, "Author");
        auto number = std::make_unique<PLWProperty>(PLWProperty::PropertyNumber, "Width");
        QCOMPARE(level->getType(), PLWProperty::PropertyList);
        // The null entry is skipped, so four entries give three rows.
        std::list<PLWProperty *> list{level.get(), nullptr, text.get(), number.get()};
        {
            PLWProperties grid(&list, nullptr);
            QSignalSpy changed(&grid, &PLWProperties::signalValueChanged);
            QTableWidget *table = grid.getTable();
            QCOMPARE(table->rowCount(), 3);
            QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Model name missing"));

            // A list property is edited through a combo box in column 1.
            auto *combo = qobject_cast<QComboBox *>(table->cellWidget(0, 1));
            QVERIFY(combo);
            QCOMPARE(combo->currentText(), QStringLiteral("Warning"));
            QCOMPARE(combo->count(), 4);
            combo->setCurrentIndex(0);
            QCOMPARE(level->getValue(), QStringLiteral("Error"));
            // Index 3 is the empty choice, so the value becomes an empty string.
            combo->setCurrentIndex(3);
            QCOMPARE(level->getValue(), QString());

            // The string property sits in row 1 because the null entry took no row.
            auto *line = qobject_cast<QLineEdit *>(table->cellWidget(1, 1));
            QVERIFY(line);
            QTest::keyClicks(line, "Ann");
            QCOMPARE(text->getValue(), QStringLiteral("Ann"));

            auto *digits = qobject_cast<QLineEdit *>(table->cellWidget(2, 1));
            QTest::keyClicks(digits, "1x2");
            // The number field drops the non-digit 'x', so only "12" is stored.
            QCOMPARE(number->getValue(), QStringLiteral("12"));
            // Seven changes: two combo picks, three keystrokes for "Ann" and two accepted digits;
            // the rejected 'x' signals nothing.
            QCOMPARE(changed.count(), 2 + 3 + 2);
        }
        // The grid is gone; the properties are still the list owner's.
        QCOMPARE(level->getName(), QStringLiteral("Model name missing"));
    }
};

// The moc output is included here because the Q_OBJECT classes are declared in this .cpp file.
QTEST_MAIN(TestPlwValues)
#include "tst_plwvalues.moc"
