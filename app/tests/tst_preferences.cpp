// The application preferences: the page set, the defaults it writes, and
// every key a page writes read back by the key's reader.
#include <QFontComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QSpinBox>
#include <QTextDocument>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <memory>

#include "PLWPSQLEditorComments.h"
#include "PLWPSQLEditorDefaultLogin.h"
#include "PLWPSQLEditorGeneral.h"
#include "PLWPSQLEditorSQL.h"
#include "PLWPrefFill.h"
#include "PLWPrefFont.h"
#include "PLWPrefHighlight.h"
#include "PLWPrefLine.h"
#include "PLWPrefTitle.h"
#include "PLWPropDialog.h"
#include "PLWSettings.h"
#include "PLWTextEditorManager.h"
#include "CommandWidgets.h"
#include "PLWBrushStyleComboBox.h"
#include "PLWPenStyleComboBox.h"
#include "Schemawright.h"
#include "SelectColorAction.h"
#include "SqlHighlighter.h"
#include "TextEditorManager.h"
#include "WQPreferences.h"
#include "WQWorkspace.h"

namespace {

// Settings prefix of the diagram defaults. Keys are formed by appending names such as
// "Line/Color", and the same string selects the line, fill and font pages that belong to the
// diagram.
const char *const diagram = "/Plinthwork/DDiagram/Defaults/";

// Returns the first child page of type Page, or null. Callers dereference the result directly, so
// a missing page crashes the test instead of failing it.
template <typename Page>
Page *page(WQPreferences *prefs, const QString &prefix = QString())
{
    for (Page *p : prefs->findChildren<Page *>()) {
        // Only page types that have getPrefix are filtered. An empty prefix takes the first one of
        // the type, and for types without getPrefix the prefix argument is ignored.
        if constexpr (requires { p->getPrefix(); }) {
            if (!prefix.isEmpty() && p->getPrefix() != prefix)
                continue;
        }
        return p;
    }
    return nullptr;
}

// A family the font choosers offer, other than the default one, that the
// font system resolves to itself (no alias that stands for an installed one).
QString otherFamily()
{
    // A combo box is built only to obtain the list of families that the font choosers offer.
    QFontComboBox box;
    const QString standard = QFontInfo(QFont()).family();
    // Scans from the end of the list. A family is taken only if it differs from the default family
    // and QFontInfo resolves it to its own name, so a substituted alias never comes back.
    for (int i = box.count() - 1; i >= 0; --i) {
        const QString family = box.itemText(i);
        if (family != standard && QFontInfo(QFont(family)).family() == family)
            return family;
    }
    // Fallback when no family qualifies. This entry may be the default family itself.
    return box.itemText(0);
}

QVariant value(const QString &key)
{
    // A fresh QSettings on each call uses the organization and application names set in
    // initTestCase. It therefore sees what any other QSettings in the process has written.
    return QSettings().value(key);
}

} // namespace

class tst_Preferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void iconsAndPages();
    void changePage();
    void firstStartWritesDefaults_data();
    void firstStartWritesDefaults();
    void storedDefaultsAreKept();
    void loadDefaultKeepsEditorPages();
    void pagesWriteWhatReadersRead();
    void shellReadsFormatDefaults();
    void missingFamilyIsKept();
    void loginStoresNoPassword();
    void titleMacros();
};

void tst_Preferences::initTestCase()
{
    // Test mode puts the settings file in a test location, so clearing it never touches real
    // preferences.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("SchemawrightTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_preferences"));
}

void tst_Preferences::init()
{
    // Every test starts with empty settings. The first-start test depends on this, since it
    // expects exactly the keys that a fresh dialog writes.
    QSettings().clear();
}

void tst_Preferences::cleanup()
{
    // Cleared again afterwards, so nothing written here survives the run.
    QSettings().clear();
}

