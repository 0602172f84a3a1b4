// A model plug-in for tests. VXOK describes itself fully in its meta
// information; VXOLD gives only its name and is found by convention. ORA
// serves a program's test sandbox: there it stands, alone, for one of the
// families that the program loads by name.
#include "TestGrammarModel.h"
#include "PMModelFactory.h"

namespace {

// Q_OBJECT: the saved tag is the meta-object class name. The test
// grammar's model gives the data types and no object kinds of its own.
class TestModel : public TGModel
{
    Q_OBJECT
public:
    using TGModel::TGModel;
#ifdef TEST_PREFIX_ORA
    QString getFileExtension() override { return QStringLiteral(".orm"); }
#endif
};

#ifdef TEST_PREFIX_VXOK
const char *table[][2] = {
    {"/vexa/library", "~VXOK"},
    {"~VXOK/name", "VXOK"},
    {"~VXOK/component", "~VXOKModelFactory"},
    {"~VXOKModelFactory/factory", "VXOKModelFactory_factory"},
    {"~VXOKModelFactory/service", "/vexa/service/interface"},
    {"~VXOKModelFactory/service", "/Database/Plugin/"},
    {"~VXOKModelFactory/service", "/Database/Plugin/VXOKFactory"},
    {nullptr, nullptr}};
#define FACTORY_NAME "VexaTest"
#define FACTORY_FP true
#define META_FN VXOK_metainfo
#define FACTORY_FN VXOKModelFactory_factory
#elif defined(TEST_PREFIX_ORA)
const char *table[][2] = {
    {"/vexa/library", "~ORA"},
    {"~ORA/name", "ORA"},
    {"~ORA/component", "~ORAModelFactory"},
    {"~ORAModelFactory/factory", "ORAModelFactory_factory"},
    {"~ORAModelFactory/service", "/vexa/service/interface"},
    {"~ORAModelFactory/service", "/Database/Plugin/"},
    {"~ORAModelFactory/service", "/Database/Plugin/ORAFactory"},
    {nullptr, nullptr}};
#define FACTORY_NAME "Oracle"
#define FACTORY_FP true
#define META_FN ORA_metainfo
#define FACTORY_FN ORAModelFactory_factory
#else
const char *table[][2] = {{"~VXOLD/name", "VXOLD"}, {nullptr, nullptr}};
#define FACTORY_NAME "VexaTestOld"
#define FACTORY_FP false
#define META_FN VXOLD_metainfo
#define FACTORY_FN VXOLDModelFactory_factory
#endif

class TestFactory : public PMModelFactory
{
public:
    QString factoryName() override { return QStringLiteral(FACTORY_NAME); }
    bool factoryFP() override { return FACTORY_FP; }
    PMModel *createModel(MVCContainer *parent) override { return new TestModel(parent); }
};

} // namespace

extern "C" Q_DECL_EXPORT const vexa::MetaInfo *META_FN()
{
    static const vexa::MetaInfo info(table);
    return &info;
}

extern "C" Q_DECL_EXPORT vexa::Interface *FACTORY_FN()
{
    return new TestFactory;
}

#include "testplugin.moc"
