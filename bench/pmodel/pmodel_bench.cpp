// Parses 100,000 data-type texts against the test grammar (argument
// stripping and the chooser's look-up of the stripped text), then saves and
// reopens a model whose Grammar section holds 10,000 data types beside its
// 110 validation rules, and prints the rates.
//
//   pmodel_bench [texts] [types]

#include "MVCContainer.h"
#include "TestGrammarModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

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
    return back.getDataTypes().size() == big.getDataTypes().size() ? 0 : 1;
}
