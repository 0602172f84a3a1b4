#include "PMSequence.h"

#include "PMModel.h"

PMSequence::PMSequence(PMModel *model, const char *name)
    : PMStoredObject(model, name)
{
    MVCModel::insertPixmapIfMissing(iconKey(), [] { return QPixmap(QStringLiteral(":/Sequence16x16.png")); });
}

PMSequence::~PMSequence() = default;

QString PMSequence::getKindWord() const
{
    PMModel *model = getModel();
    const QString alias = model ? model->getAliasSequence() : QString();
    return alias.isEmpty() ? QStringLiteral("Sequence") : alias;
}

bool PMSequence::doLoad(QTConnection *, const QString &name)
{
    setName(name);
    return true;
}
