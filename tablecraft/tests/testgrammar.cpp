// A model plug-in built for the tests only: a small grammar, loaded through
// libvexa like the real plug-ins from the test folder's plug-in directory.
#include "PMModelFactory.h"
#include "PMPluginFrame.h"

#include "TestGrammarModel.h"

namespace {

class TGModelFactory : public PMModelFactory
{
public:
    QString factoryName() override { return QStringLiteral("TestGrammar"); }
    PMModel *createModel(MVCContainer *parent) override { return new TGModel(parent); }
};

} // namespace

PM_MODEL_PLUGIN(TG, "TestGrammar", "provides the test grammar physical model")
