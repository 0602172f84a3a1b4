#pragma once
// The dialect kit (swdialectkit: links tablecraft and libvexa), for the
// tests of model plug-ins. With the document kit and the three Qt-only
// parts (ExpectedText.h, ServerScript.h, ScriptedSqlDriver.h) it gives:
// - loadModelPlugin(prefix) / newModel(prefix, parent): a plug-in of the
//   build (plugins/pmodels), loaded through libvexa's locator, its factory
//   taken from the trader under "/Database/Plugin/" and a model made by it;
// - fixtures built through the model's own factories: addTable with
//   columns written as "name TYPE(args) [NOT NULL]" (a domain's name in
//   place of the type uses the domain), addKey, addIndex, addReference,
//   addDomain;
// - outline(model): the model's tables, columns, keys, indexes, references
//   and domains as text, sorted by name, without identifiers or places: the
//   same outline means the same model (for files, round trips and
//   reverse-engineered models);
// - SWTEST_PLUGIN_FRAME: the frame every model plug-in has (factory, meta
//   table, the model class it makes).
// A fixture that cannot be built (an unknown data type, a column that is
// not there) fails the current test function and says which.

#include "DocTestKit.h"
#include "ExpectedText.h"
#include "PluginKit.h"
#include "ScriptedSqlDriver.h"
#include "ServerScript.h"

#include "LMAttribute.h"
#include "LMDataItem.h"
#include "LMEntityNormal.h"
#include "LMModel.h"
#include "Logger.h"
#include "PMColumn.h"
#include "PMDataType.h"
#include "PMDomain.h"
#include "PMIndex.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMModelFactory.h"
#include "PMPluginFrame.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMTableNormal.h"
#include "vexa.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace swtest {

// --- plug-ins of the build ---

// Loads the plug-in of prefix from the build's plug-in folder (once; again
// after a trader reset) and answers its factory: the
// "/Database/Plugin/<prefix>Factory" service, which must also be among the
// "/Database/Plugin/" services the program takes its factories from. Null
// with the reason in *why.
inline PMModelFactory *loadModelPlugin(const QString &prefix, QString *why = nullptr)
{
    QString failure;
    PMModelFactory *factory = loadModelPlugin(prefix.toLatin1(), modelPluginFolder(), &failure);
    if (factory) {
        auto *trader = static_cast<vexa::ComponentTrader *>(vexa::ComponentTrader::traderRef().instance());
        const vexa::ComponentRef ref = trader->findServiceRef(QStringLiteral("/Database/Plugin/%1Factory").arg(prefix));
        if (!trader->findServiceRefs("/Database/Plugin/").contains(ref)) {
            failure = QStringLiteral("the factory of %1 is not among the /Database/Plugin/ services").arg(prefix);
            factory = nullptr;
        }
    }
    if (!factory && why)
        *why = QStringLiteral("plug-in %1 from %2: %3").arg(prefix, modelPluginFolder(), failure);
    return factory;
}

// A new model of the plug-in of prefix under parent (the caller owns it
// when parent is null); null with the reason in *why.
inline PMModel *newModel(const QString &prefix, MVCContainer *parent, QString *why = nullptr)
{
    PMModelFactory *factory = loadModelPlugin(prefix, why);
    PMModel *model = factory ? factory->createModel(parent) : nullptr;
    if (factory && !model && why)
        *why = QStringLiteral("the factory of %1 made no model").arg(prefix);
    return model;
}

