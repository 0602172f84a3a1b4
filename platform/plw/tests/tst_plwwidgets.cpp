/*
 * Tests for the PLW chooser widgets: the pen and brush style combo boxes, the colour combo box,
 * the font bar with its family box, and the about page. Each test builds a widget with no parent,
 * drives it through its setters or through QComboBox's own signals, and checks its getters and the
 * signals it emits. The style choosers are checked against the PLWStyleNames lists, so the widgets
 * and the stored names always agree.
 */
#include "PLWBrushStyleComboBox.h"
#include "PLWColorComboBox.h"
#include "PLWFamilyBox.h"
#include "PLWFont.h"
#include "PLWPenStyleComboBox.h"
#include "PLWStyleNames.h"
#include "PLWTabAbout.h"

#include <QFontComboBox>
#include <QFontInfo>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

// Receives the chosen style by name, as the diagram editors do.
class StyleReceiver : public QObject
{
    Q_OBJECT
public slots:
    // Names are appended in arrival order, so the test can compare the whole sequence.
    void slotLineStyle(const QString &name) { names.append(name); }

public:
    QStringList names;
};

class TestPlwWidgets : public QObject
{
    Q_OBJECT

private slots:
    void penChooser()
    {
        // With true the items show their names as text; samplesOnly below shows the other form.
        PLWPenStyleComboBox box(nullptr, true);
        QCOMPARE(box.count(), PLWStyleNames::penStyleNames().size());
        QCOMPARE(box.getCurrentPenStyle(), Qt::SolidLine);
        for (const QString &name : PLWStyleNames::penStyleNames()) {
            const Qt::PenStyle style = PLWPenStyleComboBox::getPenStyle(name);
            // getPenStyle works both ways: name to style and style back to name.
            QCOMPARE(QString::fromLatin1(PLWPenStyleComboBox::getPenStyle(style)), name);
            box.setPenStyle(style);
            QCOMPARE(box.getCurrentPenStyle(), style);
            QCOMPARE(box.currentText(), name);
        }
        box.setPenStyle(Qt::CustomDashLine); // no own entry: shown as solid
        QCOMPARE(box.getCurrentPenStyle(), Qt::SolidLine);

        StyleReceiver receiver;
        // Connects to the box's by-name activated signal with the string syntax, as the diagram
        // editors do.
        QVERIFY(connect(&box, SIGNAL(activated(const QString&)), &receiver,
                        SLOT(slotLineStyle(const QString&))));
        // Emits the base int signal as a user pick would; the box must pass on the name at index
        // 2, which is "Dash".
        emit box.QComboBox::activated(2);
        QCOMPARE(receiver.names, QStringList{"Dash"});

        PLWPenStyleComboBox samplesOnly(nullptr, false);
        QCOMPARE(samplesOnly.itemText(1), QString());
        // Without text the name is kept in the tooltip role instead.
        QCOMPARE(samplesOnly.itemData(1, Qt::ToolTipRole).toString(), QStringLiteral("Solid"));
    }

    void brushChooser()
    {
        PLWBrushStyleComboBox box(nullptr, true);
        QCOMPARE(box.count(), 15);
        // A new brush chooser starts at NoBrush.
        QCOMPARE(box.getCurrentBrushStyle(), Qt::NoBrush);
        for (const QString &name : PLWStyleNames::brushStyleNames()) {
            const Qt::BrushStyle style = PLWBrushStyleComboBox::getBrushStyle(name);
            QCOMPARE(QString::fromLatin1(PLWBrushStyleComboBox::getBrushStyle(style)), name);
            box.setBrushStyle(style);
            QCOMPARE(box.getCurrentBrushStyle(), style);
        }
        QSignalSpy spy(&box, SIGNAL(activated(const QString&)));
        emit box.QComboBox::activated(1);
        QCOMPARE(spy.count(), 1);
        // Index 1 is passed on as "Solid".
        QCOMPARE(spy.first().first().toString(), QStringLiteral("Solid"));
    }

