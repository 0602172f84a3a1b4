// Parses 100,000 data-type texts against the test grammar (argument
// stripping and the chooser's look-up of the stripped text), then saves and
// reopens a model whose Grammar section holds 10,000 data types beside its
// 110 validation rules, and prints the rates. Then builds models of half
// and all of 2,000 tables (10 columns, a primary key and two indexes each,
// half the columns on one of ten domains, and one and a half references
// per table, each with its foreign key and a column pair) and times the
// save, the load with its linking (every pair bound to both columns), the
// copy and paste of a quarter of the tables and one paint of every shape,
// so the two sizes show how the times grow, and the memory the loaded
// model takes per table. Last, validates at preset High models of 1,000,
// 5,000 and 10,000 tables (10 columns, a primary key, an index and one rule
// each) and prints the time, the number of findings and the ratio of the
// largest to the smallest time.
//
//   pmodel_bench [texts] [types] [tables] [validated tables ...]

#include "MVCContainer.h"
#include "TestGrammarModel.h"

#include "PMKey.h"
#include "PMRefExpression.h"
#include "PMReference.h"
#include "PMRule.h"

#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include <malloc.h>

namespace {

class BenchModel : public TGModel
{
public:
    using TGModel::TGModel;
    void addTypes(int count)
    {
        std::vector<QByteArray> names;
        names.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            names.push_back("T" + QByteArray::number(i));
        std::vector<PMDataTypeDesc> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({names[size_t(i)].constData(), i % 7 ? nullptr : "SYN", "T(n,s) with zone",
                            "<b>T(n,s)</b><p>A generated type.</p>"});
        loadDataTypes(rows.data(), unsigned(rows.size()));
    }
};

double rate(qint64 count, qint64 ms) { return ms > 0 ? double(count) * 1000.0 / double(ms) : double(count) * 1000.0; }

void fillTables(TGModel *model, int tables)
{
    QList<PMDomain *> domains;
    for (int d = 0; d < 10; ++d) {
        PMDomain *domain = model->getNewDomain();
        domain->setName(QStringLiteral("D%1").arg(d));
        domain->setLength(QStringLiteral("40"));
        domain->setDataType(QStringLiteral("VARCHAR"));
        domains.append(domain);
    }
    QList<PMTableNormal *> all;
    for (int t = 0; t < tables; ++t) {
        PMTableNormal *table = model->getNewTable(QPoint((t % 50) * 160, (t / 50) * 200));
        table->setName(QStringLiteral("TABLE_%1").arg(t));
        for (int c = 0; c < 10; ++c) {
            PMColumn *column = table->getNewColumn();
            column->setName(QStringLiteral("col_%1").arg(c));
            if (c % 2) {
                column->setDomain(domains.at((t + c) % domains.size()));
            } else {
                column->setLength(QStringLiteral("12"));
                column->setScale(QStringLiteral("2"));
                column->setDataType(QStringLiteral("DECIMAL"));
            }
        }
        PMKey *key = table->getNewKey(QStringLiteral("pk_%1").arg(t), 1, nullptr);
        key->addColumn(QStringLiteral("col_0"));
        for (int i = 0; i < 2; ++i) {
            PMIndex *index = table->getNewIndex();
            index->setName(index->getDefaultName());
            index->getNewIndexColumn()->setName(QStringLiteral("col_%1").arg(i + 1));
        }
        table->doAdjustToText();
        all.append(table);
    }
    // References from table i to table (7i + 3) mod n, then from i to
    // (11i + 5) mod n for every other table, skipping self loops.
    const int references = tables * 3 / 2;
    for (int r = 0; r < references; ++r) {
        const int child = r < tables ? r : (r - tables) * 2;
        int parent = r < tables ? (7 * child + 3) % tables : (11 * child + 5) % tables;
        if (parent == child)
            parent = (parent + 1) % tables;
        PMReference *line = model->getNewReference(QPoint(0, 0));
        line->setName(QStringLiteral("fk_%1").arg(r));
        line->doSetUp(all.at(child), all.at(parent));
        PMKey *key = all.at(child)->getNewKey(line->getName(), PMTableBase::KeyForeign, line);
        PMRefExpression *pair = key->addColumn(QStringLiteral("col_%1").arg(2 + 2 * (r % 4)));
        pair->setParentColumn(QStringLiteral("col_0"));
        pair->bindColumn(1, all.at(parent)->getColumn(QStringLiteral("col_0")));
    }
}

// Every reference of the model with a foreign key whose pairs are bound
// to a column on both sides.
int linkedReferences(PMModel *model)
{
    int linked = 0;
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("PMReference"), 0)) {
        PMKey *key = static_cast<PMReference *>(m)->getKey();
        if (!key || !key->getForeign() || !static_cast<PMReference *>(m)->getParentTableObject())
            continue;
        bool bound = !key->getRefExpressionColumns().empty();
        for (MVCModel *p : key->getRefExpressionColumns())
            bound = bound && static_cast<PMRefExpression *>(p)->getBoundColumn(0)
                    && static_cast<PMRefExpression *>(p)->getBoundColumn(1);
        linked += bound ? 1 : 0;
    }
    return linked;
}