// What differs in a plug-in's frame from the one every model plug-in has
// (see SWTEST_PLUGIN_FRAME), one line per fault; empty when it is whole.
inline QString pluginFrameFaults(PMModelFactory *factory, const QByteArray &prefix, const QByteArray &name,
                                 const QByteArray &description, const QString &factoryName)
{
    if (!factory)
        return QStringLiteral("no factory");
    QStringList faults;
    if (factory->factoryName() != factoryName)
        faults << QStringLiteral("factory name %1").arg(factory->factoryName());
    if (!factory->factoryFP())
        faults << QStringLiteral("no factory function");
    const QByteArray lib = '~' + prefix;
    const QByteArray fac = lib + "ModelFactory";
    const QList<QPair<QByteArray, QByteArray>> expected = {
        {"/vexa/library", lib},
        {lib + "/name", prefix},
        {lib + "/description", description},
        {lib + "/component", fac},
        {fac + "/name", name + " Physical Model"},
        {fac + "/type", "Plugin"},
        {fac + "/class", prefix + "ModelFactory"},
        {fac + "/class/fqn", prefix + "ModelFactory"},
        {fac + "/factory", prefix + "ModelFactory_factory"},
        {fac + "/description", "It is a database model support plugin"},
        {fac + "/version", "0.1.0"},
        {fac + "/version/major", "0"},
        {fac + "/version/minor", "1"},
        {fac + "/version/release", "0"},
        {fac + "/api/version", "0.1.0"},
        {fac + "/api/version/major", "0"},
        {fac + "/api/version/minor", "1"},
        {fac + "/api/version/release", "0"},
        {fac + "/service", "/vexa/service/interface"},
        {fac + "/service", "/Database/Plugin/"},
        {fac + "/service", "/Database/Plugin/" + prefix + "Factory"},
    };
    const pmplugin::MetaPairs pairs = pmplugin::metaPairs(prefix, name, description);
    for (qsizetype i = 0; i < std::max(pairs.size(), expected.size()); ++i)
        if (pairs.value(i) != expected.value(i))
            faults << QStringLiteral("meta %1: %2 = %3, not %4 = %5")
                          .arg(i)
                          .arg(QString::fromLatin1(pairs.value(i).first), QString::fromLatin1(pairs.value(i).second),
                               QString::fromLatin1(expected.value(i).first), QString::fromLatin1(expected.value(i).second));
    std::unique_ptr<PMModel> made(factory->createModel(nullptr));
    const QByteArray madeClass = made ? QByteArray(made->metaObject()->className()) : QByteArray("no model");
    if (madeClass != prefix + "Model")
        faults << QStringLiteral("the factory made ") + QString::fromLatin1(madeClass);
    return faults.join(QLatin1Char('\n'));
}

// --- fixtures ---

namespace detail {

inline void fixtureFailure(const QString &what) { QTest::qFail(qPrintable(QStringLiteral("fixture: ") + what), __FILE__, __LINE__); }

// Sets the data type (or domain) and its arguments of a column or domain
// from "TYPE(args) [NOT NULL]": each argument goes where the data type's
// syntax has its letter (n length, p and q precisions, s scale).
template<typename Target>
void applyType(Target *target, PMModel *model, const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*([^()]*?)\\s*(?:\\(([^)]*)\\))?\\s*(NOT\\s+NULL)?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch() || m.captured(1).isEmpty()) {
        fixtureFailure(QStringLiteral("no type in \"%1\"").arg(text));
        return;
    }
    const QString type = m.captured(1);
    const QStringList args = m.captured(2).isEmpty() ? QStringList() : m.captured(2).split(QLatin1Char(','));
    target->setMandatory(!m.captured(3).isEmpty());
    if constexpr (std::is_same_v<Target, PMColumn>) {
        if (PMDomain *domain = model->getDomain(type, true)) {
            if (!args.isEmpty())
                fixtureFailure(QStringLiteral("the domain %1 takes no arguments").arg(type));
            target->setDomain(domain);
            return;
        }
    }
    const PMDataType *dataType = model->getDataType(type);
    if (!dataType) {
        fixtureFailure(QStringLiteral("no data type or domain %1 in the %2 model").arg(type, model->getDatabaseType()));
        return;
    }
    QString letters;
    const qsizetype open = dataType->syntax.indexOf(QLatin1Char('('));
    for (qsizetype i = open + 1; open >= 0 && i < dataType->syntax.size() && dataType->syntax.at(i) != QLatin1Char(')'); ++i)
        if (QStringLiteral("npqs").contains(dataType->syntax.at(i)))
            letters += dataType->syntax.at(i);
    if (args.size() > letters.size()) {
        fixtureFailure(QStringLiteral("%1 takes %2 arguments (%3)").arg(type).arg(letters.size()).arg(dataType->syntax));
        return;
    }
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString arg = args.at(i).trimmed();
        switch (letters.at(i).toLatin1()) {
        case 'n': target->setLength(arg); break;
        case 'p': target->setPrecision1(arg); break;
        case 'q': target->setPrecision2(arg); break;
        default: target->setScale(arg); break;
        }
    }
    target->setDataType(type);
}

