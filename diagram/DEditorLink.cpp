/*
 * Gives the editor link its default behaviour: a zoom of 1, and deselecting, selecting and hiding
 * the scene's shapes by class. Each of these does nothing without a scene, works on the scene's
 * items and then asks the viewport to update. Selection changes also keep the link's selected
 * count in step.
 */
#include "DEditorLink.h"

#include "DObject.h"

#include <QGraphicsScene>
#include <QString>
#include <QWidget>

DEditorLink::~DEditorLink() = default;

double DEditorLink::zoom() { return 1.0; }

namespace {
// With inherits, the class or any subclass matches; otherwise only an equal class name does.
bool matches(DObject *shape, const QByteArray &className, bool inherits)
{
    return inherits ? shape->inherits(className.constData()) : className == shape->metaObject()->className();
}
} // namespace

void DEditorLink::unselectAll()
{
    QGraphicsScene *s = scene();
    if (!s)
        return;
    // The count is reset and the viewport updated only when something was actually deselected.
    int changed = 0;
    for (QGraphicsItem *item : s->selectedItems()) {
        item->setSelected(false);
        ++changed;
    }
    if (changed) {
        setSelectedCount(0);
        if (QWidget *v = viewport())
            v->update();
    }
}

void DEditorLink::selectByClass(const QString &className, bool inherits)
{
    QGraphicsScene *s = scene();
    if (!s)
        return;
    const QByteArray name = className.toLatin1();
    int added = 0;
    for (QGraphicsItem *item : s->items()) {
        DObject *shape = dynamic_cast<DObject *>(item);
        // Non-shape items and shapes already selected are skipped, so the count grows only by
        // newly selected shapes.
        if (!shape || shape->isSelected() || !matches(shape, name, inherits))
            continue;
        shape->setSelected(true);
        ++added;
    }
    if (added) {
        setSelectedCount(selectedCount() + added);
        if (QWidget *v = viewport())
            v->update();
    }
}

void DEditorLink::hideByClass(const QString &className, bool inherits, bool hide)
{
    QGraphicsScene *s = scene();
    if (!s)
        return;
    const QByteArray name = className.toLatin1();
    for (QGraphicsItem *item : s->items()) {
        DObject *shape = dynamic_cast<DObject *>(item);
        if (shape && matches(shape, name, inherits))
            shape->hide(hide);
    }
    if (QWidget *v = viewport())
        v->update();
}