void tst_Preferences::iconsAndPages()
{
    WQPreferences prefs;
    QCOMPARE(prefs.windowTitle(), QStringLiteral("Application Preferences"));
    QListWidget *icons = prefs.getIconList();
    QStringList texts;
    for (int i = 0; i < icons->count(); ++i) {
        texts << icons->item(i)->text();
        QVERIFY(!icons->item(i)->icon().isNull());
        // Flags of exactly selectable and enabled: the icons cannot be dragged or edited.
        QCOMPARE(icons->item(i)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    QCOMPARE(texts, (QStringList{"General", "Project", "Logical", "Physical", "Conceptual", "Editor"}));
    QCOMPARE(icons->iconSize(), QSize(32, 32));
    QCOMPARE(icons->viewMode(), QListView::IconMode);
    QCOMPARE(prefs.getPageStack()->count(), 6);

    // Returns the tab labels of the page at the given index, or an empty list when that page is
    // not a QTabWidget. In Qt labels "&&" escapes a literal ampersand, so "Fill && Line" is
    // compared as "Fill & Line".
    auto tabs = [&prefs](int index) {
        auto *t = qobject_cast<QTabWidget *>(prefs.getPageStack()->widget(index));
        QStringList labels;
        for (int i = 0; t && i < t->count(); ++i)
            labels << t->tabText(i).replace(QLatin1String("&&"), QLatin1String("&"));
        return labels;
    };
    QCOMPARE(tabs(2), (QStringList{"Entity", "Associative Link", "Inheritance Link", "Inheritance", "Relationship"}));
    QCOMPARE(tabs(3), (QStringList{"Table", "View", "Inheritance", "Reference"}));
    QCOMPARE(tabs(4), (QStringList{"Title", "Font", "Fill & Line"}));
    QCOMPARE(tabs(5), (QStringList{"Editor", "Highlight", "Comments"}));
    // The flat list of every page holds 27 entries, with no null slot.
    QCOMPARE(prefs.getPages().size(), 27);
    QVERIFY(!prefs.getPages().contains(nullptr));
}

void tst_Preferences::changePage()
{
    WQPreferences prefs;
    QCOMPARE(prefs.getPageStack()->currentIndex(), 0);
    prefs.getIconList()->setCurrentRow(4);
    QCOMPARE(prefs.getPageStack()->currentIndex(), 4);
    // No current entry: the page of the previous one stays.
    prefs.getIconList()->setCurrentItem(nullptr);
    QCOMPARE(prefs.getPageStack()->currentIndex(), 4);
    // Called directly with a null previous item, it still switches to the page of the new item.
    prefs.changePage(nullptr, prefs.getIconList()->item(1));
    QCOMPARE(prefs.getPageStack()->currentIndex(), 1);
}

void tst_Preferences::firstStartWritesDefaults_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("pen");
    QTest::addColumn<QString>("brush");
    QTest::addColumn<QString>("style");
    // Columns: settings prefix, line colour, fill colour, fill style. The diagram alone has fill
    // style "none"; every other row is Solid.
    QTest::newRow("diagram") << diagram << "#000000" << "#0000ff" << "none";
    QTest::newRow("table") << "/Plinthwork/PM/Defaults/Table/" << "#0000ff" << "#00ff00" << "Solid";
    QTest::newRow("view") << "/Plinthwork/PM/Defaults/View/" << "#0000ff" << "#ffffff" << "Solid";
    QTest::newRow("reference") << "/Plinthwork/PM/Defaults/Reference/" << "#0000ff" << "#0000ff" << "Solid";
    QTest::newRow("inherit") << "/Plinthwork/PM/Defaults/Inherit/" << "#0000ff" << "#0000ff" << "Solid";
    QTest::newRow("entity") << "/Plinthwork/LM/Defaults/Entity/" << "#0000ff" << "#b8cc55" << "Solid";
    QTest::newRow("associative link") << "/Plinthwork/LM/Defaults/AssociativeLink/" << "#0000ff" << "#b8cc55"
                                      << "Solid";
    QTest::newRow("inheritance") << "/Plinthwork/LM/Defaults/Inheritance/" << "#0000ff" << "#b8cc55" << "Solid";
    QTest::newRow("inheritance link") << "/Plinthwork/LM/Defaults/InheritanceLink/" << "#0000ff" << "#b8cc55"
                                      << "Solid";
    QTest::newRow("relationship") << "/Plinthwork/LM/Defaults/Relationship/" << "#0000ff" << "#ffffff" << "Solid";
}

void tst_Preferences::firstStartWritesDefaults()
{
    QFETCH(QString, prefix);
    QFETCH(QString, pen);
    QFETCH(QString, brush);
    QFETCH(QString, style);
    // Constructing the dialog over empty settings writes the defaults. The line style and width
    // are Solid and 1 for every row.
    WQPreferences prefs;
    QCOMPARE(value(prefix + "Line/Color").toString(), pen);
    QCOMPARE(value(prefix + "Line/Style").toString(), QStringLiteral("Solid"));
    QCOMPARE(value(prefix + "Line/Width").toInt(), 1);
    QCOMPARE(value(prefix + "Fill/Color").toString(), brush);
    QCOMPARE(value(prefix + "Fill/Style").toString(), style);
    // Fifty keys in all, for every prefix together. The same count is checked in each row, because
    // each row starts from cleared settings.
    QCOMPARE(QSettings().allKeys().size(), 50);
    // The pages show what was written.
    QCOMPARE(page<PLWPrefLine>(&prefs, prefix)->getPen().color().name(), pen);
    // The pages are found by the row's prefix, so each pen and brush comes from the page of that
    // prefix.
    QCOMPARE(page<PLWPrefFill>(&prefs, prefix)->getBrush().color().name(), brush);
}

void tst_Preferences::storedDefaultsAreKept()
{
    { WQPreferences first; }
    QSettings().setValue(QStringLiteral("/Plinthwork/PM/Defaults/Table/Line/Color"), QStringLiteral("#123456"));
    QSettings().remove(QStringLiteral("/Plinthwork/LM/Defaults/Entity"));
    // The key count after the removal. The second dialog neither restores the Entity keys nor
    // overwrites the changed colour, so the count must stay the same.
    const int keys = QSettings().allKeys().size();
    {
        WQPreferences second;
        QCOMPARE(page<PLWPrefLine>(&second, "/Plinthwork/PM/Defaults/Table/")->getPen().color(), QColor(0x12, 0x34, 0x56));
    }
    QCOMPARE(value("/Plinthwork/PM/Defaults/Table/Line/Color").toString(), QStringLiteral("#123456"));
    QCOMPARE(QSettings().allKeys().size(), keys);

    // Asked for, the defaults come back.
    WQPreferences third;
    // slotLoadDefault rewrites the defaults, including the removed Entity group, and the table
    // page shows blue again.
    third.slotLoadDefault();
    QCOMPARE(value("/Plinthwork/PM/Defaults/Table/Line/Color").toString(), QStringLiteral("#0000ff"));
    QCOMPARE(value("/Plinthwork/LM/Defaults/Entity/Fill/Color").toString(), QStringLiteral("#b8cc55"));
    QCOMPARE(page<PLWPrefLine>(&third, "/Plinthwork/PM/Defaults/Table/")->getPen().color(), QColor(0, 0, 0xff));
}

void tst_Preferences::loadDefaultKeepsEditorPages()
{
    WQPreferences prefs;
    // Each editor page is set away from its default. With otherFamily and the odd sizes 21 and 23,
    // every change is visible.
    page<PLWPSQLEditorSQL>(&prefs)->setFont(QFont(otherFamily(), 21));
    page<PLWPSQLEditorComments>(&prefs)->setFileComment(QStringLiteral("-- file"));
    page<PLWPrefHighlight>(&prefs)->setColor(0, QColor(1, 2, 3));
    page<PLWPrefTitle>(&prefs)->setTemplate(QStringLiteral("%NAME% only"));
    page<PLWPSQLEditorDefaultLogin>(&prefs)->setUserID(QStringLiteral("ann"));
    page<PLWPSQLEditorGeneral>(&prefs)->setWorkspaceDir(QStringLiteral("/tmp/work"));
    page<PLWPrefFont>(&prefs)->setFont(QFont(otherFamily(), 23));
    page<PLWPrefLine>(&prefs, diagram)->setPen(QPen(QBrush(Qt::red), 5, Qt::DotLine));

    // Resetting keeps the values of the SQL font, comment, highlight, title and login pages. It
    // resets the general, font and line pages.
    prefs.slotLoadDefault();
    QCOMPARE(page<PLWPSQLEditorSQL>(&prefs)->getFont().pointSize(), 21);
    QCOMPARE(page<PLWPSQLEditorComments>(&prefs)->getFileComment(), QStringLiteral("-- file"));
    QCOMPARE(page<PLWPrefHighlight>(&prefs)->getColor(0), QColor(1, 2, 3));
    QCOMPARE(page<PLWPrefTitle>(&prefs)->getTemplate(), QStringLiteral("%NAME% only"));
    QCOMPARE(page<PLWPSQLEditorDefaultLogin>(&prefs)->getUserID(), QStringLiteral("ann"));
    // General, font, line and fill pages are reset.
    QCOMPARE(page<PLWPSQLEditorGeneral>(&prefs)->getWorkspaceDir(), QString());
    // The reset font page takes the point size of a default-constructed QFont.
    QCOMPARE(page<PLWPrefFont>(&prefs)->getFont().pointSize(), QFont().pointSize());
    QCOMPARE(page<PLWPrefLine>(&prefs, diagram)->getPen(), QPen(QBrush(Qt::black), 1, Qt::SolidLine));
}

// Page x key x reader: each page writes through the dialog's OK, and the
// key's reader (as the reader spells the key) sees the value.
void tst_Preferences::pagesWriteWhatReadersRead()
{
    const QString family = otherFamily();
    // The dialog is owned here. Its page is the WQPreferences object, which must cast, and the
    // dialog has to offer Apply and Default buttons besides OK.
    std::unique_ptr<PLWPropDialog> dialog(WQPreferences::createDialog(nullptr));
    auto *prefs = qobject_cast<WQPreferences *>(dialog->getPage());
    QVERIFY(prefs);
    QVERIFY(dialog->getApplyButton() && dialog->getDefaultButton());
    QVERIFY(dialog->isModal());

    auto *font = page<PLWPrefFont>(prefs);
    QFont f(family, 13);
    f.setBold(true);
    f.setItalic(true);
    f.setUnderline(true);
    f.setStrikeOut(true);
    font->setFont(f);
    font->setColor(QColor(0x11, 0x22, 0x33));
    font->setWordWrap(false);
    font->setTruncate(false);
    font->setTextField(1);
    page<PLWPrefLine>(prefs, diagram)->setPen(QPen(QBrush(QColor(0x44, 0x55, 0x66)), 3, Qt::DashDotLine));
    page<PLWPrefFill>(prefs, diagram)->setBrush(QBrush(QColor(0x77, 0x88, 0x99), Qt::Dense3Pattern));
    page<PLWPrefTitle>(prefs)->setTemplate(QStringLiteral("%NAME%\n%MDATE%"));
    page<PLWPrefLine>(prefs, "/Plinthwork/PM/Defaults/Table/")->setPen(QPen(QBrush(QColor(0xaa, 0, 0)), 2, Qt::DotLine));
    page<PLWPrefFill>(prefs, "/Plinthwork/PM/Defaults/Table/")->setBrush(QBrush(QColor(0, 0xbb, 0), Qt::CrossPattern));
    page<PLWPrefLine>(prefs, "/Plinthwork/PM/Defaults/Reference/")->setPen(QPen(QBrush(QColor(0, 0, 0xcc)), 4, Qt::DashLine));
    page<PLWPrefFill>(prefs, "/Plinthwork/LM/Defaults/Relationship/")->setBrush(QBrush(QColor(0xdd, 0, 0xdd), Qt::SolidPattern));
    page<PLWPSQLEditorSQL>(prefs)->setFont(QFont(family, 19));
    page<PLWPrefHighlight>(prefs)->setColor(qzwidgets::SqlHighlighter::Comment, QColor(0x0a, 0x0b, 0x0c));
    page<PLWPSQLEditorComments>(prefs)->setStatementComment(QStringLiteral("-- %NAME%"));
    page<PLWPSQLEditorGeneral>(prefs)->setWorkspaceDir(QStringLiteral("/srv/models"));
    page<PLWPSQLEditorDefaultLogin>(prefs)->setDataSourceName(QStringLiteral("ordersdb"));
    page<PLWPSQLEditorDefaultLogin>(prefs)->setUserID(QStringLiteral("ann"));
    // OK writes every page to the settings and accepts the dialog. Everything below reads those
    // written values.
    dialog->getOkButton()->click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));

    const PLWSettings s;
    // The readers get fallbacks: the table's blue pen and green brush, default ones for the
    // others. If a key were missing, the fallback would show up and the comparison would fail.
    const QPen tablePen = s.readLinePrefEntry("/Plinthwork/PM/Defaults/Table/", QPen(QColor(0, 0, 0xff)));
    const QBrush tableBrush = s.readFillPrefEntry("/Plinthwork/PM/Defaults/Table/", QBrush(QColor(0, 0xff, 0)));
    const QPen referencePen = s.readLinePrefEntry("/Plinthwork/PM/Defaults/Reference/", QPen());
    const QBrush relationshipBrush = s.readFillPrefEntry("/Plinthwork/LM/Defaults/Relationship/", QBrush());
    WQWorkspace workspace(nullptr, nullptr);
    QTextDocument text;
    // Built after OK, so the highlighter loads the colours just written. Only the comment colour
    // was changed; the keyword colour must still be the default.
    qzwidgets::SqlHighlighter highlighter(&text, QStringLiteral("SQL92"));

    // One check: the page that wrote, the reader that reads, the value it got and the value
    // expected.
    struct Row
    {
        const char *page;
        const char *reader;
        QVariant read;
        QVariant expected;
    };
    // The diagram's keys are those of its preference loader.
    const QString d = QLatin1String(diagram);
    // Colours are parsed from their stored names into QColor. Pen, brush and style checks are
    // reduced to bool, so that every row compares two QVariants.
    const Row rows[] = {
        {"font", "diagram Font/Family", value(d + "Font/Family"), family},
        {"font", "diagram Font/PointSize", value(d + "Font/PointSize").toInt(), 13},
        {"font", "diagram Font/Bold", value(d + "Font/Bold").toBool(), true},
        {"font", "diagram Font/Italic", value(d + "Font/Italic").toBool(), true},
        {"font", "diagram Font/Underline", value(d + "Font/Underline").toBool(), true},
        {"font", "diagram Font/StrikeOut", value(d + "Font/StrikeOut").toBool(), true},
        {"font", "diagram Font/Color", QColor(value(d + "Font/Color").toString()), QColor(0x11, 0x22, 0x33)},
        {"font", "diagram Text/Wordwrap", value(d + "Text/Wordwrap").toBool(), false},
        {"font", "diagram Text/Truncate", value(d + "Text/Truncate").toBool(), false},
        {"font", "diagram Text/Field", value(d + "Text/Field").toInt(), 1},
        {"line", "diagram Line/Color", QColor(value(d + "Line/Color").toString()), QColor(0x44, 0x55, 0x66)},
        {"line", "diagram Line/Style", PLWPenStyleComboBox::getPenStyle(value(d + "Line/Style").toString()) == Qt::DashDotLine, true},
        {"line", "diagram Line/Width", value(d + "Line/Width").toInt(), 3},
        {"fill", "diagram Fill/Color", QColor(value(d + "Fill/Color").toString()), QColor(0x77, 0x88, 0x99)},
        {"fill", "diagram Fill/Style", PLWBrushStyleComboBox::getBrushStyle(value(d + "Fill/Style").toString()) == Qt::Dense3Pattern, true},
        {"title", "title block Title/Template", value(d + "Title/Template"), QStringLiteral("%NAME%\n%MDATE%")},
        {"table line", "table box pen", tablePen == QPen(QBrush(QColor(0xaa, 0, 0)), 2, Qt::DotLine), true},
        {"table fill", "table box brush", tableBrush == QBrush(QColor(0, 0xbb, 0), Qt::CrossPattern), true},
        {"reference line", "reference pen", referencePen == QPen(QBrush(QColor(0, 0, 0xcc)), 4, Qt::DashLine), true},
        {"relationship fill", "relationship brush", relationshipBrush == QBrush(QColor(0xdd, 0, 0xdd)), true},
        {"editor", "SQL editor FontFamily", value("/Plinthwork/SQLFileEditorEditorArea/Defaults/FontFamily"), family},
        {"editor", "SQL editor FontPoints", value("/Plinthwork/SQLFileEditorEditorArea/Defaults/FontPoints").toInt(), 19},
        {"highlight", "highlighter comment colour", highlighter.commentFormat().foreground().color(), QColor(0x0a, 0x0b, 0x0c)},
        {"highlight", "highlighter keyword colour", highlighter.keywordFormat().foreground().color(),
         qzwidgets::SqlHighlighter::defaultColor(qzwidgets::SqlHighlighter::Keyword)},
        {"comments", "statement comment", value("/Plinthwork/SQLFileEditorEditorArea/Defaults/Comments/Statement"), QStringLiteral("-- %NAME%")},
        {"general", "workspace default folder", workspace.getDefaultDirectory(), QStringLiteral("/srv/models")},
        {"project", "default data source", value("/Plinthwork/SQLConnection/Defaults/DataSourceName"), QStringLiteral("ordersdb")},
        {"project", "default user", value("/Plinthwork/SQLConnection/Defaults/UserID"), QStringLiteral("ann")},
    };
    // Each failing row names its page and reader, followed by both values as strings.
    for (const Row &row : rows)
        QVERIFY2(row.read == row.expected,
                 qPrintable(QStringLiteral("%1 -> %2: %3, expected %4")
                                .arg(QLatin1String(row.page), QLatin1String(row.reader), row.read.toString(),
                                     row.expected.toString())));
}

