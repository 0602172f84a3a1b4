// The type definition that columns and domains share: arguments read
// from a type text, the type with arguments under the grammar for both
// owners alike, the element part (each field to its attribute and back, for
// a column and a domain), what loading keeps, and a plug-in's overrides of
// the accessors on the way into and out of the element and the pages.
#include "PMColumn.h"
#include "PMDomain.h"
#include "PMModel.h"
#include "PMPropTypeDef.h"
#include "PMTableNormal.h"
#include "PMTestKit.h"
#include "PMTestObjects.h"
#include "PMTypeDef.h"

#include <QApplication>
#include <QDomDocument>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A plug-in's domain that adjusts what it is given and what it answers.
class OwnDomain : public PMDomain
{
    Q_OBJECT
public:
    explicit OwnDomain(PMModel *model) : PMDomain(model, nullptr) {}
    QString getSQLCreate(bool) override { return QString(); }
    QString getSQLDrop(bool) override { return QString(); }
    // Appends "0" before storing, so a scale given as "2" is kept as "20"; ownerOverridesAreUsed
    // counts on this to see whether loading and the pages went through the override.
    void setScale(const QString &text) override { PMDomain::setScale(text + QStringLiteral("0")); }
    // Prefixes "own " to the stored default, so a default set to "0" reads back as "own 0", which
    // is what the saved element must show if saving reads through this getter.
    QString getDefault() override { return QStringLiteral("own ") + PMDomain::getDefault(); }
};

// One field of the definition: how a test sets it and reads it back as
// text, and the attribute it is written to.
struct Field {
    // The element attribute the field is saved to; it also names the field's data row in
    // elementPart_data.
    const char *attribute;
    std::function<void(PMTypeDef *, const QString &)> set;
    std::function<QString(PMTypeDef *)> get;
};

// Wraps a text setter and getter given as member pointers in lambdas, so text fields, flags and
// the value list all share the one Field shape.
Field textField(const char *attribute, void (PMTypeDef::*setter)(const QString &), QString (PMTypeDef::*getter)())
{
    return {attribute, [setter](PMTypeDef *s, const QString &v) { (s->*setter)(v); },
            [getter](PMTypeDef *s) { return (s->*getter)(); }};
}

// Only the exact text "1" sets the flag; every other text clears it. Read back, true gives "1" and
// false gives empty text, so a flag set from "1" compares equal as text after a round trip.
Field flagField(const char *attribute, void (PMTypeDef::*setter)(bool), bool (PMTypeDef::*getter)())
{
    return {attribute, [setter](PMTypeDef *s, const QString &v) { (s->*setter)(v == QLatin1String("1")); },
            [getter](PMTypeDef *s) { return (s->*getter)() ? QStringLiteral("1") : QString(); }};
}

// Built once on first call and returned by reference, so the pointers that field() hands out stay
// valid for the rest of the run.
const QList<Field> &fields()
{
    // The value list is joined and split on '|': "A|b c|" becomes "A", "b c" and an empty last
    // value, and joins back to the same text.
    static const QList<Field> all = {
        textField("DataType", &PMTypeDef::setDataType, &PMTypeDef::getDataType),
        textField("Length", &PMTypeDef::setLength, &PMTypeDef::getLength),
        textField("Precision1", &PMTypeDef::setPrecision1, &PMTypeDef::getPrecision1),
        textField("Precision2", &PMTypeDef::setPrecision2, &PMTypeDef::getPrecision2),
        textField("Scale", &PMTypeDef::setScale, &PMTypeDef::getScale),
        textField("Array", &PMTypeDef::setVector, &PMTypeDef::getVector),
        textField("Minimum", &PMTypeDef::setMinimum, &PMTypeDef::getMinimum),
        textField("Maximum", &PMTypeDef::setMaximum, &PMTypeDef::getMaximum),
        textField("Default", &PMTypeDef::setDefault, &PMTypeDef::getDefault),
        textField("Format", &PMTypeDef::setFormat, &PMTypeDef::getFormat),
        textField("Unit", &PMTypeDef::setUnit, &PMTypeDef::getUnit),
        flagField("ForceUpperCase", &PMTypeDef::setForceUpperCase, &PMTypeDef::getForceUpperCase),
        flagField("ForceLowerCase", &PMTypeDef::setForceLowerCase, &PMTypeDef::getForceLowerCase),
        flagField("RestrictModify", &PMTypeDef::setRestrictModify, &PMTypeDef::getRestrictModify),
        textField("ServerCheckName", &PMTypeDef::setServerCheckName, &PMTypeDef::getServerCheckName),
        textField("ServerCheck", &PMTypeDef::setServerCheck, &PMTypeDef::getServerCheck),
        textField("ClientCheckName", &PMTypeDef::setClientCheckName, &PMTypeDef::getClientCheckName),
        textField("ClientCheck", &PMTypeDef::setClientCheck, &PMTypeDef::getClientCheck),
        {"ValueList", [](PMTypeDef *s, const QString &v) { s->setValues(v.split(QLatin1Char('|'))); },
         [](PMTypeDef *s) { return s->getValues().join(QLatin1Char('|')); }},
    };
    return all;
}

