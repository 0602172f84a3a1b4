#pragma once
// Building blocks of the physical-model tests: tables with columns, keys,
// the editor's copy and paste, and the pixels of a painted picture.
#include "PMColumn.h"
#include "PMKey.h"
#include "PMModel.h"
#include "PMReference.h"
#include "PMTableNormal.h"

#include <QDomDocument>
#include <QFont>
#include <QImage>
#include <QTest>

namespace pmtest {

inline PMColumn *addColumn(PMTableBase *table, const QString &name, const QString &type = QString(), const QString &length = QString())
{
    PMColumn *column = table->getNewColumn();
    column->setName(name);
    column->setLength(length);
    column->setDataType(type);
    return column;
}

inline PMTableNormal *addTable(PMModel *m, const QString &name, const QStringList &columns, const QPoint &at = QPoint(10, 10))
{
    PMTableNormal *table = m->getNewTable(at);
    table->setName(name);
    for (const QString &c : columns)
        addColumn(table, c, QStringLiteral("INTEGER"));
    return table;
}

inline PMKey *addKey(PMTableBase *table, const QString &name, int kind, const QStringList &columns)
{
    PMKey *key = table->getNewKey(name, 0, nullptr);
    for (const QString &c : columns)
        key->addColumn(c);
    key->changeKeyType(kind == PMTableBase::KeyPrimary ? 1 : (kind == PMTableBase::KeyUnique ? 2 : 3));
    return key;
}

// A reference drawn from child to parent as the editor draws one: made by
// the draw mode, placed and glued, then used by the proxy of the box its
// Begin end is glued to (the child's foreign key).
inline PMReference *drawReference(PMModel *m, PMTableBase *child, PMTableBase *parent)
{
    const int mode = m->getDrawMode();
    m->setDrawMode(PMModel::DrawReference);
    PMReference *line = qobject_cast<PMReference *>(m->getNewObject(QPoint(0, 0)));
    m->setDrawMode(mode);
    if (!line)
        return nullptr;
    line->doSetUp(child, parent);
    if (MVCModel *proxy = child->getProxyUses(line)) {
        proxy->doUsesAdd(line);
        line->doUsedByAdd(proxy);
    }
    return line;
}

// The clipboard text of the selected shapes, as the editor's copy writes it.
inline QByteArray copySelection(PMModel *m, const QList<DObject *> &shapes)
{
    m->doPreSave();
    for (DObject *shape : m->getObjects())
        shape->setSelected(shapes.contains(shape));
    QDomDocument doc;
    QDomElement root = doc.createElement(QLatin1String(m->metaObject()->className()));
    doc.appendChild(root);
    m->doSaveObjects(&doc, &root, true);
    return doc.toByteArray();
}

// The editor's paste: the objects renumbered, then linked.
inline void paste(PMModel *m, const QByteArray &text)
{
    QDomDocument doc;
    QVERIFY(doc.setContent(text));
    QDomElement root = doc.documentElement();
    m->setLoadingObjects(true);
    m->doLoadObjects(&root, true);
    m->doPostLoad();
    m->setLoadingObjects(false);
}

inline QList<PMTableNormal *> tablesOf(PMModel *m)
{
    QList<PMTableNormal *> out;
    for (MVCModel *t : m->getModels(QString(), QString(), QStringLiteral("PMTableNormal"), 0))
        out.append(static_cast<PMTableNormal *>(t));
    return out;
}

// Every object of the model, for SWTEST_CLASS_NAMES.
inline QList<const QObject *> objectsOf(PMModel *m)
{
    QList<const QObject *> out;
    for (MVCModel *o : m->getModels(QString(), QString(), QString(), -1))
        out.append(o);
    return out;
}

inline bool bandHasInk(const QImage &image, const QRect &band)
{
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

inline QFont fixedFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    return f;
}

} // namespace pmtest