struct TableTimes {
    qint64 save = 0, load = 0, copy = 0, paste = 0, paint = 0, bytes = 0;
    int references = 0, linked = 0;
    // Heap bytes the loaded model holds, and the process's peak.
    long loadedKiB = 0, peakKiB = 0;
};

// A "VmRSS:" or "VmHWM:" figure of this process, in KiB.
long statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Bytes the allocator has handed out and not taken back. The resident size
// does not show what a load adds: the load reuses the pages that earlier
// work freed (the file is read in parts), so only the heap in use counts.
long heapInUseKiB()
{
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

bool timeTables(MVCContainer *container, int tables, TableTimes *out)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tables.tgm"));
    TGModel model(container);
    model.getValidations(MVCModel::ValidationHigh);
    fillTables(&model, tables);
    QElapsedTimer timer;
    timer.start();
    if (!model.doDataWrite(file))
        return false;
    out->save = timer.elapsed();
    out->bytes = QFileInfo(file).size();

    const long before = heapInUseKiB();
    TGModel back(container);
    back.getValidations(MVCModel::ValidationHigh);
    timer.restart();
    if (!back.doDataRead(file))
        return false;
    out->load = timer.elapsed();
    out->loadedKiB = heapInUseKiB() - before;
    out->peakKiB = statusKiB("VmHWM:");
    out->references = int(back.getModels(QString(), QString(), QStringLiteral("PMReference"), 0).size());
    out->linked = linkedReferences(&back);

    // A quarter of the tables to the clipboard and back into the model.
    const QList<DObject *> shapes = back.getObjects();
    int picked = 0;
    for (DObject *shape : shapes)
        shape->setSelected(shape->inherits("PMTableNormal") && picked++ < tables / 4);
    timer.restart();
    QDomDocument clip;
    QDomElement root = clip.createElement(QStringLiteral("TGModel"));
    clip.appendChild(root);
    back.doPreSave();
    back.doSaveObjects(&clip, &root, true);
    const QByteArray text = clip.toByteArray();
    out->copy = timer.elapsed();
    timer.restart();
    QDomDocument pasted;
    pasted.setContent(text);
    QDomElement pastedRoot = pasted.documentElement();
    back.setLoadingObjects(true);
    back.doLoadObjects(&pastedRoot, true);
    back.doPostLoad();
    back.setLoadingObjects(false);
    out->paste = timer.elapsed();

    QImage image(8000, 2000, QImage::Format_RGB32);
    image.fill(Qt::white);
    timer.restart();
    QPainter painter(&image);
    for (DObject *shape : back.getObjects())
        shape->doPaint(&painter, DObject::PaintScreen);
    painter.end();
    out->paint = timer.elapsed();
    return out->linked == tables * 3 / 2 && back.getObjects().size() >= shapes.size() + tables / 4;
}

// A model for the validation run: per table 10 columns (half on one of ten
// domains), a primary key, an index and a rule the table uses.
void fillValidated(TGModel *model, int tables)
{
    QList<PMDomain *> domains;
    for (int d = 0; d < 10; ++d) {
        PMDomain *domain = model->getNewDomain();
        domain->setName(QStringLiteral("D%1").arg(d));
        domain->setDataType(QStringLiteral("VARCHAR"));
        domains.append(domain);
    }
    for (int t = 0; t < tables; ++t) {
        PMTableNormal *table = model->getNewTable(QPoint((t % 50) * 160, (t / 50) * 200));
        table->setName(QStringLiteral("TABLE_%1").arg(t));
        table->setCode(QStringLiteral("T%1").arg(t));
        for (int c = 0; c < 10; ++c) {
            PMColumn *column = table->getNewColumn();
            column->setName(QStringLiteral("col_%1").arg(c));
            if (c % 2)
                column->setDomain(domains.at((t + c) % domains.size()));
            else
                column->setDataType(c == 4 ? QStringLiteral("NOSUCH") : QStringLiteral("INTEGER"));
        }
        table->getColumn(QStringLiteral("col_0"))->setPrimaryKey(true);
        PMKey *key = table->getNewKey(QStringLiteral("pk_%1").arg(t), 1, nullptr);
        key->addColumn(QStringLiteral("col_0"));
        PMIndex *index = table->getNewIndex();
        index->setName(QStringLiteral("ix_%1").arg(t));
        index->getNewIndexColumn()->setName(QStringLiteral("col_1"));
        PMRule *rule = model->getNewRule();
        rule->setName(QStringLiteral("rule_%1").arg(t));
        table->doUsesAdd(rule);
        rule->doUsedByAdd(table);
    }
}

