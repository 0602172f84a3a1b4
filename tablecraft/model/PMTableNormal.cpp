/*
 * Builds the ordinary table on the base box, registering its icon under a cache key that getIcon
 * reads back.
 */
#include "PMTableNormal.h"

#include "PMIndex.h"
#include "PMKey.h"
#include "PMModel.h"

PMTableNormal::PMTableNormal(const QPoint &point, PMModel *model, const char *name)
    : PMTableBase(point, model, name)
{
    cacheIcon(QStringLiteral("tableIcon"), QStringLiteral(":/Table16x16.png"));
}

PMTableNormal::~PMTableNormal() = default;

QPixmap PMTableNormal::getIcon() const { return cachedIcon(QStringLiteral("tableIcon")); }