inline bool hasColumns(PMTableBase *table, const QStringList &columns)
{
    for (const QString &name : columns) {
        if (!table->getColumn(name)) {
            fixtureFailure(QStringLiteral("no column %1 in %2").arg(name, table->getName()));
            return false;
        }
    }
    return true;
}

} // namespace detail

// A column from "name TYPE(args) [NOT NULL]"; a name in double quotes may
// hold blanks and quotes (doubled).
inline PMColumn *addColumn(PMTableBase *table, const QString &columnForm)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\"(?:[^\"]|\"\")+\"|\\S+)\\s+(.+)$"));
    const QRegularExpressionMatch m = form.match(columnForm);
    if (!m.hasMatch()) {
        detail::fixtureFailure(QStringLiteral("no column in \"%1\"").arg(columnForm));
        return nullptr;
    }
    QString name = m.captured(1);
    if (name.startsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    PMColumn *column = table->getNewColumn();
    column->setName(name);
    detail::applyType(column, table->getModel(), m.captured(2));
    return column;
}

// A table named name with its columns; without a place, right of the
// tables already there.
inline PMTableNormal *addTable(PMModel *model, const QString &name, const QStringList &columns,
                               std::optional<QPoint> at = std::nullopt)
{
    const int before = int(model->getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1).size());
    PMTableNormal *table = model->getNewTable(at.value_or(QPoint(20 + 260 * before, 20)));
    table->setName(name);
    for (const QString &columnForm : columns)
        addColumn(table, columnForm);
    table->doAdjustToText();
    return table;
}

// A primary (PMTableBase::KeyPrimary) or unique (KeyUnique) key on the
// columns, in order.
inline PMKey *addKey(PMTableBase *table, int kind, const QString &name, const QStringList &columns)
{
    if (kind != PMTableBase::KeyPrimary && kind != PMTableBase::KeyUnique) {
        detail::fixtureFailure(QStringLiteral("key %1: addReference makes foreign keys").arg(name));
        return nullptr;
    }
    if (!detail::hasColumns(table, columns))
        return nullptr;
    PMKey *key = table->getNewKey(name, kind, nullptr);
    for (const QString &column : columns)
        key->addColumn(column);
    return key;
}

// An index on the columns, each "name" or "name ASC|DESC".
inline PMIndex *addIndex(PMTableBase *table, const QString &name, const QStringList &columns, bool unique = false)
{
    QStringList names;
    for (const QString &c : columns)
        names << c.section(QLatin1Char(' '), 0, 0);
    if (!detail::hasColumns(table, names))
        return nullptr;
    PMIndex *index = table->getNewIndex();
    index->setName(name);
    index->setUnique(unique);
    for (const QString &c : columns) {
        PMIndexColumn *column = index->getNewIndexColumn();
        column->setName(c.section(QLatin1Char(' '), 0, 0));
        column->setOrder(c.section(QLatin1Char(' '), 1, 1));
    }
    return index;
}

// A reference from child to parent with its foreign key; pairs name
// (child column, parent column); none: the parent's primary key columns,
// each with the child column of its name.
inline PMReference *addReference(PMModel *model, const QString &name, PMTableBase *child, PMTableBase *parent,
                                 QList<std::pair<QString, QString>> pairs = {})
{
    if (pairs.isEmpty()) {
        PMKey *primary = parent->getKey(PMTableBase::KeyPrimary);
        for (const QString &c : primary ? primary->getColumnNames() : QStringList())
            pairs.append({c, c});
    }
    QStringList childColumns, parentColumns;
    for (const auto &[c, p] : pairs) {
        childColumns << c;
        parentColumns << p;
    }
    if (pairs.isEmpty() || !detail::hasColumns(child, childColumns) || !detail::hasColumns(parent, parentColumns)) {
        if (pairs.isEmpty())
            detail::fixtureFailure(QStringLiteral("reference %1: no column pairs").arg(name));
        return nullptr;
    }
    PMReference *line = model->getNewReference(QPoint(0, 0));
    line->setName(name);
    line->doSetUp(child, parent);
    PMKey *key = child->getNewKey(name, PMTableBase::KeyForeign, line);
    for (const auto &[c, p] : pairs) {
        PMRefExpression *pair = key->addColumn(c);
        pair->setParentColumn(p);
        pair->bindColumn(1, parent->getColumn(p));
    }
    return line;
}