// Linear search by attribute name; returns null when no field has that name, which elementPart
// checks before using the result.
const Field *field(const QString &attribute)
{
    for (const Field &f : fields())
        if (QLatin1String(f.attribute) == attribute)
            return &f;
    return nullptr;
}

// The attributes of an element, without those every object writes.
QStringList typeAttributes(const QDomElement &e)
{
    QStringList out;
    // Attribute order in a named node map is not fixed, so the names are gathered and then sorted
    // at the end.
    const QDomNamedNodeMap map = e.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QString name = map.item(i).nodeName();
        // These three attributes are written for every saved object, whatever its type fields
        // hold, so only the type part's own attributes are left to compare.
        if (name != QLatin1String("OID") && name != QLatin1String("NextOID") && name != QLatin1String("Name"))
            out << name;
    }
    out.sort();
    return out;
}

} // namespace

// Each slot makes its own model through newModel() and holds it in a unique_ptr, so the model is
// freed when the slot ends.
class TestPMTypeDef : public pmtest::ModelTest
{
    Q_OBJECT

private slots:
    void writtenArgs_data();
    void writtenArgs();
    void sameTextForColumnAndDomain_data();
    void sameTextForColumnAndDomain();
    void elementPart_data();
    void elementPart();
    void loadingKeepsAndAppends();
    void ownerOverridesAreUsed();
};

// Each row gives a type text and what readWrittenArgs must split it into. For "timestamp(3) with
// time zone" the group is cut out and the text on both sides is joined as the base, "timestamp
// with time zone", with arguments "3". toLength is true only when an argument group comes before
// an array.
void TestPMTypeDef::writtenArgs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<bool>("toLength");
    // the array text, or "-" for none
    QTest::addColumn<QString>("array");
    QTest::newRow("bare name") << "INTEGER" << false << "" << "" << false << "-";
    QTest::newRow("empty") << "" << false << "" << "" << false << "-";
    QTest::newRow("one argument") << "VARCHAR(20)" << true << "VARCHAR" << "20" << false << "-";
    QTest::newRow("two, blanks kept") << "DECIMAL(12, 4)" << true << "DECIMAL" << "12, 4" << false << "-";
    QTest::newRow("text after group") << "timestamp(3) with time zone" << true << "timestamp with time zone" << "3" << false << "-";
    // A group with no closing bracket still counts as found, and everything after the open bracket
    // becomes the arguments.
    QTest::newRow("unclosed") << "CHAR(5" << true << "CHAR" << "5" << false << "-";
    // A second open bracket ends the arguments, so "A(1(2))" gives "1".
    QTest::newRow("nested open ends it") << "A(1(2))" << true << "A" << "1" << false << "-";
    QTest::newRow("array with length") << "VARCHAR(20)[5]" << true << "VARCHAR" << "20" << true << "5";
    QTest::newRow("array only") << "INTEGER[3]" << true << "INTEGER" << "" << false << "3";
    QTest::newRow("empty array") << "INTEGER[]" << true << "INTEGER" << "" << false << "";
    // Only the first bracket group is read as the array; "[4]" is dropped.
    QTest::newRow("second array ignored") << "INTEGER[3][4]" << true << "INTEGER" << "" << false << "3";
}