struct ValidationTimes {
    qint64 ms = 0;
    qint64 findings = 0;
};

ValidationTimes timeValidation(MVCContainer *container, int tables)
{
    TGModel model(container);
    model.getValidations(MVCModel::ValidationHigh);
    model.setName(QStringLiteral("bench"));
    fillValidated(&model, tables);
    ValidationTimes out;
    QObject::connect(&model, &MVCModel::signalMessageValidate, [&out] { ++out.findings; });
    PLWObjectPathList path;
    path.append(PLWObjectPathItem(PLWObjectPathItem::ValueObject, &model, QStringLiteral("TGModel"), model.getName(), -1));
    QElapsedTimer timer;
    timer.start();
    model.doValidate(PLWObjectPathItem::ValueObject, path);
    out.ms = timer.elapsed();
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int texts = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int types = argc > 2 ? std::max(1, atoi(argv[2])) : 10000;
    MVCContainer container(nullptr);

    BenchModel model(&container);
    const QStringList samples = {"VARCHAR(20)", "DECIMAL(10,2)", "INTEGER", "timestamp(3) with time zone",
                                 "INTERVAL HOUR(2) TO SECOND(6)", "DOUBLE", "VARCHAR (255)", "UNKNOWN(1)"};
    // The chooser maps a stripped text back to the first type whose
    // stripped syntax equals it.
    QElapsedTimer timer;
    timer.start();
    int found = 0;
    for (int i = 0; i < texts; ++i) {
        QString text = samples.at(i % samples.size());
        const QString stripped = model.parseDataType(text);
        for (PMDataType *type : model.getDataTypes()) {
            if (model.parseDataType(type->syntax) == stripped) {
                ++found;
                break;
            }
        }
    }
    const qint64 parseMs = timer.elapsed();
    std::printf("parse %d data-type texts: %lld ms (%.0f texts/s), %d matched\n", texts, qint64(parseMs),
                rate(texts, parseMs), found);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.tgm"));
    BenchModel big(&container);
    big.getValidations(MVCModel::ValidationHigh);
    big.addTypes(types);
    timer.restart();
    if (!big.doDataWrite(file))
        return 1;
    const qint64 saveMs = timer.elapsed();
    BenchModel back(&container);
    back.getValidations(MVCModel::ValidationHigh);
    timer.restart();
    if (!back.doDataRead(file))
        return 1;
    const qint64 loadMs = timer.elapsed();
    const qint64 entries = qint64(back.getDataTypes().size() + back.getValidationList().size());
    std::printf("save %lld section entries: %lld ms (%.0f/s), %lld bytes\n", entries, qint64(saveMs),
                rate(entries, saveMs), qint64(QFileInfo(file).size()));
    std::printf("load %lld section entries: %lld ms (%.0f/s)\n", entries, qint64(loadMs), rate(entries, loadMs));
    if (back.getDataTypes().size() != big.getDataTypes().size())
        return 1;

    const int tables = argc > 3 ? std::max(4, atoi(argv[3])) : 2000;
    for (int size : {tables / 2, tables}) {
        TableTimes t;
        const bool complete = timeTables(&container, size, &t);
        std::printf("%d tables (%d columns, %d indexes), %d references (%d linked): save %lld ms, %lld bytes; "
                    "load with linking %lld ms; copy %d tables %lld ms, paste %lld ms; paint %lld ms; "
                    "loaded model %.1f KiB per table, peak %ld KiB\n",
                    size, size * 10, size * 2, t.references, t.linked, qint64(t.save), qint64(t.bytes),
                    qint64(t.load), size / 4, qint64(t.copy), qint64(t.paste), qint64(t.paint),
                    double(t.loadedKiB) / size, t.peakKiB);
        if (!complete)
            return 1;
    }

    QList<int> validated;
    for (int i = 4; i < argc; ++i)
        validated.append(std::max(1, atoi(argv[i])));
    if (validated.isEmpty())
        validated = {1000, 5000, 10000};
    QList<ValidationTimes> runs;
    for (int size : validated) {
        const ValidationTimes v = timeValidation(&container, size);
        runs.append(v);
        std::printf("validate %d tables at High: %lld ms, %lld findings\n", size, qint64(v.ms), qint64(v.findings));
    }
    if (runs.size() > 1 && runs.first().ms > 0)
        std::printf("validation t(%d)/t(%d) = %.1f\n", validated.last(), validated.first(),
                    double(runs.last().ms) / double(runs.first().ms));
    return 0;
}