// A domain from "TYPE(args) [NOT NULL]".
inline PMDomain *addDomain(PMModel *model, const QString &name, const QString &type)
{
    PMDomain *domain = model->getNewDomain();
    if (!domain) {
        detail::fixtureFailure(QStringLiteral("the %1 model makes no domains").arg(model->getDatabaseType()));
        return nullptr;
    }
    domain->setName(name);
    detail::applyType(domain, model, type);
    return domain;
}

namespace detail {

template<typename T>
QList<T *> modelsOf(MVCModel *root, const char *className, int depth)
{
    QList<T *> out;
    for (MVCModel *m : root->getModels(QString(), QString(), QLatin1String(className), depth))
        out << static_cast<T *>(m);
    return out;
}

template<typename T>
QList<T *> byName(QList<T *> list)
{
    std::stable_sort(list.begin(), list.end(), [](T *a, T *b) { return a->getName() < b->getName(); });
    return list;
}

inline QString typeLine(PMColumn *c)
{
    QString text = c->getDomain() ? QStringLiteral("domain ") + c->getDomain()->getName() : c->getDataTypeWithArgs();
    if (c->getMandatory())
        text += QStringLiteral(" NOT NULL");
    if (!c->getDefault().isEmpty())
        text += QStringLiteral(" DEFAULT ") + c->getDefault();
    return text;
}

inline QString keyLine(PMKey *key)
{
    const QString kind = key->getPrimary() ? QStringLiteral("primary") : key->getUnique() ? QStringLiteral("unique") : key->getForeign() ? QStringLiteral("foreign") : QStringLiteral("untyped");
    QString text = QStringLiteral("  key %1 %2 (%3)").arg(key->getName(), kind, key->getColumnNames().join(QStringLiteral(", ")));
    if (key->getForeign()) {
        QStringList parents;
        for (PMRefExpression *pair : modelsOf<PMRefExpression>(key, "PMRefExpression", 0))
            parents << pair->getParentColumn();
        text += QStringLiteral(" -> %1 (%2)").arg(key->getParentTable(), parents.join(QStringLiteral(", ")));
        if (!key->getReference())
            text += QStringLiteral(" without a reference");
        const std::pair<const char *, QString> options[] = {
            {"on delete", key->getOnDelete()}, {"on update", key->getOnUpdate()}, {"match", key->getMatch()}};
        for (const auto &[what, value] : options)
            if (!value.isEmpty())
                text += QStringLiteral(" %1 %2").arg(QLatin1String(what), value);
    }
    return text + QLatin1Char('\n');
}

} // namespace detail

inline QString outline(PMModel *model)
{
    using namespace detail;
    QString out;
    for (PMDomain *d : byName(modelsOf<PMDomain>(model, "PMDomain", -1))) {
        out += QStringLiteral("domain %1 %2%3\n").arg(d->getName(), d->getDataTypeWithArgs(), d->isMandatory() ? QStringLiteral(" NOT NULL") : QString());
    }
    for (PMTableBase *t : byName(modelsOf<PMTableBase>(model, "PMTableBase", -1))) {
        out += QStringLiteral("table %1\n").arg(t->getName());
        for (PMColumn *c : t->getColumns())
            out += QStringLiteral("  column %1 %2%3\n").arg(c->getName(), typeLine(c), c->getID().isEmpty() ? QString() : QStringLiteral(" [%1]").arg(c->getID()));
        for (PMKey *k : t->getKeys())
            out += keyLine(k);
        for (PMIndex *i : t->getIndexes()) {
            QStringList columns;
            for (PMIndexColumn *c : modelsOf<PMIndexColumn>(i, "PMIndexColumn", 0))
                columns << (c->getOrder().isEmpty() ? c->getName() : c->getName() + QLatin1Char(' ') + c->getOrder());
            out += QStringLiteral("  index %1%2 (%3)\n").arg(i->getName(), i->getUnique() ? QStringLiteral(" unique") : QString(), columns.join(QStringLiteral(", ")));
        }
    }
    for (PMReference *r : byName(modelsOf<PMReference>(model, "PMReference", -1))) {
        PMTableBase *child = r->getChildTableObject(), *parent = r->getParentTableObject();
        out += QStringLiteral("reference %1 %2 -> %3%4\n")
                   .arg(r->getName(), child ? child->getName() : QStringLiteral("(none)"), parent ? parent->getName() : QStringLiteral("(none)"),
                        r->getKey() ? QString() : QStringLiteral(" without a key"));
    }
    return out;
}

