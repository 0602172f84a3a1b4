#include "PLWBrushStyleComboBox.h"
#include "PLWPenStyleComboBox.h"
#include "PLWStyleNames.h"
#include "PLWTabAbout.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

// Receives the chosen style by name, as the diagram editors do.
class StyleReceiver : public QObject
{
    Q_OBJECT
public slots:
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
        PLWPenStyleComboBox box(nullptr, true);
        QCOMPARE(box.count(), PLWStyleNames::penStyleNames().size());
        QCOMPARE(box.getCurrentPenStyle(), Qt::SolidLine);
        for (const QString &name : PLWStyleNames::penStyleNames()) {
            const Qt::PenStyle style = PLWPenStyleComboBox::getPenStyle(name);
            QCOMPARE(QString::fromLatin1(PLWPenStyleComboBox::getPenStyle(style)), name);
            box.setPenStyle(style);
            QCOMPARE(box.getCurrentPenStyle(), style);
            QCOMPARE(box.currentText(), name);
        }
        box.setPenStyle(Qt::CustomDashLine); // no own entry: shown as solid
        QCOMPARE(box.getCurrentPenStyle(), Qt::SolidLine);

        StyleReceiver receiver;
        QVERIFY(connect(&box, SIGNAL(activated(const QString&)), &receiver,
                        SLOT(slotLineStyle(const QString&))));
        emit box.QComboBox::activated(2);
        QCOMPARE(receiver.names, QStringList{"Dash"});

        PLWPenStyleComboBox samplesOnly(nullptr, false);
        QCOMPARE(samplesOnly.itemText(1), QString());
        QCOMPARE(samplesOnly.itemData(1, Qt::ToolTipRole).toString(), QStringLiteral("Solid"));
    }

    void brushChooser()
    {
        PLWBrushStyleComboBox box(nullptr, true);
        QCOMPARE(box.count(), 15);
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
        QCOMPARE(spy.first().first().toString(), QStringLiteral("Solid"));
    }

    void aboutPage()
    {
        QPixmap picture(48, 48);
        picture.fill(Qt::blue);
        PLWTabAbout page(nullptr, picture, "Schemawright v2.3<br/> <br/><a href=\"https://example.org\">site</a>", true);
        QVERIFY(page.getTextBrowser()->toPlainText().startsWith("Schemawright v2.3"));
        QVERIFY(page.getTextBrowser()->openExternalLinks());
        PLWTabAbout closed(nullptr, picture, "x", false);
        QVERIFY(!closed.getTextBrowser()->openLinks());
    }
};

QTEST_MAIN(TestPlwWidgets)
#include "tst_plwwidgets.moc"