void TestPMTypeDef::writtenArgs()
{
    QFETCH(QString, text);
    QFETCH(bool, found);
    QFETCH(QString, base);
    QFETCH(QString, arguments);
    QFETCH(bool, toLength);
    QFETCH(QString, array);
    const PMTypeDef::WrittenArgs written = PMTypeDef::readWrittenArgs(text);
    QCOMPARE(written.found, found);
    QCOMPARE(written.base, base);
    QCOMPARE(written.arguments, arguments);
    QCOMPARE(written.toLength, toLength);
    // The "-" marker in the data means no array, so the array text is compared only when one was
    // found.
    QCOMPARE(written.hasArray, array != QLatin1String("-"));
    if (written.hasArray)
        QCOMPARE(written.array, array);
}

// Rows feed the same four arguments to a column and to a domain. "scale only" writes the missing
// length as 0, giving "DECIMAL(0,2)". In "unused argument" the first precision is dropped because
// DECIMAL's text has no place for it. A type the grammar does not know gives empty text.
void TestPMTypeDef::sameTextForColumnAndDomain_data()
{
    // length, first precision, second precision, scale
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("withArgs");
    QTest::newRow("length") << "VARCHAR" << QStringList{"20", "", "", ""} << "VARCHAR(20)";
    QTest::newRow("length and scale") << "DECIMAL" << QStringList{"10", "", "", "2"} << "DECIMAL(10,2)";
    QTest::newRow("scale only") << "DECIMAL" << QStringList{"", "", "", "2"} << "DECIMAL(0,2)";
    QTest::newRow("unused argument") << "DECIMAL" << QStringList{"10", "7", "", ""} << "DECIMAL(10)";
    QTest::newRow("two groups") << "INTERVAL" << QStringList{"", "2", "3", ""} << "INTERVAL HOUR(2) TO SECOND(3)";
    QTest::newRow("empty group, text after") << "timestamp" << QStringList{"", "", "", ""} << "timestamp with time zone";
    QTest::newRow("synonym") << "double precision" << QStringList{"", "", "", ""} << "DOUBLE";
    QTest::newRow("unknown type") << "NOPE" << QStringList{"5", "", "", ""} << "";
}

void TestPMTypeDef::sameTextForColumnAndDomain()
{
    QFETCH(QString, type);
    QFETCH(QStringList, arguments);
    QFETCH(QString, withArgs);
    std::unique_ptr<PMModel> m(newModel());
    PMColumn *column = pmtest::addColumn(m->getNewTable(QPoint(0, 0)), QStringLiteral("c"));
    PMDomain *domain = m->getNewDomain();
    // The same steps run on both owners through their shared base, so any difference between
    // column and domain shows as a failed compare.
    for (PMTypeDef *typeDef : {static_cast<PMTypeDef *>(column), static_cast<PMTypeDef *>(domain)}) {
        typeDef->setLength(arguments.at(0));
        typeDef->setPrecision1(arguments.at(1));
        typeDef->setPrecision2(arguments.at(2));
        typeDef->setScale(arguments.at(3));
        // The type is set last, after all four arguments, which is the order in which the
        // arguments reach the written text.
        typeDef->setDataType(type);
        QCOMPARE(typeDef->getDataTypeWithArgs(), withArgs);
        // The plain type keeps the name as given even when the text with arguments differs, as in
        // "double precision" against "DOUBLE".
        QCOMPARE(typeDef->getDataType(), type);
        // The arguments take effect when the type is set again.
        typeDef->setLength(QStringLiteral("99"));
        QCOMPARE(typeDef->getDataTypeWithArgs(), withArgs);
    }
}