// A column made from a logical attribute of type logical with length 20,
// precisions 10 and 3 and scale 2: the column, the messages it gave and
// the warnings logged meanwhile.
struct LogicalTypeIn {
    PMColumn *column = nullptr;
    QList<QList<QVariant>> messages;
    unsigned warnings = 0;
};

inline LogicalTypeIn loadLogicalType(PMModel *m, const QString &logical)
{
    PMColumn *column = m->getNewTable(QPoint(0, 0))->getNewColumn();
    LMModel lm(nullptr);
    LMAttribute *attribute = lm.getNewEntity(QPoint(0, 0))->getNewAttribute();
    attribute->setDataType(logical);
    attribute->setLength(QStringLiteral("20"));
    attribute->setPrecision1(QStringLiteral("10"));
    attribute->setPrecision2(QStringLiteral("3"));
    attribute->setScale(QStringLiteral("2"));
    QSignalSpy messages(column, &MVCModel::signalMessageGeneral);
    const unsigned before = m->log()->warningsLogged();
    column->doLoadDataType(attribute);
    return {column, QList<QList<QVariant>>(messages), m->log()->warningsLogged() - before};
}

// A column of type going out to a logical data item: the item gets logical
// and every argument; a type without a row (known false) goes on unchanged
// with one "Unknown data type" message and one logged warning.
inline void checkLogicalTypeOut(PMModel *m, const QString &type, const QString &logical, bool known)
{
    PMColumn *column = m->getNewTable(QPoint(0, 0))->getNewColumn();
    column->setLength(QStringLiteral("20"));
    column->setPrecision1(QStringLiteral("10"));
    column->setPrecision2(QStringLiteral("3"));
    column->setScale(QStringLiteral("2"));
    column->setDataType(type);
    LMModel lm(nullptr);
    LMDataItem *item = lm.getNewDataItem();
    QSignalSpy messages(column, &MVCModel::signalMessageGeneral);
    const unsigned before = m->log()->warningsLogged();
    column->doSaveDataType(item);
    QCOMPARE(item->getDataType(), logical);
    QCOMPARE(item->getLength(), QStringLiteral("20"));
    QCOMPARE(item->getPrecision1(), QStringLiteral("10"));
    QCOMPARE(item->getPrecision2(), QStringLiteral("3"));
    QCOMPARE(item->getScale(), QStringLiteral("2"));
    QCOMPARE(messages.size(), known ? 0 : 1);
    QCOMPARE(m->log()->warningsLogged(), before + (known ? 0 : 1));
    if (!known)
        QCOMPARE(messages.first().at(1).toString(), QStringLiteral("Unknown data type %1").arg(type));
}

} // namespace swtest

// Loads the plug-in of prefix into the factory pointer, or fails the test
// function.
#define SWTEST_LOAD_PLUGIN(factory, prefix)                                          \
    do {                                                                             \
        QString why_;                                                                \
        factory = swtest::loadModelPlugin(prefix, &why_);                            \
        QVERIFY2(factory, qPrintable(why_));                                         \
    } while (0)

// The frame of a model plug-in loaded as factory: its name (factoryName)
// and factory function, the whole meta table of (prefix, name,
// description) entry by entry, and a model of the class <prefix>Model.
#define SWTEST_PLUGIN_FRAME(factory, prefix, name, description, factoryName)          \
    do {                                                                             \
        const QString faults_ = swtest::pluginFrameFaults(factory, prefix, name, description, factoryName); \
        QVERIFY2(faults_.isEmpty(), qPrintable(faults_));                            \
    } while (0)
