// A model plug-in built for the tests only: a small grammar, loaded through
// libvexa like the real plug-ins from the test folder's plug-in directory.
#include "PMModelFactory.h"

#include "TestGrammarModel.h"

namespace {

const char *table[][2] = {
    {"/vexa/library", "~TG"},
    {"~TG/name", "TG"},
    {"~TG/component", "~TGModelFactory"},
    {"~TGModelFactory/factory", "TGModelFactory_factory"},
    {"~TGModelFactory/service", "/vexa/service/interface"},
    {"~TGModelFactory/service", "/Database/Plugin/"},
    {"~TGModelFactory/service", "/Database/Plugin/TGFactory"},
    {nullptr, nullptr}};

class TGModelFactory : public PMModelFactory
{
public:
    QString factoryName() override { return QStringLiteral("TestGrammar"); }
    PMModel *createModel(MVCContainer *parent) override { return new TGModel(parent); }
};

} // namespace

extern "C" Q_DECL_EXPORT const vexa::MetaInfo *TG_metainfo()
{
    static const vexa::MetaInfo info(table);
    return &info;
}

extern "C" Q_DECL_EXPORT vexa::Interface *TGModelFactory_factory() { return new TGModelFactory; }