// One row per field. Flags get "1"; the two checks get text with quotes and the characters '<',
// '&' and '>'; the value list gets a space and an empty last value; every other field gets its
// attribute name plus " 7", for example "Length 7".
void TestPMTypeDef::elementPart_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");
    // whether the file holds the value encoded, with a size beside it
    QTest::addColumn<bool>("encoded");
    for (const Field &f : fields()) {
        const QString name = QLatin1String(f.attribute);
        const bool flag = name.startsWith(QLatin1String("Force")) || name == QLatin1String("RestrictModify");
        const bool check = name == QLatin1String("ServerCheck") || name == QLatin1String("ClientCheck");
        const QString value = flag ? QStringLiteral("1")
                              : check ? QStringLiteral("id > 0 AND \"x\" <> '<&>'")
                              : name == QLatin1String("ValueList") ? QStringLiteral("A|b c|")
                                                                    : name + QStringLiteral(" 7");
        // The encoded column is true only for the two check fields.
        QTest::newRow(f.attribute) << name << value << check;
    }
}

// For each owner one field is set, the owner is saved, and the element must hold just that field's
// part; it is then loaded into a fresh owner of the same kind and read back. At the end a column
// and a domain must have written the same attribute names.
void TestPMTypeDef::elementPart()
{
    QFETCH(QString, attribute);
    QFETCH(QString, value);
    QFETCH(bool, encoded);
    const Field *f = field(attribute);
    QVERIFY(f);
    std::unique_ptr<PMModel> m(newModel());
    PMTableNormal *table = m->getNewTable(QPoint(0, 0));
    PMColumn *column = pmtest::addColumn(table, QStringLiteral("c"));
    PMDomain *domain = m->getNewDomain();
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    // Index 0 holds the column's attribute names, index 1 the domain's.
    QStringList written[2];
    int i = 0;
    for (PMTypeDef *typeDef : {static_cast<PMTypeDef *>(column), static_cast<PMTypeDef *>(domain)}) {
        f->set(typeDef, value);
        // Saving goes through each concrete owner's own doSave.
        QDomElement e = typeDef == column ? column->doSave(&doc, &root) : domain->doSave(&doc, &root);
        // The field's attribute (or child), and nothing else of the part.
        if (attribute == QLatin1String("ValueList")) {
            QVERIFY(typeAttributes(e).isEmpty());
            QCOMPARE(e.firstChildElement().tagName(), attribute);
        } else if (encoded) {
            // An encoded field writes its value and a second attribute named after it with "Size"
            // appended.
            QCOMPARE(typeAttributes(e), (QStringList{attribute, attribute + QStringLiteral("Size")}));
            // The stored text must differ from the plain value, so the value is not written as it
            // stands.
            QVERIFY(e.attribute(attribute) != value);
        } else {
            QCOMPARE(typeAttributes(e), QStringList{attribute});
            QCOMPARE(e.attribute(attribute), value);
        }
        written[i++] = typeAttributes(e);

        // Read back into a new owner of the same kind.
        PMTypeDef *back = nullptr;
        if (typeDef == column) {
            // A new owner starts without the value, so whatever the getter returns can only have
            // come from the element.
            PMColumn *other = table->getNewColumn();
            other->doLoad(&e);
            back = other;
        } else {
            PMDomain *other = m->getNewDomain();
            other->doLoad(&e);
            back = other;
        }
        QCOMPARE(f->get(back), value);
    }
    QCOMPARE(written[0], written[1]);
}