// The window's format defaults read what the preferences wrote.
void tst_Preferences::shellReadsFormatDefaults()
{
    // The preferences are applied and destroyed before the window is built. The window reads its
    // format defaults when it is constructed.
    const QString family = otherFamily();
    {
        WQPreferences prefs;
        page<PLWPrefFont>(&prefs)->setFont(QFont(family, 15));
        page<PLWPrefFont>(&prefs)->setColor(QColor(0x10, 0x20, 0x30));
        page<PLWPrefLine>(&prefs, diagram)->setPen(QPen(QBrush(QColor(0x40, 0x50, 0x60)), 4, Qt::DashLine));
        page<PLWPrefFill>(&prefs, diagram)->setBrush(QBrush(QColor(0x70, 0x80, 0x90), Qt::HorPattern));
        page<PLWPSQLEditorSQL>(&prefs)->setFont(QFont(family, 18));
        prefs.slotApply();
    }
    Schemawright w(nullptr);
    // Looks up a colour action by object name. A missing action gives an invalid QColor, which
    // fails the comparison.
    auto color = [&w](const char *name) {
        auto *action = w.findChild<qzwidgets::SelectColorAction *>(QLatin1String(name));
        return action ? action->getCurrentColor() : QColor();
    };
    auto *fontChooser = w.findChild<PLWFont *>();
    QToolBar *line = w.findChild<QToolBar *>(QStringLiteral("Line"));
    QToolBar *fill = w.findChild<QToolBar *>(QStringLiteral("Fill"));
    QVERIFY(fontChooser && line && fill);
    QCOMPARE(fontChooser->getFont().family(), family);
    QCOMPARE(fontChooser->getFont().pointSize(), 15);
    QCOMPARE(color("slotApplyFontColor"), QColor(0x10, 0x20, 0x30));
    QCOMPARE(color("slotApplyLineColor"), QColor(0x40, 0x50, 0x60));
    // DashLine appears in the pen style box as "Dash", and HorPattern in the brush style box as
    // "Horizontal".
    QCOMPARE(line->findChild<PLWPenStyleComboBox *>()->currentText(), QStringLiteral("Dash"));
    QCOMPARE(line->findChild<QSpinBox *>()->value(), 4);
    QCOMPARE(color("slotApplyFillColor"), QColor(0x70, 0x80, 0x90));
    QCOMPARE(fill->findChild<PLWBrushStyleComboBox *>()->currentText(), QStringLiteral("Horizontal"));
    // The text editor manager takes the SQL editor font, family and 18 points, not the diagram
    // font of 15 points.
    QCOMPARE(PLWTextEditorManager::manager()->font().family(), family);
    QCOMPARE(PLWTextEditorManager::manager()->font().pointSize(), 18);
}