    void colorChooser()
    {
        PLWColorComboBox box(nullptr, true);
        const int listed = box.count();
        // The last item is always the "Other..." entry.
        QCOMPARE(box.itemText(listed - 1), QStringLiteral("Other..."));
        box.setColor(QColor(Qt::red));
        QCOMPARE(box.getColor(), QColor(Qt::red));
        // Red is already listed, so choosing it adds no item.
        QCOMPARE(box.count(), listed);
        // A colour that is not listed is added once, before "Other...".
        box.setColor(QColor(0x12, 0x34, 0x56));
        // Setting the same colour a second time does not add it again.
        box.setColor(QColor(0x12, 0x34, 0x56));
        QCOMPARE(box.count(), listed + 1);
        QCOMPARE(box.getColor(), QColor(0x12, 0x34, 0x56));
        // The new colour goes in just before "Other..." and is named by its hex form.
        QCOMPARE(box.itemText(listed - 1), QStringLiteral("#123456"));
        QSignalSpy spy(&box, SIGNAL(activated(const QColor&)));
        box.setCurrentIndex(0);
        // The int pick is passed on as the QColor stored at that index, which for index 0 is
        // black.
        emit box.QComboBox::activated(0);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().value<QColor>(), box.itemData(0).value<QColor>());
        QCOMPARE(box.getColor(), QColor(Qt::black));
    }

    void fontChooser()
    {
        QFont start(QStringLiteral("DejaVu Sans"), 13);
        start.setUnderline(true);
        start.setWeight(QFont::DemiBold);
        PLWFont bar(nullptr);
        // Built with only a parent, the bar has no style buttons, so the getter gives null.
        QVERIFY(!bar.getBoldButton());
        PLWFont chooser(nullptr, true);
        QSignalSpy changed(&chooser, &PLWFont::fontChanged);
        chooser.setFont(start);
        // setFont fills in the controls without emitting fontChanged.
        QCOMPARE(changed.count(), 0);
        // A DemiBold weight counts as bold for the button.
        QVERIFY(chooser.getBoldButton()->isChecked());
        QVERIFY(chooser.getUnderlineButton()->isChecked());
        QVERIFY(!chooser.getItalicButton()->isChecked());
        // A size change keeps the other attributes (a demi-bold stays so).
        chooser.getSizeBox()->setValue(20);
        // A user size change emits fontChanged exactly once.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(chooser.getFont().pointSize(), 20);
        QCOMPARE(chooser.getFont().weight(), QFont::DemiBold);
        QVERIFY(chooser.getFont().underline());
        chooser.getItalicButton()->setChecked(true);
        chooser.getBoldButton()->setChecked(false);
        chooser.getStrikeOutButton()->setChecked(true);
        QVERIFY(chooser.getFont().italic());
        // Unchecking bold sets the weight to Normal.
        QCOMPARE(chooser.getFont().weight(), QFont::Normal);
        QVERIFY(chooser.getFont().strikeOut());
        QCOMPARE(chooser.getFont().family(), QStringLiteral("DejaVu Sans"));
    }

    // A family the machine lacks stays the choice until the user picks
    // another; the chooser keeps it through other edits.
    void missingFamily()
    {
        const QString missing = QStringLiteral("Nowhere Grotesk 7");
        // Makes sure the family really is missing on this machine; otherwise the test would prove
        // nothing.
        QVERIFY(QFontInfo(QFont(missing)).family() != missing);
        PLWFamilyBox box;
        QSignalSpy changed(&box, &QFontComboBox::currentFontChanged);
        // Setting a missing family emits nothing but still shows it as the current text.
        box.setFamily(missing);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(box.family(), missing);
        QCOMPARE(box.currentText(), missing);
        QVERIFY(box.count() > 1);
        // Picks an index that differs from the current one, so that a change does happen.
        const int other = box.currentIndex() == 0 ? 1 : 0;
        box.setCurrentIndex(other);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(box.family(), box.itemText(other));

        PLWFont chooser(nullptr, true);
        chooser.setFont(QFont(missing, 12));
        chooser.getSizeBox()->setValue(14);
        chooser.getBoldButton()->setChecked(true);
        // The missing family survives later size and bold edits in the chooser.
        QCOMPARE(chooser.getFont().family(), missing);
        QCOMPARE(chooser.getFont().pointSize(), 14);
    }

    void aboutPage()
    {
        QPixmap picture(48, 48);
        picture.fill(Qt::blue);
        // The text holds markup and a link, and true lets links open outside the page.
        PLWTabAbout page(nullptr, picture, "Schemawright v2.3<br/> <br/><a href=\"https://example.org\">site</a>", true);
        // The plain text starts with the first line of the markup.
        QVERIFY(page.getTextBrowser()->toPlainText().startsWith("Schemawright v2.3"));
        QVERIFY(page.getTextBrowser()->openExternalLinks());
        PLWTabAbout closed(nullptr, picture, "x", false);
        // With false, no links open at all.
        QVERIFY(!closed.getTextBrowser()->openLinks());
    }
};

QTEST_MAIN(TestPlwWidgets)
#include "tst_plwwidgets.moc"