// Values are set first and the element is then loaded over them. Traced: Length="" keeps "9",
// ForceUpperCase="0" clears the flag, RestrictModify="" keeps it set, the value "B" is added after
// "A", and Scale="4" is used, not Decimal="3".
void TestPMTypeDef::loadingKeepsAndAppends()
{
    std::unique_ptr<PMModel> m(newModel());
    PMTableNormal *table = m->getNewTable(QPoint(0, 0));
    PMColumn *column = pmtest::addColumn(table, QStringLiteral("c"));
    PMDomain *domain = m->getNewDomain();
    QDomDocument doc;
    // The element carries both Scale and Decimal, and a second Value with no Val attribute, which
    // must add nothing to the list.
    QVERIFY(doc.setContent(QStringLiteral("<e Name=\"x\" Length=\"\" Scale=\"4\" Decimal=\"3\" ForceUpperCase=\"0\" RestrictModify=\"\">"
                                          "<ValueList><Value Val=\"B\"/><Value/></ValueList></e>")));
    QDomElement e = doc.documentElement();
    for (PMTypeDef *typeDef : {static_cast<PMTypeDef *>(column), static_cast<PMTypeDef *>(domain)}) {
        typeDef->setLength(QStringLiteral("9"));
        typeDef->setForceUpperCase(true);
        typeDef->setRestrictModify(true);
        typeDef->setValues({QStringLiteral("A")});
        if (typeDef == column)
            column->doLoad(&e);
        else
            domain->doLoad(&e);
        // An empty attribute keeps the value, "0" clears a flag, values add.
        QCOMPARE(typeDef->getLength(), QStringLiteral("9"));
        QVERIFY(!typeDef->getForceUpperCase());
        QVERIFY(typeDef->getRestrictModify());
        QCOMPARE(typeDef->getValues(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        QCOMPARE(typeDef->getScale(), QStringLiteral("4"));
    }
    // "Decimal" is the column's older name of the scale; "Scale" wins.
    QDomDocument old;
    QVERIFY(old.setContent(QStringLiteral("<e Name=\"y\" Decimal=\"3\"/>")));
    QDomElement oldElement = old.documentElement();
    PMColumn *oldColumn = table->getNewColumn();
    oldColumn->doLoad(&oldElement);
    QCOMPARE(oldColumn->getScale(), QStringLiteral("3"));
    // A domain does not read Decimal, so with no Scale attribute its scale stays empty.
    PMDomain *oldDomain = m->getNewDomain();
    oldDomain->doLoad(&oldElement);
    QVERIFY(oldDomain->getScale().isEmpty());
}

// Traced through the override: default "0" is saved as "own 0"; Scale "2" in the element loads as
// "20"; the page shows "20"; typing "5" and applying stores "50". Each step shows which accessor
// the path used.
void TestPMTypeDef::ownerOverridesAreUsed()
{
    std::unique_ptr<PMModel> m(newModel());
    // Made directly rather than through the model's getNewDomain, so that the object carrying the
    // overrides is the one that is saved and loaded.
    auto *domain = new OwnDomain(m.get());
    domain->setName(QStringLiteral("d"));
    domain->setDefault(QStringLiteral("0"));
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    // The writer reads through the getters, the reader writes through the
    // setters, and so do the shared pages.
    QDomElement e = domain->doSave(&doc, &root);
    QCOMPARE(e.attribute(QStringLiteral("Default")), QStringLiteral("own 0"));
    // The scale is put into the saved element by hand so that loading has a scale to pass through
    // setScale.
    e.setAttribute(QStringLiteral("Scale"), QStringLiteral("2"));
    auto *back = new OwnDomain(m.get());
    back->doLoad(&e);
    QCOMPARE(back->getScale(), QStringLiteral("20"));
    PMPropTypeArgs args(back, true, nullptr);
    // The page is given a DECIMAL syntax with a scale argument before its scale editor is read.
    args.slotDataTypeSyntax(QStringLiteral("DECIMAL(n,s)"));
    QCOMPARE(args.getEditors().scale->text(), QStringLiteral("20"));
    args.getEditors().scale->setText(QStringLiteral("5"));
    // Applying the page must store the editor's text through the owner's setScale, turning "5"
    // into "50".
    args.slotApply();
    QCOMPARE(back->getScale(), QStringLiteral("50"));
}

// Builds the application and runs every private slot of TestPMTypeDef in order.
QTEST_MAIN(TestPMTypeDef)
#include "tst_pmtypedef.moc"
