// A model plug-in for tests. VXOK describes itself fully in its meta
// information; VXOLD gives only its name and is found by convention.
// SANDBOX serves a program's test sandbox: there it stands, alone, for one
// of the families that the program loads by name (SQL-92: a script-only
// family like the test grammar, and one no plug-in of the build is yet to
// replace).
#include "TestGrammarModel.h"
#include "PMModelFactory.h"
#include "PMPluginFrame.h"

namespace {

// Q_OBJECT: the saved tag is the meta-object class name. The test
// grammar's model gives the data types and no object kinds of its own.
class TestModel : public TGModel
{
    Q_OBJECT
public:
    using TGModel::TGModel;
#ifdef TEST_PREFIX_SANDBOX
    QString getFileExtension() override { return QStringLiteral(".sqm"); }
#endif
};

#ifdef TEST_PREFIX_VXOK
#define FACTORY_NAME "VexaTest"
#define FACTORY_FP true
#elif defined(TEST_PREFIX_SANDBOX)
#define FACTORY_NAME "SQL92"
#define FACTORY_FP true
#else
#define FACTORY_NAME "VexaTestOld"
#define FACTORY_FP false
#endif

class TestFactory : public PMModelFactory
{
public:
    QString factoryName() override { return QStringLiteral(FACTORY_NAME); }
    bool factoryFP() override { return FACTORY_FP; }
    PMModel *createModel(MVCContainer *parent) override { return new TestModel(parent); }
};

} // namespace

#ifdef TEST_PREFIX_VXOK
using VXOKModelFactory = TestFactory;
PM_MODEL_PLUGIN(VXOK, FACTORY_NAME, "provides the test physical model")
#elif defined(TEST_PREFIX_SANDBOX)
using SQL92ModelFactory = TestFactory;
PM_MODEL_PLUGIN(SQL92, FACTORY_NAME, "provides the sandbox physical model")
#else
// Found by convention: a meta table that gives only the name.
namespace {
const char *table[][2] = {{"~VXOLD/name", "VXOLD"}, {nullptr, nullptr}};
} // namespace

extern "C" Q_DECL_EXPORT const vexa::MetaInfo *VXOLD_metainfo()
{
    static const vexa::MetaInfo info(table);
    return &info;
}

extern "C" Q_DECL_EXPORT vexa::Interface *VXOLDModelFactory_factory()
{
    return new TestFactory;
}
#endif

#include "testplugin.moc"