// A stored family this machine lacks is shown and written back as the
// user's choice, not as the installed family that stands in for it.
void tst_Preferences::missingFamilyIsKept()
{
    const QString missing = QStringLiteral("Nowhere Grotesk 7");
    // Precondition: the family is not installed, and the font system substitutes another name for
    // it.
    QVERIFY(QFontInfo(QFont(missing)).family() != missing);
    const QString diagramFamily = QLatin1String(diagram) + QLatin1String("Font/Family");
    const QString editorFamily = QStringLiteral("/Plinthwork/SQLFileEditorEditorArea/Defaults/FontFamily");
    { WQPreferences first; }
    QSettings().setValue(diagramFamily, missing);
    QSettings().setValue(editorFamily, missing);
    {
        WQPreferences prefs;
        QCOMPARE(page<PLWPrefFont>(&prefs)->getFont().family(), missing);
        QCOMPARE(page<PLWPSQLEditorSQL>(&prefs)->getFont().family(), missing);
        auto *box = page<PLWPrefFont>(&prefs)->findChild<QFontComboBox *>();
        QVERIFY(box);
        // The font box shows the stored name, not the substitute family.
        QCOMPARE(box->currentText(), missing);
        // Applying unchanged pages writes the missing name back, as the checks that follow
        // confirm.
        prefs.slotApply();
    }
    QCOMPARE(value(diagramFamily).toString(), missing);
    QCOMPARE(value(editorFamily).toString(), missing);

    // Chosen in the box, an installed family replaces it.
    const QString other = otherFamily();
    {
        WQPreferences prefs;
        auto *box = page<PLWPrefFont>(&prefs)->findChild<QFontComboBox *>();
        // Only the diagram font box changes. The diagram key takes the installed family, and the
        // SQL editor key keeps the missing name.
        box->setCurrentIndex(box->findText(other));
        prefs.slotApply();
    }
    QCOMPARE(value(diagramFamily).toString(), other);
    QCOMPARE(value(editorFamily).toString(), missing);
}

// The default login keeps a data source and a user, never a password.
void tst_Preferences::loginStoresNoPassword()
{
    WQPreferences prefs;
    auto *login = page<PLWPSQLEditorDefaultLogin>(&prefs);
    // No field hides its input, so the page has no password field.
    for (QLineEdit *edit : login->findChildren<QLineEdit *>())
        QCOMPARE(edit->echoMode(), QLineEdit::Normal);
    login->setDataSourceName(QStringLiteral("ordersdb"));
    login->setUserID(QStringLiteral("ann"));
    prefs.slotApply();
    for (const QString &key : QSettings().allKeys()) {
        // Case-insensitive, so keys named like "Password" or "PWD" are caught as well.
        QVERIFY2(!key.contains(QLatin1String("pass"), Qt::CaseInsensitive), qPrintable(key));
        QVERIFY2(!key.contains(QLatin1String("pwd"), Qt::CaseInsensitive), qPrintable(key));
    }
    QSettings s;
    // QSettings ignores a leading slash, so this group matches the keys written under
    // "/Plinthwork/...". Exactly two keys are in it.
    s.beginGroup(QStringLiteral("Plinthwork/SQLConnection/Defaults"));
    QCOMPARE(s.allKeys(), (QStringList{"DataSourceName", "UserID"}));
}

void tst_Preferences::titleMacros()
{
    WQPreferences prefs;
    auto *title = page<PLWPrefTitle>(&prefs);
    // Default template: name, author and creation date, one per line. The macro box offers 12
    // entries.
    QCOMPARE(title->getTemplate(), QStringLiteral("%NAME%\n%AUTHOR%\n%CDATE%"));
    QCOMPARE(title->getMacroBox()->count(), 12);
    title->setTemplate(QStringLiteral("By "));
    title->getMacroBox()->setCurrentIndex(0);
    // Index 0 inserts "%AUTHOR%", and the macro lands in front of the existing text "By ".
    title->slotInsertMacros();
    QCOMPARE(title->getTemplate(), QStringLiteral("%AUTHOR%By "));
}

// Runs the tests under a QApplication, which the dialogs and the font combo box need.
QTEST_MAIN(tst_Preferences)
#include "tst_preferences.moc"
